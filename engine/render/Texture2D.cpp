/*
 * Makes textures from pixels, from image files or as blank render targets, and creates their GL
 * objects late, when something asks for them. Creation settles the size and where the pixels will
 * come from; `prepareGLTexture` then finds or decodes them, uploads, and returns the same name on
 * later calls. Pixels decoded ahead of time can be handed over to spare that step its file read.
 * GL names count only together with the context generation they were made in: once that changes
 * they are forgotten, not deleted, and the next use uploads again.
 */
#include "engine/render/Texture2D.h"

#include <zlib.h>

#include <algorithm>
#include <fstream>
#include <vector>

#include "engine/base/Create.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/render/GLContext.h"
#include "engine/render/TextureContainer.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {

// Goes up with each name generated and is not lowered on deletion, so the difference between two
// readings is the number of uploads in between.
std::uint64_t glTexturesMade = 0;  // GL thread only

// Never throws: an I/O error while reading is a texture that did not load.
bool readWholeFile(const std::string& path, std::string& out) {
    FileUtils::Read read = FileUtils::getInstance()->readFile(path);
    out = std::move(read.data);
    return read.status.ok();
}

// Signature and the IHDR chunk up to the height: all a PNG's size needs.
constexpr size_t PNG_HEADER_BYTES = 24;

// A file shorter than `count` still succeeds, with `out` cut to what was read: hitting the end
// sets the stream's fail bit but not its bad bit. Whoever parses the bytes must check the length,
// as `Image::readPngSize` does.
bool readFileStart(const std::string& path, size_t count, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    out.assign(count, '\0');
    in.read(out.data(), static_cast<std::streamsize>(count));
    out.resize(static_cast<size_t>(in.gcount()));
    return !in.bad();
}

bool hasSuffix(const std::string& s, const char* suffix) {
    const std::string_view tail(suffix);
    // The size test must come first, since the subtraction would wrap around for a string shorter
    // than the suffix.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// How much of a container's pixel stream is inflated when it is loaded. A wrong key turns
// the stream into noise, which zlib refuses within its first bytes; inflating this much
// proves the key without decoding the whole image (the headless game never needs pixels).
constexpr size_t PROBE_BYTES = 16 * 1024;

// Checks that a container opens with the current key: deciphers the payload and inflates
// the beginning of the pixel stream. The full decode (and its CRC check) happens on upload.
bool probeContainer(std::string_view data, const TextureContainer::Header& header,
                    std::string& error) {
    // Needs a header already read from the same data, because `substr` throws when the start lies
    // past the end; a payload length that is too long is merely cut. The bytes are copied because
    // deciphering works in place.
    std::string_view payload = data.substr(TextureContainer::HEADER_SIZE, header.payloadLength);
    std::vector<uint8_t> stream(payload.begin(), payload.end());
    if (header.isEncrypted()) {
        // The cipher takes whole 32-bit words, so one to three bytes left over at the end stay as
        // they are.
        const size_t count = stream.size() / 4;
        std::vector<uint32_t> words(count);
        for (size_t i = 0; i < count; ++i) {
            // Words are assembled lowest byte first by hand, so 01 02 00 00 gives 0x201 on any
            // machine. The loop after deciphering must take them apart in the same order.
            words[i] = uint32_t{stream[i * 4]} | (uint32_t{stream[i * 4 + 1]} << 8) |
                       (uint32_t{stream[i * 4 + 2]} << 16) | (uint32_t{stream[i * 4 + 3]} << 24);
        }
        uint32_t key[4];
        for (int i = 0; i < 4; ++i) {
            key[i] = TextureContainer::getKeyPart(i);
        }
        TextureContainer::decipher(words.data(), words.size(), key);
        for (size_t i = 0; i < count; ++i) {
            for (size_t b = 0; b < 4; ++b) {
                stream[i * 4 + b] = static_cast<uint8_t>(words[i] >> (8 * b));
            }
        }
    }
    // The header's length may exceed what the payload really holds, and zlib must not read past
    // the copy.
    const size_t compressed = std::min<size_t>(header.compressedLength, stream.size());
    const size_t pixelBytes = size_t{header.width} * header.height * 4;
    // A 32 × 32 image has 4096 bytes and is inflated whole; 64 × 64 is exactly `PROBE_BYTES`, and
    // larger images are probed only at their start.
    std::vector<uint8_t> out(std::min(PROBE_BYTES, pixelBytes));

    z_stream zs{};
    if (inflateInit(&zs) != Z_OK) {
        error = "cannot start zlib";
        return false;
    }
    zs.next_in = stream.data();
    zs.avail_in = static_cast<uInt>(compressed);
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    const int status = inflate(&zs, Z_SYNC_FLUSH);
    const size_t produced = out.size() - zs.avail_out;
    inflateEnd(&zs);
    // The status alone proves little, because a stream cut short can also return `Z_OK` after
    // using up its input. Only a completely filled output buffer shows that the data was good this
    // far; a stream that ends early fails as well.
    const bool ok = (status == Z_OK || status == Z_STREAM_END || status == Z_BUF_ERROR) &&
                    produced == out.size();
    if (!ok) {
        error = header.isEncrypted() ? "cannot be opened (wrong texture key or damaged data)"
                                     : "damaged data";
    }
    return ok;
}

}  // namespace

