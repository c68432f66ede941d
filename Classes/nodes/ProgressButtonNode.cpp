/*
 * Draws a square button whose gauge fills from the bottom and whose glow marks the group as
 * active. The gauge is cut from its full texture rectangle, remembered in init, so every
 * setProgress call starts from the whole picture and not from the last cut. The animated methods
 * all pass through queueOnPlay, which wraps them in the base class's background action. The
 * highlighted flag and the glow's opacity are separate: initHighlightAction sets the flag when the
 * action is built, but the glow follows when it plays.
 */
#include "nodes/ProgressButtonNode.h"

#include <algorithm>
#include <cmath>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/EaseBackOut.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TargetedAction.h"
#include "engine/base/Create.h"
#include "engine/nodes/Sprite.h"
#include "services/AudioEffect.h"
#include "services/PlayAudioAction.h"

ProgressButtonNode* ProgressButtonNode::create(engine::Sprite* icon, engine::Sprite* highlight,
                                               engine::Sprite* gauge,
                                               const std::string& eventName) {
    return engine::Create::object<ProgressButtonNode>(icon, highlight, gauge, eventName);
}

bool ProgressButtonNode::init(engine::Sprite* icon, engine::Sprite* highlight,
                              engine::Sprite* gauge, const std::string& eventName) {
    if (!ButtonNode::init(icon, eventName, TOUCH_PRIORITY)) {
        return false;
    }
    setContentSize({SIZE, SIZE});
    if (getIcon()) {
        getIcon()->setPosition(SIZE / 2.0f, SIZE / 2.0f);
    }
    // Empty sprites replace a missing highlight or gauge, so the methods below use both without
    // checks.
    highlight_ = highlight ? highlight : engine::Sprite::create();
    highlight_->setPosition(SIZE / 2.0f, SIZE / 2.0f);
    highlight_->setOpacity(0);
    addChild(highlight_, 20);

    gauge_ = gauge ? gauge : engine::Sprite::create();
    // Anchored at its foot, the gauge keeps its lower edge at y = 20 and grows upwards as its
    // height changes.
    gauge_->setAnchorPoint({0.5f, 0.0f});
    gauge_->setPosition(SIZE / 2.0f, 20.0f);
    addChild(gauge_, 15);
    // Must be read before the first setProgress, which overwrites the sprite's rectangle.
    gaugeRect_ = gauge_->getTextureRect();
    gaugeHeight_ = gaugeRect_.size.height;
    setProgress(0.0f);
    return true;
}

void ProgressButtonNode::setProgress(float progress) const {
    // NaN (a group with nothing to fill) shows an empty gauge; anything beyond the ends
    // shows the nearest end.
    const float p = std::isnan(progress) ? 0.0f : std::clamp(progress, 0.0f, 1.0f);
    // With a height of 80 and a progress of 0.25, 20 units are shown. The unrotated case then
    // moves the origin down by 80 - 20 = 60, leaving the bottom quarter of the picture.
    const float shown = gaugeHeight_ * p;
    const engine::Rect& full = gaugeRect_;
    if (gauge_->isTextureRectRotated()) {
        // Stored turned a quarter clockwise: the picture's foot lies at the rectangle's left
        // edge in the texture, so the kept part starts where the picture does.
        gauge_->setTextureRect(engine::Rect{full.origin, {full.size.width, shown}}, true,
                               {full.size.width, shown});
        return;
    }
    // Texture rows count from the top: the lower part of the picture starts lower down.
    gauge_->setTextureRect(engine::Rect{{full.origin.x, full.origin.y + gaugeHeight_ - shown},
                                        {full.size.width, shown}});
}

// Changes flag and glow together at once, with no fade and no sound.
void ProgressButtonNode::setHighlighted(bool highlighted) {
    highlighted_ = highlighted;
    highlight_->setOpacity(highlighted ? 255 : 0);
}

engine::FiniteTimeAction* ProgressButtonNode::queueOnPlay(engine::FiniteTimeAction* action) {
    return engine::TargetedAction::create(this, initBackgroundAction(action));
}

engine::FiniteTimeAction* ProgressButtonNode::initUpdateProgressAction(float progress) {
    // Runs while the button is at half size, so the gauge's jump to its new value is masked by the
    // pulse. The flag and glow are cleared at that moment too, not when the action is built.
    auto* apply = engine::CallFunc::create([this, progress] {
        // Below full, an active group loses its glow: 0.99 clears it, while 1.0 or more leaves
        // flag and glow alone. A NaN fails this test and ends as an empty gauge without glow.
        if (progress >= 1.0f) {
            setProgress(1.0f);  // a full gauge keeps whatever glow it has
            return;
        }
        highlighted_ = false;
        highlight_->setOpacity(0);
        setProgress(progress);
    });
    return queueOnPlay(engine::TargetedAction::create(
        this, engine::Sequence::create({
                  engine::ScaleTo::create(0.2f, 0.5f),
                  apply,
                  engine::EaseBackOut::create(engine::ScaleTo::create(0.2f, 1.0f)),
              })));
}

engine::FiniteTimeAction* ProgressButtonNode::initDelayAction() {
    return queueOnPlay(engine::DelayTime::create(0.7f));
}

engine::FiniteTimeAction* ProgressButtonNode::initHighlightAction() {
    // Set now: the rules of the same request already see the group as shown active.
    highlighted_ = true;
    // Sound and fade start together, and the fade is bound to the glow sprite so that the button
    // itself stays opaque.
    return queueOnPlay(engine::TargetedAction::create(
        highlight_, engine::Spawn::create({
                        PlayAudioAction::create(AudioEffect::PROGRESS_BUTTON_ACTIVATE),
                        engine::FadeIn::create(0.6f),
                    })));
}

engine::FiniteTimeAction* ProgressButtonNode::initShakeAction() {
    return queueOnPlay(
        engine::TargetedAction::create(this, engine::Sequence::create({
                                                 engine::RotateTo::create(0.05f, 20.0f),
                                                 engine::RotateTo::create(0.05f, -13.0f),
                                                 engine::RotateTo::create(0.05f, 6.0f),
                                                 engine::RotateTo::create(0.05f, 0.0f),
                                             })));
}
