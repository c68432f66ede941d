/*
 * Looks up the game-service panel on the modal stack and fills it with a title, a divider and four
 * buttons. The platform director supplies the title's text and the icons of the sign-in and
 * sign-out buttons, the main texture the other art. The sign-in state is not read here: all four
 * buttons go in, each under its own tag, by which it can be picked out afterwards.
 */
#include "modals/InitGameServiceStrategy.h"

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

namespace {

constexpr float TITLE_WIDTH = 270.0f;

}  // namespace

InitGameServiceStrategy* InitGameServiceStrategy::create(RootNode* root) {
    return engine::Create::object<InitGameServiceStrategy>(root);
}

bool InitGameServiceStrategy::handle(AnimationBuilder*, DataHolder*) {
    ModalNode* panel = getModalStack()->getModalNode(ModalId::GAME_SERVICE);
    // True is answered without a panel too, so that the strategies after this one still run.
    if (!panel) {
        return true;
    }
    ModalHelper::makeClosable(panel);
    PlatformDirector* platform = PlatformDirector::getInstance();
    if (engine::Label* title =
            LabelHelper::createExudedButtonLabel(platform->getGameServiceName())) {
        // Anchored at its top middle, the title grows downwards from y = 470 when the text wraps
        // at TITLE_WIDTH; the divider at 430 leaves it 40 units.
        title->setAnchorPoint({0.5f, 1.0f});
        title->setAlignment(engine::TextHAlignment::CENTER);
        title->setMaxLineWidth(TITLE_WIDTH);
        title->setPosition(0.0f, 470.0f);
        panel->addModalNode(title);
    }
    if (engine::Sprite* divider = MainTexture::createModalDividerSprite()) {
        divider->setPosition(0.0f, 430.0f);
        panel->addModalNode(divider);
    }
    // The service buttons get their places from the refresh.
    const auto addButton = [panel](engine::Node* icon, const std::string& text,
                                   const std::string& event, int tag, float y) {
        // A button that cannot be created is left out, and the others still go in.
        if (ModalButtonNode* button = ModalButtonNode::create(icon, text, event)) {
            button->setTag(tag);
            button->setPosition(0.0f, y);
            panel->addModalNode(button);
        }
    };
    addButton(platform->getGameServiceIcon(false), "SIGN IN", EventType::GAME_SERVICE_SIGNIN,
              SIGN_IN_TAG, 350.0f);
    addButton(MainTexture::createModalIconAchievementsSprite(), "ACHIEVEMENTS",
              EventType::ACHIEVEMENTS, ACHIEVEMENTS_TAG, 0.0f);
    addButton(MainTexture::createModalIconLeaderboardSprite(), "MIRAVEL LEADERBOARD",
              EventType::MIRAVEL_LEADERBOARD, LEADERBOARD_TAG, 0.0f);
    addButton(platform->getGameServiceIcon(true), "SIGN OUT", EventType::GAME_SERVICE_SIGNOUT,
              SIGN_OUT_TAG, 110.0f);
    return true;
}
