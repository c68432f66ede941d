#include "shell/MainScene.h"

#include "action/ActionDirector.h"
#include "action/EventData.h"
#include "action/EventType.h"
#include "action/StepRegistry.h"
#include "effects/CrystalTexture.h"
#include "effects/MainTexture.h"
#include "engine/base/Create.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/math/Vec2.h"
#include "engine/scene/Director.h"
#include "modals/ModalHelper.h"
#include "modals/ModalId.h"
#include "modals/ModalNode.h"
#include "modals/ModalStack.h"
#include "modals/PowerModalNode.h"
#include "nodes/BackdropNode.h"
#include "nodes/GameStateNode.h"
#include "shell/PlatformDirector.h"
#include "shell/RootNode.h"

namespace {

/// After the director (priority 1) has had the back key; the arrows are ours alone.
constexpr int KEY_PRIORITY = 20;

}  // namespace

MainScene* MainScene::create() {
    return engine::Create::object<MainScene>();
}

MainScene::~MainScene() {
    TexturePacker::MainTexture::removeSpriteFramesFromCache();
    TexturePacker::CrystalTexture::removeSpriteFramesFromCache();
}

bool MainScene::init() {
    if (!engine::Scene::init()) {
        return false;
    }
    // Sheets first: everything below makes sprites from their frames.
    TexturePacker::MainTexture::addSpriteFramesToCache();
    TexturePacker::CrystalTexture::addSpriteFramesToCache();

    // The bridge enters the scene before the root and the director, so it is up when the
    // director's start-up request runs.
    addChild(PlatformDirector::getInstance());

    root_ = RootNode::create();
    if (root_ == nullptr) {
        return false;
    }
    addChild(root_);
    initModalStack(root_->getModalStack());

    actionDirector_ = ActionDirector::create(root_);
    if (actionDirector_ == nullptr) {
        return false;
    }
    addChild(actionDirector_);
    StepRegistry::registerAll(actionDirector_, root_);

    // Drawn behind the root: whatever the window shows beyond the board screen's layout,
    // greyed with the board.
    const engine::Rect layout{engine::Director::getInstance()->getVisibleOrigin(), LAYOUT_SIZE};
    if (BackdropNode* backdrop = BackdropNode::create(
            layout, root_->getGameStateNode()->getRenderSprite()->getGLProgramState())) {
        addChild(backdrop, -1);
    }
    return true;
}

void MainScene::initModalStack(ModalStack* stack) {
    // The panels' content is filled in by the start-up strategies of each panel.
    stack->registerModal(ModalNode::create(), ModalId::MENU);
    stack->registerModal(ModalNode::create(), ModalId::STATISTIC);
    stack->registerModal(ModalNode::create(), ModalId::INFO);
    stack->registerModal(PowerModalNode::create(), ModalId::DEAD_END);
    stack->registerModal(PowerModalNode::create(), ModalId::CHEAT_BONUS);
    stack->registerModal(PowerModalNode::create(), ModalId::UPGRADE_BONUS);
    stack->registerModal(ModalNode::create(), ModalId::GAME_SERVICE);
    // Every panel but the dead end can be closed, whatever content it is given later: the
    // close button belongs to the panel itself, not to its scrolled content.
    for (int id : {ModalId::MENU, ModalId::STATISTIC, ModalId::INFO, ModalId::CHEAT_BONUS,
                   ModalId::UPGRADE_BONUS, ModalId::GAME_SERVICE}) {
        ModalHelper::makeClosable(stack->getModalNode(id));
    }
}

void MainScene::onEnter() {
    engine::Scene::onEnter();
    if (!keyListener_) {
        keyListener_ = engine::EventListenerKeyboard::create();
        keyListener_->onKeyPressed = [this](engine::EventKeyboard::KeyCode code,
                                            engine::Event* event) { onKeyPressed(code, event); };
    }
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
        keyListener_.get(), KEY_PRIORITY);
}

void MainScene::onEnterTransitionDidFinish() {
    engine::Scene::onEnterTransitionDidFinish();
    // Once per process: the platform learns the game is up.
    if (!initCompleted_) {
        initCompleted_ = true;
        PlatformDirector::getInstance()->completeInit();
    }
}

void MainScene::onExit() {
    if (keyListener_) {
        engine::Director::getInstance()->getEventDispatcher()->removeEventListener(
            keyListener_.get());
    }
    engine::Scene::onExit();
}

std::optional<engine::Vec2> MainScene::swipeForKey(engine::EventKeyboard::KeyCode code) {
    using Key = engine::EventKeyboard::KeyCode;
    switch (code) {
        case Key::KEY_LEFT_ARROW:
        case Key::KEY_DPAD_LEFT:
        case Key::KEY_A:
        case Key::KEY_H:
            return engine::Vec2{-KEY_SWIPE_LENGTH, 0.0f};
        case Key::KEY_RIGHT_ARROW:
        case Key::KEY_DPAD_RIGHT:
        case Key::KEY_D:
        case Key::KEY_L:
            return engine::Vec2{KEY_SWIPE_LENGTH, 0.0f};
        case Key::KEY_UP_ARROW:
        case Key::KEY_DPAD_UP:
        case Key::KEY_W:
        case Key::KEY_K:
            return engine::Vec2{0.0f, KEY_SWIPE_LENGTH};
        case Key::KEY_DOWN_ARROW:
        case Key::KEY_DPAD_DOWN:
        case Key::KEY_S:
        case Key::KEY_J:
            return engine::Vec2{0.0f, -KEY_SWIPE_LENGTH};
        default:
            return std::nullopt;
    }
}

void MainScene::onKeyPressed(engine::EventKeyboard::KeyCode code, engine::Event* /*event*/) {
    const std::optional<engine::Vec2> swipe = swipeForKey(code);
    if (!swipe) {
        return;
    }
    // A swipe on the board never gets past an open panel, which swallows every touch; a
    // key must not either, or it would change (and save) the game behind the panel. The
    // director's own gates (a busy board, a choice in progress) apply to both alike.
    if (root_ != nullptr && root_->getModalStack()->getCurrentModal() != nullptr) {
        return;
    }
    engine::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent(
        EventType::GAME_STEP, EventData<engine::Vec2>::create(*swipe));
}
