#pragma once

class GameStateMessage;

/// What loading does with a saved record that no save of this game writes.
///
/// A save file is only scrambled, not signed, so a damaged or hand-made file can parse and
/// still hold records that cannot come from play. Every such record is decided here, and
/// every decision follows one rule: a record whose identity cannot be right (a cell off the
/// board, a second gem on a cell, a gem type or level or achievement or statistic key that
/// does not exist) is skipped; a value out of its range is clamped into it. Nothing a real
/// save writes is ever changed, so a game resumed from its own file is exactly as it was.
class StateRecordGuard {
public:
    StateRecordGuard() = delete;

    /// Whether a parsed file can be a save of this game at all: every save writes each
    /// sub-message (the board even when it is empty) and sets both power flags. A file that
    /// parses without them (an empty file, a save cut short, bytes unscrambled with another
    /// device's id that happen to parse) would otherwise load as an empty board on which no
    /// move is possible, with the sound off; it is treated as no save instead, so a new game
    /// starts and the next save replaces the file.
    static bool isSaveOfThisGame(const GameStateMessage& message);

    /// Above this the power counter cannot come from play; the cap leaves room for any
    /// income to be added without overflowing an int.
    static constexpr int MAX_POWER = 1000000000;

    /// 0, 1, 2, 3 and 1000 stay; any other value becomes 1000 (finished): a resumed board
    /// must never be taken for the tutorial's scripted one.
    static int guardTutorialState(int state);

    /// A gem record is kept only on a board cell (0 to 3 both ways) ...
    static bool isBoardCell(int x, int y);
    /// ... and with a gem type 0 to 11. Clamping an impossible type would mint a gem never
    /// made (a Miravel, say, that counts for wins and the leaderboard).
    static bool isCrystalType(int type);

    /// The strip reaches at least the first level's type and at most the Miravel: 2 to 11.
    static int guardFameMaxValue(int value);
    /// The best type on the board, −1 (just cleared) up to the strip's maximum.
    static int guardFameCurrentValue(int value, int maxValue);

    /// 0 to `MAX_POWER`.
    static int guardPowerAmount(int amount);
    /// The last day a calendar clock can show (9999-12-31).
    static constexpr int LAST_DAY = 2932896;

    /// 0 to `LAST_DAY`. A day ahead of today is left alone (the device's clock may have been
    /// set back since the save, and the daily bonus pays for that), but not one no clock can
    /// show: the bonus grows with the days ahead and must stay within an int.
    static int guardDailyBonus(int day);

    /// 2 to 11; a missing (0) current level loads as the first.
    static int guardCurrentLevel(int level);
    /// The level types 2 to 11.
    static bool isLevelType(int type);

    /// The counted keys: 1, 2, 502 to 508, 1000 to 1011.
    static bool isStatisticKey(int key);
    /// Counters only grow from 0.
    static int guardStatisticValue(int value);

    /// The achievement numbers 1 to 12.
    static bool isAchievementNumber(int number);

    /// A bonus group's progress, stored as a float: 0 up to the group's limit, a value that
    /// is not a number counts as 0, and a fraction is dropped (saves write whole numbers).
    static int guardBonusGroupProgress(float progress, int limit);
};
