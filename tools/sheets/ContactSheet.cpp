/*
 * Lays entries out in a grid of fixed columns, row by row, and writes the result as one PNG. Each
 * cell gets a checkerboard, then the picture converted to cairo's pixel layout, then two lines of
 * text below it. The whole sheet is drawn in memory first, so the target path is touched only at
 * the end. Cairo objects are released by hand, each after its last use.
 */
#include "tools/sheets/ContactSheet.h"

#include <cairo.h>

#include <algorithm>
#include <filesystem>

namespace sheets {

namespace {

constexpr int CELL = 200;
constexpr int LABEL = 34;
constexpr int COLUMNS = 10;
constexpr int HEADER = 40;

// A cairo surface holding `image` premultiplied, as cairo wants it.
cairo_surface_t* surfaceOf(const engine::Image& image) {
    cairo_surface_t* s =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.getWidth(), image.getHeight());
    unsigned char* base = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    for (int y = 0; y < image.getHeight(); ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(base + y * stride);
        const std::uint8_t* in = image.getData() + image.getStride() * static_cast<std::size_t>(y);
        for (int x = 0; x < image.getWidth(); ++x) {
            // Cairo expects each colour already multiplied by alpha and never larger than it. With
            // alpha 128 a red of 200 becomes 200 * 128 / 255 = 100, rounded down.
            const std::uint32_t a = in[x * 4 + 3];
            const std::uint32_t r = in[x * 4 + 0] * a / 255;
            const std::uint32_t g = in[x * 4 + 1] * a / 255;
            const std::uint32_t b = in[x * 4 + 2] * a / 255;
            row[x] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    // The pixels were written behind cairo's back; this call makes it drop anything it had cached
    // about them.
    cairo_surface_mark_dirty(s);
    return s;
}

}  // namespace

bool ContactSheet::write(const std::vector<Entry>& entries, const std::string& title,
                         const std::string& path, std::string* error) {
    // Rounds up to whole rows: 23 entries give (23 + 9) / 10 = 3. With no entries the sheet is
    // just the header strip.
    const int rows = (static_cast<int>(entries.size()) + COLUMNS - 1) / COLUMNS;
    const int width = COLUMNS * CELL;
    const int height = HEADER + rows * (CELL + LABEL);
    cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(sheet);
    cairo_set_source_rgb(cr, 0.16, 0.16, 0.18);
    cairo_paint(cr);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, 20);
    cairo_set_source_rgb(cr, 0.91, 0.75, 0.36);
    cairo_move_to(cr, 10, 28);
    cairo_show_text(cr, title.c_str());

    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Entry 13 lands in column 3 of row 1, so cx = 600 and cy = 40 + 234 = 274.
        const int cx = static_cast<int>(i % COLUMNS) * CELL;
        const int cy = HEADER + static_cast<int>(i / COLUMNS) * (CELL + LABEL);
        // Checkerboard, so transparency and white art both show.
        for (int ty = 0; ty < CELL - 8; ty += 12) {
            for (int tx = 0; tx < CELL - 8; tx += 12) {
                const bool dark = ((tx + ty) / 12) % 2 == 0;
                cairo_set_source_rgb(cr, dark ? 0.42 : 0.55, dark ? 0.42 : 0.55,
                                     dark ? 0.44 : 0.57);
                // The min trims the last square to the board's edge. At present 192 divides evenly
                // into 16 squares of 12, so it matters only when CELL changes.
                cairo_rectangle(cr, cx + 4 + tx, cy + 4 + ty, std::min(12, CELL - 8 - tx),
                                std::min(12, CELL - 8 - ty));
                cairo_fill(cr);
            }
        }
        const engine::Image* image = entries[i].image;
        // An entry without a picture still keeps its cell and its labels, so a gap is visible by
        // name.
        if (image != nullptr && !image->isEmpty()) {
            cairo_surface_t* art = surfaceOf(*image);
            // Large art shrinks to 188 pixels on its longer side, while small art keeps its size:
            // 376 × 100 gets a factor of 0.5, 50 × 50 stays at 1.
            const double fit = std::min(1.0, std::min((CELL - 12.0) / image->getWidth(),
                                                      (CELL - 12.0) / image->getHeight()));
            const double dw = image->getWidth() * fit;
            const double dh = image->getHeight() * fit;
            cairo_save(cr);
            // The shift comes before the scaling, so the centring offset is counted in sheet
            // pixels and not in shrunken ones.
            cairo_translate(cr, cx + (CELL - dw) / 2, cy + (CELL - dh) / 2);
            cairo_scale(cr, fit, fit);
            cairo_set_source_surface(cr, art, 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
            cairo_paint(cr);
            // Undoes the shift and scale, without which the labels and later cells would be drawn
            // in the wrong place; it also drops the context's hold on the art surface.
            cairo_restore(cr);
            cairo_surface_destroy(art);
        }
        cairo_set_source_rgb(cr, 0.95, 0.95, 0.95);
        cairo_set_font_size(cr, 10);
        cairo_move_to(cr, cx + 4, cy + CELL + 10);
        cairo_show_text(cr, entries[i].name.c_str());
        cairo_set_source_rgb(cr, 0.7, 0.7, 0.7);
        cairo_move_to(cr, cx + 4, cy + CELL + 24);
        cairo_show_text(cr, entries[i].detail.c_str());
    }
    cairo_destroy(cr);
    std::error_code ec;
    // The error code is not examined: if the folder could not be made, writing the PNG fails and
    // reports it. A bare file name has an empty parent and goes to the working directory.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    const cairo_status_t status = cairo_surface_write_to_png(sheet, path.c_str());
    // Released before the status is tested, so both outcomes free the sheet.
    cairo_surface_destroy(sheet);
    if (status != CAIRO_STATUS_SUCCESS) {
        if (error != nullptr) {
            *error = path + ": " + cairo_status_to_string(status);
        }
        return false;
    }
    return true;
}

}  // namespace sheets
