#pragma once

#include <vector>

#include "engine/actions/FiniteTimeAction.h"
#include "engine/base/RefPtr.h"

/// Timed actions in play order, each held with a reference: what `AnimationBuilder::build`
/// hands over and what an `ActionQueueNode` takes.
using ActionList = std::vector<engine::RefPtr<engine::FiniteTimeAction>>;
