#pragma once

#include <vector>

#include "action/ActionStepStrategy.h"
#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Node.h"

/// One link of a step's chain: its strategies are its children, asked in the order they were
/// added. The first strategy that applies and answers false from `handle` ends the walk (and,
/// through the director, the whole step); strategies whose condition fails are skipped.
template <typename T>
class ActionStepHandler : public engine::Node {
public:
    static ActionStepHandler* create() { return engine::Create::object<ActionStepHandler>(); }
    static ActionStepHandler* create(ActionStepStrategy<T>* strategy) {
        ActionStepHandler* handler = create();
        if (handler && strategy) {
            handler->addStrategy(strategy);
        }
        return handler;
    }

    bool init() override { return engine::Node::init(); }

    /// Appends a strategy; its local order follows the ones already added.
    void addStrategy(ActionStepStrategy<T>* strategy) {
        addChild(strategy, static_cast<int>(getChildren().size()));
    }

    /// The chain walk. Works on a retained copy of the children, so a strategy may add or
    /// remove nodes without disturbing it. Children of another subject type are skipped.
    bool handleStep(AnimationBuilder* builder, T* subject, DataHolder* holder) {
        std::vector<engine::RefPtr<engine::Node>> children(getChildren().begin(),
                                                           getChildren().end());
        for (const auto& child : children) {
            auto* strategy = dynamic_cast<ActionStepStrategy<T>*>(child.get());
            if (!strategy || !strategy->condition(subject, holder)) {
                continue;
            }
            if (!strategy->handle(builder, subject, holder)) {
                return false;
            }
        }
        return true;
    }
};
