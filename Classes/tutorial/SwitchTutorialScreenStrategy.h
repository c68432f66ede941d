#pragma once

#include <map>

#include "action/SimpleActionStrategy.h"

/// The tap on an explanation screen: the next screen of the tutorial's state appears. A swipe
/// screen is left only by its swipe, so a tap on it brings nothing.
class SwitchTutorialScreenStrategy : public SimpleActionStrategy {
public:
    /// State → current screen → next screen.
    using NextScreens = std::map<int, std::map<int, int>>;

    static SwitchTutorialScreenStrategy* create(RootNode* root);

    bool init(RootNode* root) override;
    bool condition(DataHolder* holder) override;
    bool handle(AnimationBuilder* builder, DataHolder* holder) override;

    const NextScreens& getNextScreens() const { return nextScreens_; }

private:
    using SimpleActionStrategy::init;

    NextScreens nextScreens_;
};
