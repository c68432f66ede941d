/*
 * Turns what a turn recorded in the holder into at most one compliment and a number of upgrade
 * points. The texts are prepared once in init; handle then looks for a newly reached gem type and
 * falls back to the merge count only when there is none. Points go into the same holder whether or
 * not a text can be shown.
 */
#include "rules/CheckComplimentStrategy.h"

#include "action/AnimationBuilder.h"
#include "action/AnimationStep.h"
#include "action/DataHolder.h"
#include "action/DataKey.h"
#include "engine/base/Create.h"
#include "model/AchievementName.h"
#include "model/CrystalName.h"
#include "nodes/ComplimentNode.h"
#include "services/AudioEffect.h"

namespace {

// The fame-reached keys of gem types 1 … 11; type 0, which every board starts with, earns
// no praise.
constexpr int FIRST_TYPE_KEY = DataKey::FAME_REACHED_BASE + 1;
constexpr int LAST_TYPE_KEY = DataKey::FAME_REACHED_BASE + 11;
constexpr int POINTS_PER_STEP = 10;

// The text getters return references, so their fallback must outlive the call; a local string
// would leave the caller with a dangling reference.
const std::string NO_TEXT;

}  // namespace

CheckComplimentStrategy* CheckComplimentStrategy::create(RootNode* root) {
    return engine::Create::object<CheckComplimentStrategy>(root);
}

bool CheckComplimentStrategy::init(RootNode* root) {
    if (!SimpleActionStrategy::init(root)) {
        return false;
    }
    mergeTexts_ = {{2, AchievementName::ACHIEVEMENT_2}, {3, AchievementName::ACHIEVEMENT_3},
                   {4, AchievementName::ACHIEVEMENT_4}, {5, AchievementName::ACHIEVEMENT_5},
                   {6, AchievementName::ACHIEVEMENT_6}, {7, AchievementName::ACHIEVEMENT_7},
                   {8, AchievementName::ACHIEVEMENT_8}};
    // The map is keyed by the holder key, not by the type, so handle can pass its loop variable
    // straight on. Key 17 is type 3.
    for (int key = FIRST_TYPE_KEY; key <= LAST_TYPE_KEY; ++key) {
        typeTexts_[key] = CrystalName::getName(key - DataKey::FAME_REACHED_BASE);
    }
    return true;
}

const std::string& CheckComplimentStrategy::getMergeText(int merges) const {
    const auto found = mergeTexts_.find(merges);
    return found != mergeTexts_.end() ? found->second : NO_TEXT;
}

const std::string& CheckComplimentStrategy::getTypeText(int key) const {
    const auto found = typeTexts_.find(key);
    return found != typeTexts_.end() ? found->second : NO_TEXT;
}

bool CheckComplimentStrategy::isShown() const {
    const int state = getGameState()->getTutorialState();
    return state == GameState::TUTORIAL_SWIPED_VERTICAL || state == GameState::TUTORIAL_FINISHED;
}

bool CheckComplimentStrategy::handle(AnimationBuilder* builder, DataHolder* holder) {
    if (!holder) {
        return true;
    }
    ComplimentNode* compliment = getGameStateNode()->getComplimentNode();
    const bool shown = isShown() && builder && compliment;
    // Only showing is guarded here. The flag is set just when an action was really queued, while
    // the callers add the points outside this lambda.
    auto show = [&](const std::string& text, const std::string& sound) {
        if (shown && !text.empty()) {
            builder->addAction(AnimationStep::FAME_UPDATE, compliment,
                               compliment->initComplimentAction(text, sound));
            holder->setBoolData(DataKey::COMPLIMENT_SHOWN, true);
        }
    };

    // A new gem type outranks any number of merges, and only the highest one is named.
    for (int key = LAST_TYPE_KEY; key >= FIRST_TYPE_KEY; --key) {
        if (holder->getIntData(key, 0) > 0) {
            show(getTypeText(key), AudioEffect::ACHIEVEMENT_APPEAR_2);
            holder->incIntData(DataKey::UPGRADE_PROGRESS,
                               POINTS_PER_STEP * (key - DataKey::FAME_REACHED_BASE));
            return true;
        }
    }
    // A board of 16 cells allows at most 8 merges, each of which has its text.
    const int merges = holder->getIntData(DataKey::MERGES, 0);
    // A single merge earns neither text nor points; three merges add 30.
    if (merges > 1) {
        show(getMergeText(merges), AudioEffect::ACHIEVEMENT_APPEAR_1);
        holder->incIntData(DataKey::UPGRADE_PROGRESS, POINTS_PER_STEP * merges);
    }
    return true;
}
