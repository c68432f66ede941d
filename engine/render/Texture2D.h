#pragma once

#include <GLES2/gl2.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/Ref.h"
#include "engine/math/Size.h"
#include "engine/render/Image.h"

namespace engine {

/// A texture: its pixel size is known from the start, its pixels only once something draws it.
///
/// A texture from a file reads nothing but the file's header when it is made; the GL
/// renderer decodes and uploads the pixels the first time it binds the texture, and then
/// drops the decoded copy. So the headless game never decodes an image, yet every size is
/// what it is on screen. A texture made from an `Image` keeps that image (it cannot be read
/// again after a context loss); a render target has no pixels until something is drawn in.
class Texture2D : public Ref {
public:
    struct TexParams {
        GLenum minFilter = GL_LINEAR;
        GLenum magFilter = GL_LINEAR;
        GLenum wrapS = GL_CLAMP_TO_EDGE;
        GLenum wrapT = GL_CLAMP_TO_EDGE;
        bool operator==(const TexParams&) const = default;
    };

    /// A texture of an in-memory image; null when the image is empty.
    static Texture2D* createWithImage(Image image);
    /// A texture of a PNG or `.pvr.ccz` file at `fullPath` (no search-path lookup), checked
    /// and sized from its header. Null, with a log line, when the file is missing, is
    /// neither format, has a damaged header, or is a container the current texture key
    /// does not open.
    static Texture2D* createWithFile(const std::string& fullPath);
    /// A texture of the file at `fullPath` whose pixels were decoded already (off the main
    /// thread, see `TextureLoader`): they are uploaded on first use and dropped then, like a
    /// file texture's; after a context loss the file is read again. Null for empty pixels.
    static Texture2D* createWithDecodedFile(const std::string& fullPath, Image pixels);
    /// An empty texture to render into (see `RenderTexture`); null for a non-positive size.
    static Texture2D* createRenderTarget(int pixelsWide, int pixelsHigh);

    /// Reads and decodes a PNG or `.pvr.ccz` file whole (a container is deciphered with the
    /// current key and its CRC checked). Touches nothing but the file and `out`, so any
    /// thread may call it. False with the reason in `error` when the pixels cannot be had.
    static bool decodeFile(const std::string& fullPath, Image& out, std::string& error);

    int getPixelsWide() const { return pixelsWide_; }
    int getPixelsHigh() const { return pixelsHigh_; }
    Size getContentSizeInPixels() const {
        return {static_cast<float>(pixelsWide_), static_cast<float>(pixelsHigh_)};
    }
    /// The size in design units: pixels divided by the director's content scale factor as
    /// it was when the texture was made (like sprite frames, whose rectangles it must match).
    Size getContentSize() const { return getContentSizeInPixels() / contentScale_; }

    void setTexParameters(const TexParams& params);
    const TexParams& getTexParameters() const { return params_; }
    /// Linear filtering (smooth when scaled).
    void setAntiAliasTexParameters();
    /// Nearest-pixel filtering (crisp pixel art, exact pixel tests).
    void setAliasTexParameters();

    /// The file it was made from ("" for images and render targets).
    const std::string& getPath() const { return path_; }
    bool isRenderTarget() const { return renderTarget_; }
    /// Whether the pixels were ever decoded from the file (never, on the null backend).
    bool isDecoded() const { return decoded_; }
    /// Whether the GL renderer holds a live texture for it.
    bool isUploaded() const;
    /// Its live GL texture when using it needs no GL call first (uploaded, parameters
    /// applied), else 0: then `prepareGLTexture` must run, and binds on the active unit.
    GLuint getReadyName() const { return isUploaded() && !paramsDirty_ ? name_ : 0; }
    /// A file texture that has neither pixels waiting for their upload nor a live GL texture:
    /// its first use would decode the file.
    bool needsDecoding() const;
    /// Gives a file texture the pixels decoded elsewhere from its file, to upload instead of
    /// decoding; refused (false) when the texture does not need them or the size differs.
    bool takeDecodedPixels(Image pixels);

    // --- GL renderer side --------------------------------------------------------------

    /// The GL texture name, decoding and uploading first when needed; 0 when the pixels
    /// cannot be had (logged once). Needs a current context.
    GLuint prepareGLTexture();
    /// The frame buffer object of a render target, made on first use; 0 on failure.
    GLuint prepareFramebuffer();
    /// Forgets the GL objects (their context is gone); the next bind uploads again.
    void forgetGLObjects();
    /// GL textures made so far in this process, by every texture (uploads and render
    /// targets). The driver keeps a copy of each: a frame that makes none leaves its memory
    /// where it was.
    static std::uint64_t getGLTexturesMade();

    ~Texture2D() override;

protected:
    Texture2D();
    friend class Create;

private:
    bool decodePixels(Image& out);
    void applyTexParameters();
    void deleteGLObjects();

    int pixelsWide_ = 0;
    int pixelsHigh_ = 0;
    float contentScale_ = 1.0f;
    std::string path_;
    std::unique_ptr<Image> image_;          // kept for image-made textures only
    std::unique_ptr<Image> decodedPixels_;  // a file's pixels decoded ahead, until uploaded
    bool renderTarget_ = false;
    bool decoded_ = false;
    bool failed_ = false;
    bool paramsDirty_ = true;
    TexParams params_;
    GLuint name_ = 0;
    GLuint framebuffer_ = 0;
    uint32_t generation_ = 0;
};

}  // namespace engine
