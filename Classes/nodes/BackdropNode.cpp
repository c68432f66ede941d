/*
 * Fills the part of the world rectangle that lies outside the layout with pieces of a repeating
 * tile. Each visit compares the current world rectangle with the last one covered and, when they
 * differ, rebuilds the pieces before drawing. Covering first works out the rectangles, then makes
 * one child sprite for each, with texture coordinates taken from its world position so the pattern
 * runs on from piece to piece.
 */
#include "nodes/BackdropNode.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cmath>

#include "engine/base/Create.h"
#include "engine/nodes/Sprite.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace {

/// `value` wrapped into [0, period): the tile's pattern stays put in the world whichever
/// piece shows it.
float wrap(float value, float period) {
    const float r = std::fmod(value, period);
    // fmod keeps the sign of its first argument: with period 256, -30 stays -30 and is then moved
    // up to 226.
    return r < 0.0f ? r + period : r;
}

}  // namespace

BackdropNode* BackdropNode::create(const engine::Rect& layout, engine::GLProgramState* state) {
    return engine::Create::object<BackdropNode>(layout, state);
}

bool BackdropNode::init(const engine::Rect& layout, engine::GLProgramState* state) {
    if (!engine::Node::init()) {
        return false;
    }
    layout_ = layout;
    state_ = state;
    // A missing tile leaves the margins black, as before; it is no reason to fail the scene.
    texture_ = engine::TextureCache::getInstance()->addImage(TEXTURE_FILE);
    if (texture_) {
        engine::Texture2D::TexParams params;
        // Pieces can be larger than the tile or start partway through it, so their texture
        // rectangles run past its edges and need repeating.
        params.wrapS = GL_REPEAT;
        params.wrapT = GL_REPEAT;
        texture_->setTexParameters(params);
    }
    return true;
}

void BackdropNode::visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld,
                         std::uint32_t parentFlags) {
    const engine::Rect world = engine::Director::getInstance()->getWorldRect();
    // The flag forces the first cover, since world_ holds no covered rectangle until then.
    if (!covering_ || world != world_) {
        cover(world);
    }
    // Runs after the rebuild, so the new pieces are drawn in this same visit.
    engine::Node::visit(renderer, parentToWorld, parentFlags);
}

void BackdropNode::cover(const engine::Rect& world) {
    world_ = world;
    covering_ = true;
    removeAllChildrenWithCleanup(true);
    covered_.clear();

    const engine::Rect& layout = layout_;
    if (world.getMinX() < layout.getMinX()) {
        // With the layout starting at x = 0 and the world at -100, the piece is 101 wide and ends
        // at x = 1, one unit under the art.
        covered_.emplace_back(world.getMinX(), world.getMinY(),
                              layout.getMinX() - world.getMinX() + OVERLAP, world.size.height);
    }
    if (world.getMaxX() > layout.getMaxX()) {
        covered_.emplace_back(layout.getMaxX() - OVERLAP, world.getMinY(),
                              world.getMaxX() - layout.getMaxX() + OVERLAP, world.size.height);
    }
    // Above and below only between the sides, which already run the whole height.
    const float minX = std::max(world.getMinX(), layout.getMinX());
    const float maxX = std::min(world.getMaxX(), layout.getMaxX());
    // The width test drops the piece when world and layout share no horizontal span, which would
    // give it a zero or negative width.
    if (world.getMaxY() > layout.getMaxY() && maxX > minX) {
        covered_.emplace_back(minX, layout.getMaxY() - OVERLAP, maxX - minX,
                              world.getMaxY() - layout.getMaxY() + OVERLAP);
    }
    if (world.getMinY() < layout.getMinY() && maxX > minX) {
        covered_.emplace_back(minX, world.getMinY(), maxX - minX,
                              layout.getMinY() - world.getMinY() + OVERLAP);
    }

    // The rectangles are already recorded by now, so getCoveredRects answers even without a tile.
    if (!texture_) {
        return;
    }
    const engine::Size tile = texture_->getContentSize();
    // A piece's top edge picks the starting row: with its top at y = 700 and a tile 256 high, -700
    // wraps to row 68.
    for (const engine::Rect& piece : covered_) {
        // Texture rows run downwards: world y maps to tile row -y.
        const engine::Rect rect{wrap(piece.getMinX(), tile.width),
                                wrap(-piece.getMaxY(), tile.height), piece.size.width,
                                piece.size.height};
        engine::Sprite* sprite = engine::Sprite::createWithTexture(texture_.get(), rect);
        if (!sprite) {
            continue;
        }
        // Anchored at its lower left corner, the sprite can take the rectangle's origin as its
        // position.
        sprite->setAnchorPoint({0.0f, 0.0f});
        sprite->setPosition(piece.origin);
        if (state_) {
            sprite->setGLProgramState(state_.get());
        }
        addChild(sprite);
    }
}
