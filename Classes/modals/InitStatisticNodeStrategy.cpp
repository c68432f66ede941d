/*
 * Prepares the statistic panel in two stages. init fills two maps, row text and icon frame, under
 * the same counter keys; handle later walks those keys and adds a row for each, plus three
 * headings. onEnter looks the panel up and onExit lets go of it, so handle has a panel to fill
 * only between the two and otherwise just goes on.
 */
#include "modals/InitStatisticNodeStrategy.h"

#include <cstdio>

#include "effects/MainTexture.h"
#include "engine/base/Create.h"
#include "engine/nodes/Label.h"
#include "engine/nodes/Sprite.h"
#include "modals/ModalHelper.h"
#include "modals/ModalId.h"
#include "modals/ModalNode.h"
#include "modals/ModalStack.h"
#include "modals/StatisticRecordNode.h"
#include "model/AchievementName.h"
#include "model/CrystalName.h"
#include "model/Statistic.h"
#include "nodes/LabelHelper.h"

using TexturePacker::MainTexture;

namespace {

// Both ends count: 2 to 8 makes seven praise rows, which must match the seven entries of praises
// in init.
constexpr int FIRST_MERGES = 2;
constexpr int LAST_MERGES = 8;
constexpr int GEM_TYPES = 12;

}  // namespace

InitStatisticNodeStrategy* InitStatisticNodeStrategy::create(RootNode* root) {
    return engine::Create::object<InitStatisticNodeStrategy>(root);
}

bool InitStatisticNodeStrategy::init(RootNode* root) {
    if (!SimpleActionStrategy::init(root)) {
        return false;
    }
    texts_[Statistic::MOVES] = "MOVE";
    icons_[Statistic::MOVES] = MainTexture::modalStatisticIconMove;
    texts_[Statistic::MERGES] = "TRANSFORM";
    icons_[Statistic::MERGES] = MainTexture::modalStatisticIconMerge;
    const std::string* praises[] = {
        &AchievementName::ACHIEVEMENT_2, &AchievementName::ACHIEVEMENT_3,
        &AchievementName::ACHIEVEMENT_4, &AchievementName::ACHIEVEMENT_5,
        &AchievementName::ACHIEVEMENT_6, &AchievementName::ACHIEVEMENT_7,
        &AchievementName::ACHIEVEMENT_8};
    // The key carries the merge count itself, while the array starts at 0: merges = 2 reads
    // praises[0], merges = 8 reads praises[6].
    for (int merges = FIRST_MERGES; merges <= LAST_MERGES; ++merges) {
        texts_[Statistic::MULTI_MERGE_BASE + merges] = *praises[merges - FIRST_MERGES];
        icons_[Statistic::MULTI_MERGE_BASE + merges] = MainTexture::modalStatisticIconCompliment;
    }
    // Types count from 0, frame names from 01: type 0 gives crystal01, type 11 gives crystal12. A
    // name takes 30 characters and the closing null, which fits the 40 bytes.
    for (int type = 0; type < GEM_TYPES; ++type) {
        char frame[40];
        std::snprintf(frame, sizeof frame, "modal/statistic/icon/crystal%02d", type + 1);
        texts_[Statistic::CRYSTAL_BASE + type] = CrystalName::getName(type);
        icons_[Statistic::CRYSTAL_BASE + type] = frame;
    }
    return true;
}

void InitStatisticNodeStrategy::onEnter() {
    SimpleActionStrategy::onEnter();
    modal_ = getModalStack()->getModalNode(ModalId::STATISTIC);
}

void InitStatisticNodeStrategy::onExit() {
    modal_ = nullptr;
    SimpleActionStrategy::onExit();
}

bool InitStatisticNodeStrategy::handle(AnimationBuilder*, DataHolder*) {
    if (!modal_) {
        return true;
    }
    ModalHelper::makeClosable(modal_.get());
    addStatisticRecordNode(Statistic::MOVES);
    addStatisticRecordNode(Statistic::MERGES);
    addHeading(MISCELLANEOUS_HEADING_TAG, "MISCELLANEOUS", true);
    for (int merges = FIRST_MERGES; merges <= LAST_MERGES; ++merges) {
        addStatisticRecordNode(Statistic::MULTI_MERGE_BASE + merges);
    }
    addHeading(MERGES_HEADING_TAG, "ACHIEVEMENTS", true);
    for (int type = 0; type < GEM_TYPES; ++type) {
        addStatisticRecordNode(Statistic::CRYSTAL_BASE + type);
    }
    addHeading(GEMS_HEADING_TAG, "GEMS", false);
    return true;
}

// Takes a key that init has filled in; for any other, operator[] would add an empty text and frame
// to the maps.
void InitStatisticNodeStrategy::addStatisticRecordNode(int id) {
    StatisticRecordNode* row = StatisticRecordNode::create(
        engine::Sprite::createWithSpriteFrameName(icons_[id]), texts_[id]);
    if (!row) {
        return;
    }
    // The offset keeps row tags clear of the heading tags: key 42 becomes 10042, while the gems
    // heading has 42.
    row->setTag(id + RECORD_TAG_BASE);
    row->setVisible(false);
    row->setPosition(0.0f, 0.0f);
    modal_->addModalNode(row);
}

// Label and divider hang on one plain node, so that showing or moving the heading takes both
// along.
void InitStatisticNodeStrategy::addHeading(int tag, const std::string& text, bool divider) {
    engine::Node* heading = engine::Node::create();
    if (engine::Label* label = LabelHelper::createExudedButtonLabel(text)) {
        label->setPosition(0.0f, -10.0f);
        heading->addChild(label);
    }
    if (divider) {
        if (engine::Sprite* sprite = MainTexture::createModalDividerSprite()) {
            sprite->setPosition(0.0f, 10.0f);
            heading->addChild(sprite);
        }
    }
    heading->setTag(tag);
    heading->setVisible(false);
    modal_->addModalNode(heading);
}
