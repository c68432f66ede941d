#pragma once

#include "engine/base/Ref.h"

/// The hall-of-fame strip: the highest gem type it shows (raised to the current level at the
/// start of each board, never lowered) and the best gem type reached on this board (-1 right
/// after a board was cleared).
class Fame : public engine::Ref {
public:
    static Fame* create();

    bool init();

    int getMaxValue() const { return maxValue_; }
    void setMaxValue(int value) { maxValue_ = value; }
    int getCurrentValue() const { return currentValue_; }
    void setCurrentValue(int value) { currentValue_ = value; }

protected:
    Fame() = default;
    friend class engine::Create;

private:
    int maxValue_ = 2;
    int currentValue_ = -1;
};
