/*
 * Shows a line of advice on a banner that other code fades in and out. Creation places the banner
 * and hangs the label on it; the two action builders return fades that do nothing until somebody
 * runs them.
 */
#include "nodes/AdviceNode.h"

#include "effects/MainTexture.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/TargetedAction.h"
#include "engine/base/Create.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Director.h"
#include "nodes/LabelHelper.h"

AdviceNode* AdviceNode::create() {
    return engine::Create::object<AdviceNode>();
}

bool AdviceNode::init() {
    if (!engine::Node::init()) {
        return false;
    }
    engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const float width = director->getVisibleSize().width;

    banner_ = TexturePacker::MainTexture::createComplimentAdviceSprite();
    if (!banner_) {
        // An empty sprite takes the place of missing art, so the banner is never null after init
        // and the code below and the fades can use it unchecked.
        banner_ = engine::Sprite::create();
    }
    banner_->setPosition(origin.x + width / 2.0f, origin.y + 440.0f);
    // Lets the label, a child of the banner, fade together with it.
    banner_->setCascadeOpacityEnabled(true);
    banner_->setOpacity(1);  // rests all but invisible, like the compliment banner
    addChild(banner_);

    textLabel_ = LabelHelper::createNormalLabel("");
    if (textLabel_) {
        textLabel_->setPosition(origin.x + width / 2.0f - 21.0f, 60.0f);
        banner_->addChild(textLabel_);
    }
    return true;
}

void AdviceNode::updateAdvice(const std::string& text) const {
    if (textLabel_) {
        textLabel_->setString(text);
    }
}

engine::FiniteTimeAction* AdviceNode::initAppearAction(const std::string& text) const {
    updateAdvice(text);
    // The target is fixed to the banner, so the fade acts on it whichever node runs the action.
    return engine::TargetedAction::create(banner_, engine::FadeIn::create(0.1f));
}

engine::FiniteTimeAction* AdviceNode::initDisappearAction() const {
    return engine::TargetedAction::create(banner_, engine::FadeOut::create(0.1f));
}
