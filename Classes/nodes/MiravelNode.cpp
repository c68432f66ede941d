/*
 * Sets up a square button with its icon in the middle and a glow sprite of the same centre on top.
 * The glow starts transparent, and initHighlightAction builds the fades that bring it in or out.
 */
#include "nodes/MiravelNode.h"

#include "action/EventType.h"
#include "effects/MainTexture.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/TargetedAction.h"
#include "engine/base/Create.h"
#include "engine/nodes/Sprite.h"

using TexturePacker::MainTexture;

MiravelNode* MiravelNode::create() {
    return engine::Create::object<MiravelNode>();
}

bool MiravelNode::init() {
    if (!ButtonNode::init(MainTexture::createProgressMiravelSprite(), EventType::MIRAVEL,
                          TOUCH_PRIORITY)) {
        return false;
    }
    setContentSize({SIZE, SIZE});
    if (getIcon()) {
        getIcon()->setPosition(SIZE / 2.0f, SIZE / 2.0f);
    }
    highlight_ = MainTexture::createProgressMiravel_highlightSprite();
    // An empty sprite stands in for a missing frame, so the fade below has a target in either
    // case.
    if (!highlight_) {
        highlight_ = engine::Sprite::create();
    }
    highlight_->setPosition(SIZE / 2.0f, SIZE / 2.0f);
    highlight_->setOpacity(0);
    addChild(highlight_, 10);
    return true;
}

engine::FiniteTimeAction* MiravelNode::initHighlightAction(MiravelNode* node, bool on) {
    if (!node) {
        return nullptr;
    }
    // The cast gives both branches a common pointer type; FadeIn and FadeOut pointers don't
    // convert to each other.
    engine::FiniteTimeAction* fade =
        on ? static_cast<engine::FiniteTimeAction*>(engine::FadeIn::create(0.6f))
           : engine::FadeOut::create(0.6f);
    return engine::TargetedAction::create(node->highlight_, fade);
}