// With no path to read again, the pixels go into `image_`, which the upload does not release, so a
// new context can be served from it.
Texture2D* Texture2D::createWithImage(Image image) {
    if (image.isEmpty()) {
        engine::log("Texture2D: cannot make a texture of an empty image");
        return nullptr;
    }
    return Create::object<Texture2D>([&image](Texture2D* texture) {
        texture->pixelsWide_ = image.getWidth();
        texture->pixelsHigh_ = image.getHeight();
        texture->image_ = std::make_unique<Image>(std::move(image));
        texture->decoded_ = true;
        return true;
    });
}

Texture2D* Texture2D::createWithFile(const std::string& fullPath) {
    std::string data;
    // An empty path is refused because an empty `path_` means "not from a file" to
    // `needsDecoding`.
    if (fullPath.empty() || !readFileStart(fullPath, PNG_HEADER_BYTES, data)) {
        engine::log("Texture2D: cannot read '%s'", fullPath.c_str());
        return nullptr;
    }
    // A PNG is sized from its first bytes; a container is read whole, to check the key.
    // Anything else is refused on its first bytes: a sheet may name any file as its texture,
    // and reading an endless one (a device) whole would never return.
    if (TextureContainer::looksLikeContainer(data) && !readWholeFile(fullPath, data)) {
        engine::log("Texture2D: cannot read '%s'", fullPath.c_str());
        return nullptr;
    }
    int w = 0;
    int h = 0;
    if (Image::isPng(data)) {
        if (!Image::readPngSize(data, w, h)) {
            engine::log("Texture2D: '%s' has a damaged PNG header", fullPath.c_str());
            return nullptr;
        }
    } else if (TextureContainer::looksLikeContainer(data)) {
        TextureContainer::Header header;
        std::string error;
        // The order matters: the probe relies on the header that `readHeader` fills in. Both write
        // to `error`, so one log line serves whichever failed.
        if (!TextureContainer::readHeader(data, header, &error) ||
            !probeContainer(data, header, error)) {
            engine::log("Texture2D: '%s' %s", fullPath.c_str(), error.c_str());
            return nullptr;
        }
        w = static_cast<int>(header.width);
        h = static_cast<int>(header.height);
    } else {
        // The suffix has no say in whether a file is accepted; it only adds a hint to the message
        // when the name promised a known format.
        engine::log("Texture2D: '%s' is neither a PNG nor a texture container%s", fullPath.c_str(),
                    hasSuffix(fullPath, ".png") || hasSuffix(fullPath, ".pvr.ccz")
                        ? " (damaged file)"
                        : "");
        return nullptr;
    }
    return Create::object<Texture2D>([&](Texture2D* texture) {
        texture->pixelsWide_ = w;
        texture->pixelsHigh_ = h;
        // Only the path is kept, not the bytes. The upload reads the file again and compares its
        // size with the one stored here.
        texture->path_ = fullPath;
        return true;
    });
}

// Unlike in `createWithImage`, the pixels are dropped after the upload, since the path allows them
// to be decoded again. The file is not opened here, so it must hold an image of the same size for
// that to work.
Texture2D* Texture2D::createWithDecodedFile(const std::string& fullPath, Image pixels) {
    if (pixels.isEmpty()) {
        engine::log("Texture2D: cannot make a texture of an empty image");
        return nullptr;
    }
    return Create::object<Texture2D>([&](Texture2D* texture) {
        texture->pixelsWide_ = pixels.getWidth();
        texture->pixelsHigh_ = pixels.getHeight();
        texture->path_ = fullPath;
        texture->decodedPixels_ = std::make_unique<Image>(std::move(pixels));
        texture->decoded_ = true;
        return true;
    });
}

