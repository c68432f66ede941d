/*
 * Builds a track mark from three layers: stone at the bottom, target picture above it, gem on top.
 * The level's type selects the stone and picture and also becomes the node's tag. Completion is
 * shown by the gem's scale alone, set at once by setCompleted or from within an action by
 * initAppearAction.
 */
#include "nodes/LevelNode.h"

#include "effects/MainTexture.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/TargetedAction.h"
#include "engine/base/Create.h"
#include "engine/nodes/Sprite.h"
#include "model/Crystal.h"
#include "model/Level.h"
#include "model/Progress.h"
#include "nodes/CrystalNode.h"
#include "nodes/MarkBounds.h"

using TexturePacker::MainTexture;

// Order matters: init indexes this table by level type minus the first level.
const std::array<std::string, 10>& LevelNode::getPictureNames() {
    static const std::array<std::string, 10> names = {
        MainTexture::progressCrystal03, MainTexture::progressCrystal04,
        MainTexture::progressCrystal05, MainTexture::progressCrystal06,
        MainTexture::progressCrystal07, MainTexture::progressCrystal08,
        MainTexture::progressCrystal09, MainTexture::progressCrystal10,
        MainTexture::progressCrystal11, MainTexture::progressCrystal12,
    };
    return names;
}

const std::array<std::string, 3>& LevelNode::getStoneNames() {
    static const std::array<std::string, 3> names = {
        MainTexture::progressStone1, MainTexture::progressStone2, MainTexture::progressStone3};
    return names;
}

int LevelNode::getStoneIndex(int levelType) {
    // Level 7 gives 5 % 3 = 2, the third stone. The extra + 3 and second % 3 keep the index in 0
    // to 2 even for a type below the first level, where C++ would give a negative remainder.
    return ((levelType - Progress::FIRST_LEVEL) % 3 + 3) % 3;
}

LevelNode* LevelNode::create(Level* level) {
    return engine::Create::object<LevelNode>(level);
}

bool LevelNode::init(Level* level) {
    // The range check comes before any table lookup, so the picture index stays between 0 (level
    // 2) and 9 (level 11).
    if (!level || level->getType() < Progress::FIRST_LEVEL ||
        level->getType() > Progress::LAST_LEVEL || !engine::Node::init()) {
        return false;
    }
    type_ = level->getType();
    setTag(type_);
    crystalNode_ = CrystalNode::create(Crystal::create(type_));
    // The gem is required because setCompleted and initAppearAction use it unchecked. The stone
    // and picture may be missing; the mark is then drawn without them.
    if (!crystalNode_) {
        return false;
    }
    const auto index = static_cast<std::size_t>(type_ - Progress::FIRST_LEVEL);
    stone_ = engine::Sprite::createWithSpriteFrameName(
        getStoneNames()[static_cast<std::size_t>(getStoneIndex(type_))]);
    if (stone_) {
        stone_->setPosition(0.0f, 0.0f);
        addChild(stone_, 0);
    }
    picture_ = engine::Sprite::createWithSpriteFrameName(getPictureNames()[index]);
    if (picture_) {
        picture_->setPosition(0.0f, 0.0f);
        addChild(picture_, 1);
    }
    crystalNode_->setPosition(0.0f, 0.0f);
    addChild(crystalNode_, 2);
    // Comes after the children are added, since the bounds are measured from the subtree as it
    // stands at this moment.
    promiseMarkBounds(*this);
    return true;
}

void LevelNode::setCompleted(bool completed) const {
    crystalNode_->setScale(completed ? 1.0f : 0.0f);
}

engine::FiniteTimeAction* LevelNode::initAppearAction(LevelNode* node) {
    if (!node) {
        return nullptr;
    }
    CrystalNode* gem = node->crystalNode_;
    return engine::TargetedAction::create(node,
                                          engine::CallFunc::create([gem] { gem->setScale(1.0f); }));
}
