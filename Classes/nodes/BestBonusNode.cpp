#include "nodes/BestBonusNode.h"

#include "engine/base/Create.h"
#include "model/Crystal.h"
#include "nodes/CrystalNode.h"

BestBonusNode* BestBonusNode::create(const std::string& text, const std::string& eventName,
                                     Bonus* bonus) {
    return engine::Create::object<BestBonusNode>(text, eventName, bonus);
}

bool BestBonusNode::init(const std::string& text, const std::string& eventName, Bonus* bonus) {
    // The gem stands for whatever the board's best gem is when the panel opens; until then
    // it is a random start type.
    crystalNode_ = CrystalNode::create(Crystal::create(-1));
    if (crystalNode_) {
        crystalNode_->setScale(GEM_SCALE);
    }
    return initWithIcon(crystalNode_, text, eventName, bonus);
}

void BestBonusNode::setCrystalType(int type) const {
    if (!crystalNode_) {
        return;
    }
    crystalNode_->getCrystal()->setType(type);
    crystalNode_->applyCrystalType();
}
