#include "modals/ModalHelper.h"

#include <algorithm>

#include "action/AnimationBuilder.h"
#include "action/EventType.h"
#include "effects/MainTexture.h"
#include "engine/actions/Spawn.h"
#include "modals/ModalNode.h"
#include "modals/ModalStack.h"
#include "model/GameState.h"
#include "nodes/ButtonNode.h"
#include "nodes/GameStateNode.h"
#include "services/AnalyticCategory.h"
#include "services/AnalyticHelper.h"
#include "shell/RootNode.h"

namespace {

/// Where the close button stands on the panel: the top right corner of the frame.
constexpr float CLOSE_X = 166.0f;
constexpr float CLOSE_Y = 261.0f;
/// Panel buttons are served before the panels' own listener (5), which swallows the rest.
constexpr int CLOSE_PRIORITY = 2;

bool isOpen(const ModalStack* stack, const ModalNode* modal) {
    const auto open = stack->getOpenModals();
    return std::find(open.begin(), open.end(), modal) != open.end();
}

}  // namespace

namespace ModalHelper {

bool pushModal(RootNode* root, AnimationBuilder* builder, int step, ModalNode* modal) {
    ModalStack* stack = root ? root->getModalStack() : nullptr;
    if (!stack || !builder || !modal || isOpen(stack, modal)) {
        return false;
    }
    // Each panel's own actions play one after another, the two panels side by side: the
    // lower one slides out to the left and then hides while the new one shows and slides in.
    ModalNode* previous = stack->getCurrentModal();
    if (previous) {
        builder->addAction(step, previous, ModalNode::initPushStackAction(previous));
        builder->addAction(step, previous, ModalNode::initDeactivationAction(previous));
    }
    stack->push(modal);
    builder->addAction(step, modal, ModalNode::initActivationAction(modal));
    engine::FiniteTimeAction* appear = ModalNode::initAppearAction(modal);
    if (!previous) {
        // The first panel greys the board while it slides in.
        appear = engine::Spawn::createWithTwoActions(
            appear, root->getGameStateNode()->initBackgroundAction());
    }
    builder->addAction(step, modal, appear);
    AnalyticHelper::logGameStateEvent(root->getGameState(), AnalyticCategory::MODAL,
                                      AnalyticHelper::modalTypeToEvent(modal->getTag()));
    return true;
}

bool popModal(RootNode* root, AnimationBuilder* builder, int step) {
    ModalStack* stack = root ? root->getModalStack() : nullptr;
    ModalNode* current = stack ? stack->getCurrentModal() : nullptr;
    if (!current || !builder) {
        return false;
    }
    engine::FiniteTimeAction* disappear = ModalNode::initDisappearAction(current);
    if (!stack->getPreviousModal()) {
        // The last panel gives the board its colours back while it slides out, not after.
        disappear = engine::Spawn::createWithTwoActions(
            root->getGameStateNode()->initForegroundAction(), disappear);
    }
    builder->addAction(step, current, disappear);
    builder->addAction(step, current, ModalNode::initDeactivationAction(current));
    if (ModalNode* below = stack->pop()) {
        // Refreshed and shown first, then back from the left.
        builder->addAction(step, below, ModalNode::initActivationAction(below));
        builder->addAction(step, below, ModalNode::initPopStackAction(below));
    }
    return true;
}

void makeClosable(ModalNode* modal) {
    if (!modal || modal->getChildByTag(ModalNode::CLOSE_BUTTON_TAG)) {
        return;
    }
    if (auto* background = TexturePacker::MainTexture::createModalClose_backgroundSprite()) {
        background->setPosition(CLOSE_X, CLOSE_Y);
        modal->addChild(background, 0);
    }
    ButtonNode* close =
        ButtonNode::create(TexturePacker::MainTexture::createModalClose_iconSprite(),
                           EventType::MODAL_CLOSE, CLOSE_PRIORITY);
    if (close) {
        close->setPosition(CLOSE_X, CLOSE_Y);
        modal->addChild(close, 0, ModalNode::CLOSE_BUTTON_TAG);
    }
}

}  // namespace ModalHelper
