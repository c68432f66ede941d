/*
 * Parses SVG text with librsvg, draws it onto a cairo surface of the requested size and converts
 * the pixels one by one into an engine image. The handle, context, surface and any GError are C
 * objects released by hand, so every early return has to free what exists at that point.
 */
#include "tools/common/SvgRenderer.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

namespace tools {

namespace {

void setError(std::string* error, std::string message) {
    if (error != nullptr) {
        *error = std::move(message);
    }
}

}  // namespace

engine::Image SvgRenderer::render(const std::string& svg, int width, int height,
                                  const std::string& name, std::string* error) {
    // Checked before anything is allocated, so this return has nothing to release.
    if (width <= 0 || height <= 0 || width > engine::Image::MAX_SIDE ||
        height > engine::Image::MAX_SIDE) {
        setError(error, name + ": bad render size");
        return {};
    }
    GError* gerror = nullptr;
    RsvgHandle* handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &gerror);
    if (handle == nullptr) {
        // The message is copied into a new string here, before the GError that owns it is freed.
        setError(error, name + ": " + (gerror != nullptr ? gerror->message : "invalid SVG"));
        if (gerror != nullptr) {
            g_error_free(gerror);
        }
        return {};
    }
    // A fixed DPI keeps any absolute units in the sources independent of the host.
    rsvg_handle_set_dpi(handle, 96.0);

    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    const RsvgRectangle viewport{0.0, 0.0, static_cast<double>(width), static_cast<double>(height)};
    const gboolean ok = rsvg_handle_render_document(handle, cr, &viewport, &gerror);
    // The context and the handle are released before ok is tested, so both outcomes share this;
    // the surface is still needed for its pixels.
    cairo_destroy(cr);
    g_object_unref(handle);
    if (!ok) {
        setError(error, name + ": " + (gerror != nullptr ? gerror->message : "render failed"));
        if (gerror != nullptr) {
            g_error_free(gerror);
        }
        cairo_surface_destroy(surface);
        return {};
    }
    // Cairo requires a flush before its pixel memory is read directly, as drawing may still be
    // pending.
    cairo_surface_flush(surface);

    // Cairo holds premultiplied native-endian ARGB; the assets carry straight RGBA.
    engine::Image image(width, height);
    const unsigned char* base = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        // Reading whole 32-bit values makes the shifts below independent of byte order. Rows
        // advance by cairo's own stride, which is separate from the image's.
        const auto* row = reinterpret_cast<const std::uint32_t*>(base + y * stride);
        std::uint8_t* out = image.getData() + image.getStride() * static_cast<std::size_t>(y);
        for (int x = 0; x < width; ++x) {
            const std::uint32_t argb = row[x];
            const std::uint32_t a = argb >> 24;
            std::uint32_t r = (argb >> 16) & 0xffu;
            std::uint32_t g = (argb >> 8) & 0xffu;
            std::uint32_t b = argb & 0xffu;
            // Dividing by alpha undoes the premultiplication, and a / 2 rounds to nearest: a = 128
            // and r = 64 give (16320 + 64) / 128 = 128. The cap at 255 matters when a channel
            // exceeds its alpha. Alpha 255 needs no change, and alpha 0 would divide by zero.
            if (a != 0 && a != 255) {
                r = std::min<std::uint32_t>(255, (r * 255 + a / 2) / a);
                g = std::min<std::uint32_t>(255, (g * 255 + a / 2) / a);
                b = std::min<std::uint32_t>(255, (b * 255 + a / 2) / a);
            }
            out[x * 4 + 0] = static_cast<std::uint8_t>(a == 0 ? 0 : r);
            out[x * 4 + 1] = static_cast<std::uint8_t>(a == 0 ? 0 : g);
            out[x * 4 + 2] = static_cast<std::uint8_t>(a == 0 ? 0 : b);
            out[x * 4 + 3] = static_cast<std::uint8_t>(a);
        }
    }
    cairo_surface_destroy(surface);
    return image;
}

}  // namespace tools
