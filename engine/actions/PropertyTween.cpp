/*
 * Links the tweens to a node's getters and setters, and instantiates the shared tween code once
 * for each of the four properties.
 */
#include "engine/actions/PropertyTween.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

Vec2 PositionProperty::get(const Node& node) {
    return node.getPosition();
}

void PositionProperty::set(Node& node, const Vec2& position) {
    node.setPosition(position);
}

Vec2 ScaleProperty::get(const Node& node) {
    return {node.getScaleX(), node.getScaleY()};
}

void ScaleProperty::set(Node& node, const Vec2& scale) {
    node.setScaleX(scale.x);
    node.setScaleY(scale.y);
}

float RotationProperty::get(const Node& node) {
    return node.getRotation();
}

void RotationProperty::set(Node& node, float degrees) {
    node.setRotation(degrees);
}

float OpacityProperty::get(const Node& node) {
    return static_cast<float>(node.getOpacity());
}

void OpacityProperty::set(Node& node, float opacity) {
    // A bare cast would cut 254.9 down to 254. Values outside 0 to 255 would wrap around in the
    // byte, so they must be clamped before they get here.
    node.setOpacity(static_cast<std::uint8_t>(std::lround(opacity)));
}

// The header declares these four as extern, so each needs its definition here for the tweens built
// on it to link.
template class PropertyTween<PositionProperty>;
template class PropertyTween<ScaleProperty>;
template class PropertyTween<RotationProperty>;
template class PropertyTween<OpacityProperty>;

}  // namespace engine
