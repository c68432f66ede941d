/*
 * Puts a title, a divider and a column of tagged buttons on the menu panel. handle finds the panel
 * and asks the platform whether it has a game service; fillMenu does the building from that one
 * flag. As fillMenu is static and gets both panel and flag from its caller, either layout can be
 * built without a strategy object.
 */
#include "modals/InitMenuNodeStrategy.h"

#include "action/EventType.h"
#include "effects/MainTexture.h"
#include "engine/base/Create.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "modals/ModalHelper.h"
#include "modals/ModalId.h"
#include "modals/ModalNode.h"
#include "modals/ModalStack.h"
#include "nodes/LabelHelper.h"
#include "nodes/ModalButtonNode.h"
#include "shell/PlatformDirector.h"

using TexturePacker::MainTexture;

InitMenuNodeStrategy* InitMenuNodeStrategy::create(RootNode* root) {
    return engine::Create::object<InitMenuNodeStrategy>(root);
}

bool InitMenuNodeStrategy::handle(AnimationBuilder*, DataHolder*) {
    if (ModalNode* menu = getModalStack()->getModalNode(ModalId::MENU)) {
        fillMenu(menu, PlatformDirector::getInstance()->isGameServiceEnabled());
    }
    return true;
}

// Expects a panel that has not been filled before: a second call would add the title, the divider
// and the buttons once more, since only the close button is checked for.
void InitMenuNodeStrategy::fillMenu(ModalNode* menu, bool withService) {
    ModalHelper::makeClosable(menu);
    PlatformDirector* platform = PlatformDirector::getInstance();
    menu->setContentHeight(withService ? CONTENT_HEIGHT : CONTENT_HEIGHT_WITHOUT_SERVICE);
    // The shift closes the gap of the missing row. With lower = 80 the statistics button moves
    // from 330 to 250, the service button's place, and the title from 610 to 530, still 45 below
    // the content's top (655 or 575).
    const float lower = withService ? 0.0f : ROW;

    if (engine::Label* title = LabelHelper::createExudedLabel("MIRAVEL")) {
        title->setPosition(0.0f, 610.0f - lower);
        menu->addModalNode(title);
    }
    if (engine::Sprite* divider = MainTexture::createModalDividerSprite()) {
        divider->setPosition(0.0f, 550.0f - lower);
        menu->addModalNode(divider);
    }
    const auto addButton = [menu](engine::Node* icon, const std::string& text,
                                  const std::string& event, int tag, float y) {
        ModalButtonNode* button = ModalButtonNode::create(icon, text, event);
        if (button) {
            button->setTag(tag);
            button->setPosition(0.0f, y);
            menu->addModalNode(button);
        }
        // Handed back, null if it was not created, so that the caller can go on changing it, as
        // the sound-on button needs.
        return button;
    };
    // Continue closes the menu, as its close button does.
    addButton(MainTexture::createModalIconContinueSprite(), "CONTINUE", EventType::MODAL_CLOSE,
              CONTINUE_TAG, 490.0f - lower);
    // The two sound buttons share one place; the refresh shows the one that switches to the
    // other state. Sound is on until a save says otherwise.
    addButton(MainTexture::createModalIconAudio_onSprite(), "SOUND OFF", EventType::AUDIO_SWITCH,
              SOUND_OFF_TAG, 410.0f - lower);
    if (ModalButtonNode* soundOn =
            addButton(MainTexture::createModalIconAudio_offSprite(), "SOUND ON",
                      EventType::AUDIO_SWITCH, SOUND_ON_TAG, 410.0f - lower)) {
        soundOn->setVisible(false);
    }
    addButton(MainTexture::createModalIconStatisticSprite(), "STATISTIC", EventType::MENU_STATISTIC,
              STATISTIC_TAG, 330.0f - lower);
    if (withService) {
        addButton(platform->getGameServiceIcon(false), platform->getGameServiceName(),
                  EventType::MENU_GAME_SERVICE, GAME_SERVICE_TAG, 250.0f);
    }
    addButton(MainTexture::createModalIconInfoSprite(), "INFO", EventType::MENU_INFO, INFO_TAG,
              90.0f);
}