Texture2D* Texture2D::createRenderTarget(int pixelsWide, int pixelsHigh) {
    // This limit needs no context; the GPU's own, possibly smaller one is tested in
    // `prepareGLTexture`.
    if (pixelsWide <= 0 || pixelsHigh <= 0 || pixelsWide > Image::MAX_SIDE ||
        pixelsHigh > Image::MAX_SIDE) {
        engine::log("Texture2D: bad render target size %dx%d", pixelsWide, pixelsHigh);
        return nullptr;
    }
    return Create::object<Texture2D>([&](Texture2D* texture) {
        texture->pixelsWide_ = pixelsWide;
        texture->pixelsHigh_ = pixelsHigh;
        texture->renderTarget_ = true;
        return true;
    });
}

Texture2D::~Texture2D() {
    deleteGLObjects();
}

Texture2D::Texture2D() {
    const float scale = Director::getInstance()->getContentScaleFactor();
    // A scale factor of zero, below zero or NaN fails the comparison and falls back to 1.
    contentScale_ = scale > 0.0f ? scale : 1.0f;
}

// Makes no GL call, so it works without a context; the flag has the next `prepareGLTexture` send
// the values.
void Texture2D::setTexParameters(const TexParams& params) {
    params_ = params;
    paramsDirty_ = true;
}

void Texture2D::setAntiAliasTexParameters() {
    setTexParameters({GL_LINEAR, GL_LINEAR, params_.wrapS, params_.wrapT});
}

void Texture2D::setAliasTexParameters() {
    setTexParameters({GL_NEAREST, GL_NEAREST, params_.wrapS, params_.wrapT});
}

// A non-zero name is not enough: after a context change it stays in place until the next prepare,
// though it means nothing in the new context.
bool Texture2D::isUploaded() const {
    return name_ != 0 && generation_ == GLContext::generation();
}

// Uses none of the texture's members and makes no GL call. The reason goes to `error` without the
// path, so the caller can word its own message. Whatever is not a PNG goes to the container
// decoder, which has to refuse what it cannot read.
bool Texture2D::decodeFile(const std::string& fullPath, Image& out, std::string& error) {
    std::string data;
    if (!readWholeFile(fullPath, data)) {
        error = "cannot be read";
        return false;
    }
    if (Image::isPng(data)) {
        if (!out.initWithPngData(data)) {
            error = out.getError();
            return false;
        }
        return true;
    }
    TextureContainer::Decoded decoded = TextureContainer::decode(data);
    if (!decoded.ok()) {
        error = decoded.error;
        return false;
    }
    if (!out.initWithRawData(static_cast<int>(decoded.width), static_cast<int>(decoded.height),
                             std::move(decoded.rgba))) {
        error = out.getError();
        return false;
    }
    return true;
}

bool Texture2D::decodePixels(Image& out) {
    std::string error;
    if (!decodeFile(path_, out, error)) {
        engine::log("Texture2D: '%s': %s", path_.c_str(), error.c_str());
        return false;
    }
    // The upload reads `pixelsWide_` × `pixelsHigh_` × 4 bytes, so a smaller image would be read
    // past its end.
    if (out.getWidth() != pixelsWide_ || out.getHeight() != pixelsHigh_) {
        // The file changed under us; keep the size everything was laid out with.
        engine::log("Texture2D: '%s' changed size since it was loaded", path_.c_str());
        return false;
    }
    return true;
}

// Tells whether an upload would have to read the file. It turns true again after a context change,
// because the upload has released the decoded pixels and the old name no longer counts.
bool Texture2D::needsDecoding() const {
    return !path_.empty() && !renderTarget_ && !failed_ && !decodedPixels_ && !isUploaded();
}

bool Texture2D::takeDecodedPixels(Image pixels) {
    // The state is asked again at hand-over, as the texture may have been uploaded or have failed
    // since the decode began. Refused pixels are simply freed with the parameter.
    if (!needsDecoding() || pixels.getWidth() != pixelsWide_ || pixels.getHeight() != pixelsHigh_) {
        return false;
    }
    decodedPixels_ = std::make_unique<Image>(std::move(pixels));
    decoded_ = true;
    return true;
}

