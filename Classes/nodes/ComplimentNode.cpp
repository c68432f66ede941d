/*
 * Shows a short praise banner on request. The node keeps one banner sprite with one label inside
 * it, both made in init and reused by each compliment. The action it hands out only queues the
 * real show on the node's own queue, so the runner of that action moves on at once while the shows
 * follow one another here.
 */
#include "nodes/ComplimentNode.h"

#include "effects/MainTexture.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/TargetedAction.h"
#include "engine/base/Create.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "nodes/LabelHelper.h"
#include "services/PlayAudioAction.h"

ComplimentNode* ComplimentNode::create() {
    return engine::Create::object<ComplimentNode>();
}

bool ComplimentNode::init() {
    setPausable(true);
    if (!ActionQueueNode::init()) {
        return false;
    }
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const float width = director->getVisibleSize().width;

    banner_ = TexturePacker::MainTexture::createComplimentComplimentSprite();
    // An empty sprite stands in for a missing frame, so the code below and the fades can use the
    // banner without a null check.
    if (!banner_) {
        banner_ = engine::Sprite::create();
    }
    banner_->setPosition(origin.x + width / 2.0f, origin.y + 440.0f);
    // The fades target the banner alone; cascading makes the label inside it fade along.
    banner_->setCascadeOpacityEnabled(true);
    // Not 0: the banner rests all but invisible, so its first fade starts from the same
    // place as every later one.
    banner_->setOpacity(1);
    addChild(banner_);

    textLabel_ = LabelHelper::createNormalLabel("");
    if (textLabel_) {
        // The banner's own coordinates, offset by the visible origin all the same.
        textLabel_->setPosition(origin.x + width / 2.0f - 21.0f, 57.0f);
        banner_->addChild(textLabel_);
    }
    return true;
}

engine::FiniteTimeAction* ComplimentNode::initComplimentAction(const std::string& text,
                                                               const std::string& soundName) {
    // The text and sound name are captured by value because the call plays after this method has
    // returned.
    auto* handOver = engine::CallFunc::create([this, text, soundName] {
        engine::Label* label = textLabel_;
        // The label changes inside the queued sequence, not when it is queued, so a compliment
        // still on screen keeps its own words. The timed steps add up to 0.2 + 0.1 + 0.6 + 0.1 =
        // 1.0 s.
        runOrQueueAction(engine::Sequence::create({
            engine::DelayTime::create(0.2f),
            engine::CallFunc::create([label, text] {
                if (label) {
                    label->setString(text);
                }
            }),
            PlayAudioAction::create(soundName),
            engine::TargetedAction::create(banner_, engine::FadeIn::create(0.1f)),
            engine::DelayTime::create(0.6f),
            engine::TargetedAction::create(banner_, engine::FadeOut::create(0.1f)),
        }));
    });
    return engine::TargetedAction::create(this, handOver);
}
