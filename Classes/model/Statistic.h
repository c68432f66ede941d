#pragma once

#include <map>

#include "engine/base/Ref.h"

/// Lifetime counters of the player, by key: 1 moves, 2 merges, 500 + m moves with exactly m
/// merges, 1000 + t gems of type t made. Keys never counted are absent (the statistic panel
/// hides them), so a zero delta must not create a key.
class Statistic : public engine::Ref {
public:
    using DataMap = std::map<int, int>;

    static constexpr int MOVES = 1;
    static constexpr int MERGES = 2;
    static constexpr int MULTI_MERGE_BASE = 500;
    static constexpr int CRYSTAL_BASE = 1000;

    static Statistic* create();

    bool init();

    /// 0 for an absent key.
    int getGameData(int key) const;
    /// Stores the value; the key becomes present even for 0 (loading uses this).
    void setGameData(int key, int value);
    /// Adds a delta of 1 or more (saturating at the int range); smaller deltas change nothing.
    void incGameData(int key, int delta);
    /// Walked in ascending key order by saving and by the panel.
    const DataMap& getGameDataMap() const { return data_; }

protected:
    Statistic() = default;
    friend class engine::Create;

private:
    DataMap data_;
};
