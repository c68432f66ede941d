#pragma once

#include "engine/base/Ref.h"

/// A priced action of the economy: type 1 to 9, the price and the power it gives, both before
/// the always-on halving and doubling of `Power`. Never changes after creation.
class Bonus : public engine::Ref {
public:
    static Bonus* create(int type, int cost, int amount);

    bool init(int type, int cost, int amount);

    int getType() const { return type_; }
    int getCost() const { return cost_; }
    int getAmount() const { return amount_; }

protected:
    Bonus() = default;
    friend class engine::Create;

private:
    int type_ = 0;
    int cost_ = 0;
    int amount_ = 0;
};
