#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/nodes/SpriteFrame.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/GLProgramState.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Node.h"

namespace engine {

/// A node that shows one sprite frame as a textured quad.
///
/// Its content size is the frame's untrimmed size, so layout is the same whether or not
/// the sheet packer trimmed the picture; the trimmed quad sits inside it where the frame's
/// offset puts it. The anchor point defaults to the centre. The quad's vertex colour is the
/// displayed colour with the displayed opacity (straight alpha, blended with
/// `BlendFunc::ALPHA_NON_PREMULTIPLIED` by default), drawn with the sprite's program state
/// (the shared standard sprite state unless one is set).
class Sprite : public Node {
public:
    /// An empty sprite (no texture, zero size).
    static Sprite* create();
    /// The whole image file (found through the search paths); null when it cannot be loaded.
    static Sprite* create(const std::string& filename);
    /// The whole texture.
    static Sprite* createWithTexture(Texture2D* texture);
    /// `rect` of the texture, in design units (texture pixels / content scale factor).
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    /// The frame of that name in the sprite-frame cache; null when the cache has none.
    static Sprite* createWithSpriteFrameName(const std::string& name);

    bool init() override;
    virtual bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);
    virtual bool initWithSpriteFrame(SpriteFrame* frame);
    virtual bool initWithSpriteFrameName(const std::string& name);
    virtual bool initWithFile(const std::string& filename);

    /// Shows `frame`; the content size becomes its untrimmed size. Null is ignored.
    virtual void setSpriteFrame(SpriteFrame* frame);
    /// Shows the cached frame of that name; ignored (with a log line) when there is none.
    void setSpriteFrame(const std::string& name);
    /// The frame shown (one made for the texture rectangle when set that way); may be null.
    SpriteFrame* getSpriteFrame() const { return frame_.get(); }

    /// Changes the texture, keeping the texture rectangle (the whole texture when the sprite
    /// had none).
    virtual void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return frame_ ? frame_->getTexture() : nullptr; }
    /// Shows `rect` (design units) of the current texture, untrimmed and unrotated.
    void setTextureRect(const Rect& rect);
    /// Shows `rect` (design units, the size before rotation) of the current texture, stored
    /// rotated or not, centred in an untrimmed size of `untrimmedSize`.
    void setTextureRect(const Rect& rect, bool rotated, const Size& untrimmedSize);
    /// The frame's rectangle in the texture, in design units.
    Rect getTextureRect() const { return frame_ ? frame_->getRect() : Rect::ZERO; }
    bool isTextureRectRotated() const { return frame_ && frame_->isRotated(); }

    /// Mirrors the picture (and the trimmed quad's place in the untrimmed frame).
    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedY() const { return flippedY_; }

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }

    /// The program state the quad is drawn with; null restores the standard one.
    void setGLProgramState(GLProgramState* state);
    GLProgramState* getGLProgramState() const { return programState_.get(); }

    /// The quad as it is drawn, positions in the sprite's own space (origin bottom left).
    Quad getLocalQuad() const;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, std::uint32_t flags) override;

protected:
    Sprite();
    friend class Create;

private:
    RefPtr<SpriteFrame> frame_;
    RefPtr<GLProgramState> programState_;
    BlendFunc blend_ = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    bool flippedX_ = false;
    bool flippedY_ = false;
};

}  // namespace engine
