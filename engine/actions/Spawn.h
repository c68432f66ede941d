#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/actions/ActionInterval.h"
#include "engine/base/RefPtr.h"

namespace engine {

/// Plays its parts side by side on its target; it lasts as long as its longest part.
///
/// All parts start together. A shorter part is completed (`update(1)`) in the step in which
/// its own duration is reached and is left alone after that; the longest parts follow the
/// spawn's own progress, overshoots of an easing included.
class Spawn : public ActionInterval {
public:
    /// Null parts are skipped; no parts at all make a 0-s action that does nothing.
    static Spawn* create(std::initializer_list<FiniteTimeAction*> actions);
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    static Spawn* createWithTwoActions(FiniteTimeAction* first, FiniteTimeAction* second);

    void startWithTarget(Node* target) override;
    /// Stops the parts that have not ended yet.
    void stop() override;
    void update(float t) override;
    Spawn* clone() const override;
    /// Every part reversed, the shorter ones delayed so that all end together (as they all
    /// started together going forwards); null when a part has no reverse.
    Spawn* reverse() const override;

    std::size_t getActionCount() const { return parts_.size(); }
    FiniteTimeAction* getActionAt(std::size_t index) const;

protected:
    Spawn() = default;
    friend class Create;
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

private:
    struct Part {
        RefPtr<FiniteTimeAction> action;
        bool running = false;  // started and not yet completed
    };
    std::vector<Part> parts_;
};

}  // namespace engine