// Acts on whatever is bound to the active unit, so the caller must bind this texture first.
void Texture2D::applyTexParameters() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(params_.minFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(params_.magFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(params_.wrapS));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(params_.wrapT));
    paramsDirty_ = false;
}

// Steps run in a fixed order: a stale name is dropped before the reuse test, which would otherwise
// return it, and dropping it also clears `failed_` for the new context. Whenever it uploads or
// sends parameters, the texture stays bound on the active unit, which a caller tracking bindings
// must allow for.
GLuint Texture2D::prepareGLTexture() {
    if (!GLContext::isCurrent()) {
        return 0;
    }
    if (name_ != 0 && generation_ != GLContext::generation()) {
        forgetGLObjects();
    }
    if (name_ != 0) {
        if (paramsDirty_) {
            glBindTexture(GL_TEXTURE_2D, name_);
            applyTexParameters();
        }
        return name_;
    }
    if (failed_) {
        return 0;
    }

    // Asked before decoding, so an image the GPU cannot take costs no decode. With a limit of
    // 4096, a 5000 × 100 texture is refused; if the query leaves 0, the test is skipped.
    GLint maxSide = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
    if (maxSide > 0 && (pixelsWide_ > maxSide || pixelsHigh_ > maxSide)) {
        engine::log("Texture2D: %dx%d '%s' is larger than this GPU's %d a side", pixelsWide_,
                    pixelsHigh_, path_.c_str(), maxSide);
        failed_ = true;
        return 0;
    }

    // Declared out here because `pixels` may point into it until `glTexImage2D` has copied the
    // data. A kept image comes first, then pixels handed over, then the file.
    Image decoded;
    const Image* pixels = image_ ? image_.get() : decodedPixels_.get();
    if (!renderTarget_ && !pixels) {
        if (!decodePixels(decoded)) {
            failed_ = true;  // logged; do not retry every frame
            return 0;
        }
        decoded_ = true;
        pixels = &decoded;
    }

    generation_ = GLContext::generation();
    glGenTextures(1, &name_);
    ++glTexturesMade;
    glBindTexture(GL_TEXTURE_2D, name_);
    // Rows are packed (width × 4 bytes), so any width uploads without padding.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // For a render target the pointer is null: storage is allocated, but its contents are
    // undefined until something is cleared or drawn.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, pixelsWide_, pixelsHigh_, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels ? pixels->getData() : nullptr);
    // A new GL texture starts with a mipmapped minifying filter, and only level 0 was uploaded, so
    // the parameters must be sent for every new name, changed or not.
    applyTexParameters();
    decodedPixels_.reset();  // the driver has them now; a lost context reads the file again
    return name_;
}

GLuint Texture2D::prepareFramebuffer() {
    if (!renderTarget_) {
        return 0;
    }
    // Must come before the test of `framebuffer_`, because this call clears a framebuffer name
    // left from an older context.
    const GLuint texture = prepareGLTexture();
    if (texture == 0) {
        return 0;
    }
    if (framebuffer_ != 0) {
        return framebuffer_;
    }
    // The current binding is saved, and restored before the status is judged, so drawing already
    // under way in another target goes on there whether this succeeds or fails.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        engine::log("Texture2D: render target %dx%d is incomplete (0x%x)", pixelsWide_, pixelsHigh_,
                    status);
        glDeleteFramebuffers(1, &framebuffer_);
        framebuffer_ = 0;
        failed_ = true;
        return 0;
    }
    return framebuffer_;
}

std::uint64_t Texture2D::getGLTexturesMade() {
    return glTexturesMade;
}

// Only resets the fields, for names already deleted or belonging to a lost context. The parameters
// count as unsent because the next name starts with GL's defaults.
void Texture2D::forgetGLObjects() {
    name_ = 0;
    framebuffer_ = 0;
    failed_ = false;
    paramsDirty_ = true;
}

void Texture2D::deleteGLObjects() {
    // In a newer context the same number may belong to some other object, so names are deleted
    // only in the generation that made them and while a context is current.
    if ((name_ != 0 || framebuffer_ != 0) && generation_ == GLContext::generation() &&
        GLContext::isCurrent()) {
        if (framebuffer_ != 0) {
            glDeleteFramebuffers(1, &framebuffer_);
        }
        if (name_ != 0) {
            glDeleteTextures(1, &name_);
            GLContext::noteObjectDeleted();  // its name may come back for another texture
        }
    }
    forgetGLObjects();
}

}  // namespace engine
