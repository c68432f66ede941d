#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/nodes/RenderTexture.h"
#include "engine/nodes/Sprite.h"
#include "engine/scene/Node.h"

/// A node that can draw its children into an offscreen texture and show that texture
/// through a fragment stage of its own (the grey board behind the panels).
///
/// The render texture covers the visible area: made at creation, and made again at a capture
/// when the visible area has changed size since (a window that grew). While the node is
/// inactive it draws as a plain node and nothing is drawn offscreen.
class ShaderNode : public engine::Node {
public:
    static ShaderNode* create(const std::string& fragmentSource);
    ~ShaderNode() override;

    /// Creates the render texture and the render sprite (bottom-left anchor, flipped
    /// vertically, with a program of the standard sprite vertex stage and `fragmentSource`).
    /// False only when the node itself cannot be initialised.
    virtual bool initWithFragmentSource(const std::string& fragmentSource);

    /// True adds the render sprite as a child; false removes it again (with clean-up).
    void setActive(bool active);
    bool isActive() const { return active_; }
    engine::Sprite* getRenderSprite() const { return renderSprite_.get(); }
    engine::RenderTexture* getRenderTexture() const { return renderTexture_.get(); }

    void visit(engine::Renderer& renderer, const engine::AffineTransform& parentToWorld,
               std::uint32_t parentFlags) override;

protected:
    ShaderNode() = default;
    friend class engine::Create;

private:
    /// Remakes the render texture when it no longer has the visible area's size, and points
    /// the render sprite at the new one (its program state stays: others draw through it).
    void fitRenderTexture();

    bool active_ = false;
    engine::RefPtr<engine::RenderTexture> renderTexture_;
    engine::RefPtr<engine::Sprite> renderSprite_;
};
