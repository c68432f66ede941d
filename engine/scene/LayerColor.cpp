#include "engine/scene/LayerColor.h"

namespace engine {

LayerColor* LayerColor::create(const Color3B& color, const Size& size) {
    auto* layer = new LayerColor();
    if (!layer->initWithColor(color, size)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool LayerColor::initWithColor(const Color3B& color, const Size& size) {
    if (!Node::init()) {
        return false;
    }
    setColor(color);
    setContentSize(size);
    return true;
}

}  // namespace engine
