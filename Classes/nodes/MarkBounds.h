#pragma once

#include "engine/math/Rect.h"
#include "engine/scene/Node.h"

/// Promises the frame that a mark of the fame strip or the level track draws inside its
/// sprites' box as built, with a quarter of the box to spare on each side for the gem's
/// pulses and the overshoot of its eases. Parked off screen, the mark is then skipped whole
/// instead of being walked node by node each frame.
inline void promiseMarkBounds(engine::Node& mark) {
    const engine::Rect box = mark.getSubtreeBounds();
    const float spareX = box.size.width / 4.0f;
    const float spareY = box.size.height / 4.0f;
    mark.setDrawBounds(engine::Rect{box.getMinX() - spareX, box.getMinY() - spareY,
                                    box.size.width + 2.0f * spareX,
                                    box.size.height + 2.0f * spareY});
}
