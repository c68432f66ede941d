/*
 * Shows an amount and animates its changes with two labels at the same spot: one for the amount
 * and one, normally transparent, for the difference. initUpdateAmountAction builds the animation
 * without touching the display; once it runs, showChange sets the starting look and the fades then
 * bring back the resting state of visible amount and hidden difference. Labels may be missing and
 * are checked at each use, whereas the icon is replaced by an empty sprite and used unchecked.
 */
#include "nodes/PowerNode.h"

#include <vector>

#include "effects/MainTexture.h"
#include "effects/ParticleHelper.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Spawn.h"
#include "engine/actions/TargetedAction.h"
#include "engine/base/Create.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/ParticleSystemQuad.h"
#include "engine/nodes/Sprite.h"
#include "nodes/LabelHelper.h"

using TexturePacker::MainTexture;

PowerNode* PowerNode::create() {
    return engine::Create::object<PowerNode>();
}

bool PowerNode::init() {
    if (!engine::Node::init()) {
        return false;
    }
    if (engine::Sprite* background = MainTexture::createPowerBackgroundSprite()) {
        // Drawn below the icon and labels; without its frame the counter works the same.
        addChild(background, -1);
    }
    icon_ = MainTexture::createPowerIconSprite();
    if (!icon_) {
        icon_ = engine::Sprite::create();
    }
    icon_->setPosition(-67.0f, 0.0f);
    addChild(icon_, 0);

    amountLabel_ = LabelHelper::createNormalLabel("0");
    if (amountLabel_) {
        amountLabel_->setPosition(3.0f, 0.0f);
        addChild(amountLabel_, 0);
    }
    deltaLabel_ = LabelHelper::createExudedLabel("0");
    if (deltaLabel_) {
        deltaLabel_->setPosition(3.0f, 0.0f);
        // Hidden until showChange makes it opaque; the fade-out returns it to this state.
        deltaLabel_->setOpacity(0);
        addChild(deltaLabel_, 1);
    }
    return true;
}

void PowerNode::setAmountLabel(int amount) const {
    if (amountLabel_) {
        amountLabel_->setString(std::to_string(amount));
    }
}

// Function statics outlive each call, so the returned reference stays valid.
const std::string& PowerNode::getIconFrame(bool boosted, bool reduced) {
    static const std::string all = MainTexture::powerIcon_all;
    static const std::string boostedOnly = MainTexture::powerIcon_boosted;
    static const std::string reducedOnly = MainTexture::powerIcon_reduced;
    static const std::string plain = MainTexture::powerIcon;
    if (boosted) {
        return reduced ? all : boostedOnly;
    }
    return reduced ? reducedOnly : plain;
}

void PowerNode::setPowerIcon(bool boosted, bool reduced) const {
    icon_->setSpriteFrame(getIconFrame(boosted, reduced));
}

std::string PowerNode::formatDelta(int delta) {
    // A negative number brings its own minus sign, so only gains need a prefix: 3 gives "+3", -3
    // gives "-3" and 0 gives "0".
    return delta > 0 ? "+" + std::to_string(delta) : std::to_string(delta);
}

// Sets the scale and opacity afresh, because the previous run left the difference at scale 1 and
// transparent.
void PowerNode::showChange(int amount, int delta) {
    if (deltaLabel_) {
        deltaLabel_->setString(formatDelta(delta));
        deltaLabel_->setScale(1.5f);
        deltaLabel_->setOpacity(255);
    }
    setAmountLabel(amount);
    if (amountLabel_) {
        // The new text is already in place but hidden, ready for the fade-in to reveal it.
        amountLabel_->setOpacity(0);
    }
    engine::ParticleSystemQuad* burst = delta >= 0 ? ParticleHelper::createMagicInParticle()
                                                   : ParticleHelper::createMagicOutParticle();
    if (burst) {
        burst->setPosition(0.0f, 95.0f);
        burst->setScale(0.5f);
        addChild(burst, 10);  // it removes itself once its last particle has died
    }
}

engine::FiniteTimeAction* PowerNode::initUpdateAmountAction(int amount, int delta) {
    // Each fade is bound to its own label, since the surrounding action targets the whole counter.
    // The list holds just the labels that exist.
    std::vector<engine::FiniteTimeAction*> fades;
    if (deltaLabel_) {
        fades.push_back(engine::TargetedAction::create(
            deltaLabel_, engine::Spawn::create({engine::ScaleTo::create(0.4f, 1.0f),
                                                engine::FadeOut::create(0.4f)})));
    }
    if (amountLabel_) {
        fades.push_back(engine::TargetedAction::create(amountLabel_, engine::FadeIn::create(0.4f)));
    }
    if (fades.empty()) {
        fades.push_back(engine::DelayTime::create(0.4f));  // keeps the counter's timing
    }
    // The steps take 0.2 s of hold plus 0.4 s of fading, 0.6 s in all. The callback captures this
    // node's pointer, so the action may run only while the node is alive.
    return engine::TargetedAction::create(
        this, engine::Sequence::create({
                  engine::CallFunc::create([this, amount, delta] { showChange(amount, delta); }),
                  engine::DelayTime::create(0.2f),
                  engine::Spawn::create(fades),
              }));
}
