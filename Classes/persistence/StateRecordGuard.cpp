/*
 * Checks and repairs values read from a save, using static functions that keep no state. The is
 * functions say whether a message or record is acceptable, and the guard functions return a usable
 * value for whatever they are given. Ranges come from the model's own constants where it has them,
 * and from the three constants below otherwise.
 */
#include "persistence/StateRecordGuard.h"

#include <algorithm>
#include <cmath>

#include "MessageProto/message.pb.h"
#include "model/GameService.h"
#include "model/GameState.h"
#include "model/Grid.h"
#include "model/Progress.h"
#include "model/Statistic.h"

namespace {

// Shared by the gem, fame and statistic key checks, so a new gem type has to be allowed for here
// or its records are rejected.
constexpr int LAST_CRYSTAL_TYPE = 11;
constexpr int FIRST_MULTI_MERGE = 2;
constexpr int LAST_MULTI_MERGE = 8;

}  // namespace

// Presence is what counts, not content, so every saving strategy must create its sub-message even
// when it has nothing to put in it.
bool StateRecordGuard::isSaveOfThisGame(const GameStateMessage& message) {
    return message.has_grid() && message.has_fame() && message.has_dead_end() &&
           message.has_progress() && message.has_statistic() && message.has_power() &&
           message.power().boosted() && message.power().reduced() && message.has_cheatbonus() &&
           message.has_upgradebonus() && message.has_gameservice();
}

int StateRecordGuard::guardTutorialState(int state) {
    switch (state) {
        case GameState::TUTORIAL_NEW:
        case GameState::TUTORIAL_SWIPED_LEFT:
        case GameState::TUTORIAL_SWIPED_RIGHT:
        case GameState::TUTORIAL_SWIPED_VERTICAL:
        case GameState::TUTORIAL_FINISHED:
            return state;
        default:
            return GameState::TUTORIAL_FINISHED;
    }
}

bool StateRecordGuard::isBoardCell(int x, int y) {
    return x >= 0 && x < Grid::SIZE && y >= 0 && y < Grid::SIZE;
}

bool StateRecordGuard::isCrystalType(int type) {
    return type >= 0 && type <= LAST_CRYSTAL_TYPE;
}

int StateRecordGuard::guardFameMaxValue(int value) {
    return std::clamp(value, Progress::FIRST_LEVEL, LAST_CRYSTAL_TYPE);
}

// Pass a maximum that has been through guardFameMaxValue: std::clamp is undefined when the upper
// bound is below the lower one, here -1.
int StateRecordGuard::guardFameCurrentValue(int value, int maxValue) {
    return std::clamp(value, -1, maxValue);
}

int StateRecordGuard::guardPowerAmount(int amount) {
    return std::clamp(amount, 0, MAX_POWER);
}

int StateRecordGuard::guardDailyBonus(int day) {
    return std::clamp(day, 0, LAST_DAY);
}

int StateRecordGuard::guardCurrentLevel(int level) {
    return std::clamp(level, Progress::FIRST_LEVEL, Progress::LAST_LEVEL);
}

bool StateRecordGuard::isLevelType(int type) {
    return type >= Progress::FIRST_LEVEL && type <= Progress::LAST_LEVEL;
}

// The ranges have gaps between them: 502 and 508 pass, while 501, 509 and 1012 do not.
bool StateRecordGuard::isStatisticKey(int key) {
    return key == Statistic::MOVES || key == Statistic::MERGES ||
           (key >= Statistic::MULTI_MERGE_BASE + FIRST_MULTI_MERGE &&
            key <= Statistic::MULTI_MERGE_BASE + LAST_MULTI_MERGE) ||
           (key >= Statistic::CRYSTAL_BASE && key <= Statistic::CRYSTAL_BASE + LAST_CRYSTAL_TYPE);
}

int StateRecordGuard::guardStatisticValue(int value) {
    return std::max(value, 0);
}

bool StateRecordGuard::isAchievementNumber(int number) {
    return number >= GameService::FIRST_ACHIEVEMENT && number <= GameService::LAST_ACHIEVEMENT;
}

int StateRecordGuard::guardBonusGroupProgress(float progress, int limit) {
    // Compared as floats before converting: a NaN, an infinity or a float beyond the int
    // range has no defined conversion.
    if (!(progress > 0.0f)) {
        // NaN fails every comparison, so the negated test brings it here together with zero and
        // negatives.
        return 0;
    }
    // Positive infinity ends here too. With a limit of 300, 300.5 gives 300 and 299.7 goes on to
    // become 299; a negative limit gives 0.
    if (progress >= static_cast<float>(limit)) {
        return std::max(limit, 0);
    }
    return static_cast<int>(std::trunc(progress));
}
