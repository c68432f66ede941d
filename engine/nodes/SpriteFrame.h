#pragma once

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/render/Texture2D.h"

namespace engine {

/// One picture inside a texture: where it sits, whether it is stored rotated, how it was
/// trimmed.
///
/// The rectangle is in texture pixels from the texture's top left; its size is the trimmed
/// picture's before rotation, so a rotated frame covers height × width pixels of the
/// texture, turned 90° clockwise. The offset is the centre of the trimmed picture minus the
/// centre of the untrimmed one (y up); the original size is the untrimmed size. Each value
/// also exists in design units (pixels / the content scale factor when the frame was made).
class SpriteFrame : public Ref {
public:
    /// A whole, unrotated, untrimmed picture: `rectInPixels` of `texture`.
    static SpriteFrame* create(Texture2D* texture, const Rect& rectInPixels);
    static SpriteFrame* create(Texture2D* texture, const Rect& rectInPixels, bool rotated,
                               const Vec2& offsetInPixels, const Size& originalSizeInPixels);

    Texture2D* getTexture() const { return texture_.get(); }
    void setTexture(Texture2D* texture) { texture_ = texture; }

    const Rect& getRectInPixels() const { return rectInPixels_; }
    bool isRotated() const { return rotated_; }
    const Vec2& getOffsetInPixels() const { return offsetInPixels_; }
    const Size& getOriginalSizeInPixels() const { return originalSizeInPixels_; }

    /// The same, in design units.
    const Rect& getRect() const { return rect_; }
    const Vec2& getOffset() const { return offset_; }
    const Size& getOriginalSize() const { return originalSize_; }

    SpriteFrame* clone() const;

protected:
    SpriteFrame() = default;
    friend class Create;
    bool initWithTexture(Texture2D* texture, const Rect& rectInPixels, bool rotated,
                         const Vec2& offsetInPixels, const Size& originalSizeInPixels);

private:
    RefPtr<Texture2D> texture_;
    Rect rectInPixels_;
    bool rotated_ = false;
    Vec2 offsetInPixels_;
    Size originalSizeInPixels_;
    Rect rect_;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace engine
