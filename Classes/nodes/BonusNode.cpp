/*
 * Builds a panel button around a bonus: picks an icon by the bonus type, lets the base button lay
 * out icon and text, then adds the cost and two power marks at the right edge. The icon choice is
 * separate from the shared creation step, so a button with another kind of icon can enter at that
 * step directly. The cost text and the choice of mark can be changed later without rebuilding the
 * button.
 */
#include "nodes/BonusNode.h"

#include "effects/MainTexture.h"
#include "engine/base/Create.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "nodes/LabelHelper.h"

using TexturePacker::MainTexture;

namespace {

// Keeps both mark pointers non-null when art is missing, because setPowerIcon uses them unchecked.
engine::Sprite* orEmpty(engine::Sprite* sprite) {
    return sprite ? sprite : engine::Sprite::create();
}

}  // namespace

BonusNode* BonusNode::create(const std::string& text, const std::string& eventName, Bonus* bonus) {
    return engine::Create::object<BonusNode>(text, eventName, bonus);
}

const std::map<int, std::string>& BonusNode::getIconFrames() {
    // Built once, on the first call, and shared by all buttons afterwards, so the returned
    // reference stays valid.
    static const std::map<int, std::string> frames = {
        {1, MainTexture::modalIconChoice},    {2, MainTexture::modalIconRandom},
        {4, MainTexture::modalIconPower_1},   {5, MainTexture::modalIconPower_2},
        {6, MainTexture::modalIconPower_3},   {7, MainTexture::modalIconUpgrade_1},
        {8, MainTexture::modalIconUpgrade_2}, {9, MainTexture::modalIconUpgrade_3},
    };
    return frames;
}

bool BonusNode::init(const std::string& text, const std::string& eventName, Bonus* bonus) {
    if (!bonus) {
        return false;
    }
    engine::Sprite* icon = nullptr;
    const auto& frames = getIconFrames();
    // A type missing from the map, such as 3, leaves the icon null and creation goes on.
    if (const auto found = frames.find(bonus->getType()); found != frames.end()) {
        icon = engine::Sprite::createWithSpriteFrameName(found->second);
    }
    return initWithIcon(icon, text, eventName, bonus);
}

bool BonusNode::initWithIcon(engine::Node* icon, const std::string& text,
                             const std::string& eventName, Bonus* bonus) {
    // The bonus is tested again because BestBonusNode calls this step without going through
    // BonusNode::init.
    if (!bonus || !ModalButtonNode::init(icon, text, eventName)) {
        return false;
    }
    bonus_ = bonus;
    const engine::Size& size = getContentSize();
    costLabel_ = LabelHelper::createExudedButtonLabel(std::to_string(bonus->getCost()));
    if (costLabel_) {
        // Anchored at its right edge, the label grows leftwards, so a longer cost never runs into
        // the mark beside it.
        costLabel_->setAnchorPoint({1.0f, 0.5f});
        costLabel_->setPosition(size.width - 35.0f, size.height / 2.0f);
        addChild(costLabel_, 1);
    }
    // Both marks show until the panel's refresh picks one.
    powerIcon_ = orEmpty(MainTexture::createModalButtonPowerSprite());
    powerIcon_->setPosition(size.width - 23.0f, size.height / 2.0f);
    addChild(powerIcon_, 1);
    reducedPowerIcon_ = orEmpty(MainTexture::createModalButtonPower_reducedSprite());
    reducedPowerIcon_->setPosition(size.width - 25.0f, size.height / 2.0f - 2.0f);
    addChild(reducedPowerIcon_, 1);
    return true;
}

void BonusNode::setCostLabel(const std::string& text) const {
    if (costLabel_) {
        costLabel_->setString(text);
    }
}

void BonusNode::setPowerIcon(bool reduced) const {
    // The two flags are opposites, so after this call exactly one of the marks is set visible.
    reducedPowerIcon_->setVisible(reduced);
    powerIcon_->setVisible(!reduced);
}
