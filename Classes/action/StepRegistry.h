#pragma once

#include <initializer_list>

#include "action/ActionDirector.h"
#include "action/ActionStepHandler.h"

class RootNode;

/// The wiring of the game: which strategies form each action step's chain, in which order.
/// Done once, when the main scene is created; nothing is registered or removed later.
class StepRegistry {
public:
    static void registerAll(ActionDirector* director, RootNode* root);
    /// Only the save and load chains (steps 3 and 4), as `registerAll` wires them.
    static void registerSaveAndLoad(ActionDirector* director, RootNode* root);
};

/// Appends handlers to one step's chain, in call order (ascending local order).
template <typename T>
class StepChain {
public:
    StepChain(ActionDirector* director, int stepId) : director_(director), stepId_(stepId) {}

    /// A handler of its own for one strategy.
    StepChain& then(ActionStepStrategy<T>* strategy) {
        director_->registerStepHandler(ActionStepHandler<T>::create(strategy), stepId_, order_++);
        return *this;
    }

    /// One handler shared by several strategies (the bracketed groups of the wiring table).
    StepChain& thenTogether(std::initializer_list<ActionStepStrategy<T>*> strategies) {
        auto* handler = ActionStepHandler<T>::create();
        for (auto* strategy : strategies) {
            if (strategy) {
                handler->addStrategy(strategy);
            }
        }
        director_->registerStepHandler(handler, stepId_, order_++);
        return *this;
    }

private:
    ActionDirector* director_;
    int stepId_;
    int order_ = 0;
};
