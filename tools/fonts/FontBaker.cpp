/*
 * Turns a scalable face and a set of characters into a page PNG and its text description. bake()
 * walks the characters twice: the first pass only measures outlines to settle the baseline and
 * line height, the second renders them, because a bitmap's vertical offset cannot be known before
 * the baseline is. Both passes get their outlines from loadOutline(), so measured and drawn shapes
 * agree. Rendering yields pen-relative coverage, which is composed into RGBA bitmaps, packed by
 * index and copied to the page. Kerning is read separately in em and rounded to pixels last.
 */
#include "FontBaker.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_OUTLINE_H
#include FT_STROKER_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>

#include "AtlasPacker.h"
#include "FaceKerning.h"

namespace fonts {

namespace {

// Without NO_BITMAP, FreeType may hand back a strike embedded in the face, which loadOutline()
// would reject because it can be neither measured nor stroked as an outline.
constexpr FT_Int32 LOAD_FLAGS = FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP;
// Rim and shadow of the outlined style, in em; both scale with the bucket.
constexpr float RIM_EM = 0.05f;
constexpr float SHADOW_DROP_EM = 0.06f;
constexpr float RIM_ALPHA = 0.85f;
constexpr float SHADOW_ALPHA = 0.45f;
// The compliment's exclamation: the face's "!" widened, stretched, slanted and thickened.
constexpr double BANG_WIDEN = 1.35;
constexpr double BANG_STRETCH = 1.12;
constexpr double BANG_SLANT = 0.18;
constexpr float BANG_BOLDEN_EM = 0.045f;
constexpr int MAX_PAGE = 4096;

struct LibraryDeleter {
    void operator()(FT_Library lib) const { FT_Done_FreeType(lib); }
};
struct FaceDeleter {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};
struct GlyphDeleter {
    void operator()(FT_Glyph glyph) const { FT_Done_Glyph(glyph); }
};
using LibraryPtr = std::unique_ptr<std::remove_pointer_t<FT_Library>, LibraryDeleter>;
using FacePtr = std::unique_ptr<std::remove_pointer_t<FT_Face>, FaceDeleter>;
using GlyphPtr = std::unique_ptr<std::remove_pointer_t<FT_Glyph>, GlyphDeleter>;

// A coverage bitmap with its place relative to the pen (top is up from the baseline).
struct Coverage {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<unsigned char> pixels;

    // Samples outside the bitmap read as zero, so callers may probe a larger canvas or a shifted
    // position without bounds checks. With top = 10, the first row is y = -10, since y grows
    // downwards while top counts upwards.
    unsigned char at(int x, int y) const {  // pen-relative x, baseline-relative y (down)
        int col = x - left;
        int row = y + top;
        if (col < 0 || row < 0 || col >= width || row >= height) {
            return 0;
        }
        return pixels[static_cast<size_t>(row * width + col)];
    }
};

// Works on a copy because the conversion consumes its input, while the caller still needs the
// outline for the stroke. On failure the result is an empty Coverage.
Coverage rasterise(FT_Glyph source) {
    FT_Glyph copy = nullptr;
    Coverage out;
    if (FT_Glyph_Copy(source, &copy) != 0) {
        return out;
    }
    // The last argument tells FreeType to destroy the outline it replaces, so on success `copy` is
    // a new bitmap glyph. The owner is therefore created only after this call; on failure the
    // outline is still ours to release by hand.
    if (FT_Glyph_To_Bitmap(&copy, FT_RENDER_MODE_NORMAL, nullptr, 1) != 0) {
        FT_Done_Glyph(copy);
        return out;
    }
    GlyphPtr owned(copy);
    auto* bitmapGlyph = reinterpret_cast<FT_BitmapGlyph>(copy);
    const FT_Bitmap& bitmap = bitmapGlyph->bitmap;
    out.left = bitmapGlyph->left;
    out.top = bitmapGlyph->top;
    out.width = static_cast<int>(bitmap.width);
    out.height = static_cast<int>(bitmap.rows);
    out.pixels.resize(static_cast<size_t>(out.width * out.height));
    for (int row = 0; row < out.height; ++row) {
        // Rows in the FreeType buffer are `pitch` bytes apart, which may exceed the width. Our own
        // copy is packed tight, as Coverage::at() expects.
        const unsigned char* src = bitmap.buffer + static_cast<long>(row) * bitmap.pitch;
        std::copy(src, src + out.width, out.pixels.begin() + static_cast<long>(row) * out.width);
    }
    return out;
}

// Loads the outline of `c` at the face's current size; the bar becomes the exclamation
// glyph of the compliments. `advance` is in pixels.
GlyphPtr loadOutline(FT_Face face, char c, float emPixels, float& advance, std::string& error) {
    char source = c == '|' ? '!' : c;
    FT_UInt index = FT_Get_Char_Index(face, static_cast<unsigned char>(source));
    // Index 0 is the face's missing-glyph shape. Rejecting it stops the bake instead of shipping a
    // placeholder box.
    if (index == 0) {
        error = std::string("the face has no glyph for '") + source + "'";
        return nullptr;
    }
    if (FT_Load_Glyph(face, index, LOAD_FLAGS) != 0 ||
        face->glyph->format != FT_GLYPH_FORMAT_OUTLINE) {
        error = std::string("cannot load the outline of '") + source + "'";
        return nullptr;
    }
    // FreeType measures in 26.6 fixed point, so 1152 units are 18 pixels.
    advance = static_cast<float>(face->glyph->advance.x) / 64.0f;
    if (c == '|') {
        FT_Outline* outline = &face->glyph->outline;
        FT_BBox before;
        FT_Outline_Get_CBox(outline, &before);
        FT_Matrix matrix;
        // The matrix is 16.16 fixed point. The xy term shifts x by 0.18 of the height, so points
        // above the baseline lean right, and the zero yx term keeps the baseline level.
        matrix.xx = static_cast<FT_Fixed>(BANG_WIDEN * 65536.0);
        matrix.xy = static_cast<FT_Fixed>(BANG_SLANT * 65536.0);
        matrix.yx = 0;
        matrix.yy = static_cast<FT_Fixed>(BANG_STRETCH * 65536.0);
        FT_Outline_Transform(outline, &matrix);
        // Strength in 26.6 units: at 56 pixels per em, 0.045 * 56 * 64 rounds to 161, about 2.5
        // pixels sideways, and 161 / 4 = 40 is about 0.6 pixels vertically.
        auto bolden = static_cast<FT_Pos>(std::lround(BANG_BOLDEN_EM * emPixels * 64.0f));
        // Thicken mostly sideways: the gap between stroke and dot must stay open even at
        // the small button size.
        FT_Outline_EmboldenXY(outline, bolden, bolden / 4);
        FT_BBox after;
        FT_Outline_Get_CBox(outline, &after);
        // Keep the face's left bearing and as much room on the right.
        FT_Pos bearing = std::max<FT_Pos>(before.xMin, 0);
        // Widening, slanting and thickening all move the left edge, so the ink is put back at the
        // original bearing. A negative bearing counts as zero.
        FT_Outline_Translate(outline, bearing - after.xMin, 0);
        // Only the width of `after` is used, so it does not matter that the box was taken before
        // the shift. Ink 640 units wide with a bearing of 64 gives (640 + 128) / 64 = 12 pixels.
        advance = static_cast<float>(after.xMax - after.xMin + 2 * bearing) / 64.0f;
    }
    FT_Glyph glyph = nullptr;
    // The face has one glyph slot that the next load overwrites. This takes an independent copy,
    // including the changes made to the bar above.
    if (FT_Get_Glyph(face->glyph, &glyph) != 0) {
        error = std::string("cannot copy the outline of '") + source + "'";
        return nullptr;
    }
    return GlyphPtr(glyph);
}

// Grows the outline by `radius` pixels before rendering, which gives a smooth rim that thickening
// the finished bitmap could not. The caller's glyph is left untouched.
Coverage strokeAndRasterise(FT_Library lib, FT_Glyph glyph, float radius) {
    FT_Stroker stroker = nullptr;
    Coverage out;
    if (FT_Stroker_New(lib, &stroker) != 0) {
        return out;
    }
    FT_Stroker_Set(stroker, static_cast<FT_Fixed>(std::lround(radius * 64.0f)),
                   FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
    FT_Glyph copy = nullptr;
    if (FT_Glyph_Copy(glyph, &copy) == 0) {
        // The outer border alone, filled, is the glyph grown by the radius.
        if (FT_Glyph_StrokeBorder(&copy, stroker, 0, 1) == 0) {
            out = rasterise(copy);
        }
        FT_Done_Glyph(copy);
    }
    FT_Stroker_Done(stroker);
    return out;
}

// Clamps first, so a rounding overshoot in the blend cannot wrap around. 0.85 becomes 216.75 and
// is stored as 217.
uint8_t toByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// Drops the quotes altogether. The result is written between quotes in the description, where a
// quote inside the name would end the field early.
std::string escapeQuotes(const std::string& s) {
    std::string out;
    for (char c : s) {
        if (c != '"') {
            out += c;
        }
    }
    return out;
}

}  // namespace

FontBaker::FontBaker(Settings settings) : settings_(std::move(settings)) {}

// Returns false every time, so bake() can record the reason and leave in one statement.
bool FontBaker::fail(std::string message) {
    error_ = std::move(message);
    return false;
}

bool FontBaker::bake(const std::string& outDir) {
    // The limit applies to the product: size 128 at scale 4 is exactly 512 and passes. The
    // defaults of Settings fail here because size is 0.
    if (settings_.size <= 0 || settings_.scale <= 0 || settings_.size * settings_.scale > 512) {
        return fail("the size must be between 1 and 512 pixels at its scale");
    }
    // The set removes duplicates and fixes the order, so the output does not depend on how the
    // charset is arranged.
    std::set<char> chars;
    for (char c : settings_.charset) {
        if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) {
            continue;  // line ends of the charset file; the game shows printable ASCII only
        }
        chars.insert(c);
    }
    if (chars.empty()) {
        return fail("the charset is empty");
    }

    FT_Library rawLib = nullptr;
    if (FT_Init_FreeType(&rawLib) != 0) {
        return fail("cannot start FreeType");
    }
    // Declared before the face so that it is destroyed after it. FT_Done_FreeType also discards
    // the faces of its library, and releasing a face afterwards would touch freed memory.
    LibraryPtr lib(rawLib);
    FT_Face rawFace = nullptr;
    if (FT_New_Face(lib.get(), settings_.facePath.c_str(), 0, &rawFace) != 0) {
        return fail("cannot read the face " + settings_.facePath);
    }
    FacePtr face(rawFace);
    if (!FT_IS_SCALABLE(face.get()) || face->units_per_EM == 0) {
        return fail("the face " + settings_.facePath + " is not scalable");
    }

    const int pixels = settings_.size * settings_.scale;
    const float em = static_cast<float>(pixels);
    // Factor from design units to pixels: with 1000 units per em at 56 pixels, an ascender of 800
    // becomes 44.8.
    const float unitsToPixels = em / static_cast<float>(face->units_per_EM);
    // Line metrics from the face's design units, not FreeType's rounded size metrics, so
    // every bucket is an exact multiple before the final rounding.
    const bool outlined = settings_.effects == Effects::OUTLINE;
    const float rim = RIM_EM * em;
    // A whole number of pixels, because the shadow is made by sampling the coverage a few rows
    // higher. At 56 pixels per em, 3.36 becomes 3.
    const int drop = outlined ? static_cast<int>(std::lround(SHADOW_DROP_EM * em)) : 0;

    if (FT_Set_Pixel_Sizes(face.get(), 0, static_cast<FT_UInt>(pixels)) != 0) {
        return fail("cannot size the face");
    }
    // The line box must hold every glyph with its rim and shadow (some faces declare an
    // ascender below their cap height), so each glyph's top is at or below the line top.
    float highest = static_cast<float>(face->ascender) * unitsToPixels;
    // Negative below the baseline, so `lowest` is driven down by min() while `highest` is driven
    // up by max().
    float lowest = static_cast<float>(face->descender) * unitsToPixels;
    for (char c : chars) {
        float advance = 0.0f;
        std::string error;
        GlyphPtr outline = loadOutline(face.get(), c, em, advance, error);
        if (!outline) {
            return fail(error + " (" + settings_.facePath + ")");
        }
        FT_BBox box;
        // The box is in 26.6 units and encloses the outline's control points, so it may be
        // slightly larger than the ink but never smaller.
        FT_Glyph_Get_CBox(outline.get(), FT_GLYPH_BBOX_UNSCALED, &box);
        highest = std::max(highest, static_cast<float>(box.yMax) / 64.0f + (outlined ? rim : 0));
        // The rim grows the glyph both ways, but the shadow only falls, so the drop counts here
        // and not in `highest`.
        lowest = std::min(lowest, static_cast<float>(box.yMin) / 64.0f - (outlined ? rim : 0) -
                                      static_cast<float>(drop));
    }
    // Rounded up so that the tallest glyph still fits: 40.2 pixels above the baseline gives a base
    // of 41.
    const int base = static_cast<int>(std::ceil(highest));
    // The face's own line height holds unless the measured ink needs more room.
    const int lineHeight = std::max(static_cast<int>(std::lround(face->height * unitsToPixels)),
                                    base + static_cast<int>(std::ceil(-lowest)));
    std::vector<Glyph> glyphs;
    for (char c : chars) {
        float advance = 0.0f;
        std::string error;
        GlyphPtr outline = loadOutline(face.get(), c, em, advance, error);
        if (!outline) {
            return fail(error + " (" + settings_.facePath + ")");
        }
        Coverage fill = rasterise(outline.get());
        // For plain glyphs the grown shape is the fill itself, so the canvas arithmetic below
        // serves both styles, with a drop of 0.
        Coverage grown = outlined ? strokeAndRasterise(lib.get(), outline.get(), rim) : fill;

        Glyph glyph;
        glyph.id = c;
        // The outlined style adds one rim width to the advance: 18.3 with a rim of 2.8 becomes 21.
        glyph.advance = static_cast<int>(std::lround(advance + (outlined ? rim : 0.0f)));
        // A character without ink, such as the space, skips the canvas but is still listed,
        // because its advance is needed.
        if (fill.width > 0 && fill.height > 0) {
            // Canvas: the grown glyph and its shadow one drop below.
            int left = std::min(fill.left, grown.left);
            int top = std::max(fill.top, grown.top);
            int right = std::max(fill.left + fill.width, grown.left + grown.width);
            // Rows below the baseline. A grown glyph with top 33 and height 44 reaches 11 rows
            // below, 14 with a drop of 3, so the canvas is 33 + 14 = 47 rows high.
            int bottom = std::max(fill.height - fill.top, grown.height - grown.top + drop);
            int width = right - left;
            int height = top + bottom;
            glyph.bitmap = engine::Image(width, height);
            uint8_t* px = glyph.bitmap.getData();
            for (int row = 0; row < height; ++row) {
                for (int col = 0; col < width; ++col) {
                    int x = left + col;
                    int y = row - top;
                    float a = fill.at(x, y) / 255.0f;
                    float alpha = a;
                    float white = 1.0f;
                    if (outlined) {
                        // Reading `drop` rows higher moves the shadow that far down.
                        float shadow = SHADOW_ALPHA * grown.at(x, y - drop) / 255.0f;
                        float ring = RIM_ALPHA * grown.at(x, y) / 255.0f;
                        // The ring lies over the shadow, so the shadow shows only through what the
                        // ring leaves open. Where both are full, 0.85 + 0.45 * 0.15 = 0.9175.
                        float under = ring + shadow * (1.0f - ring);
                        alpha = a + under * (1.0f - a);
                        // Rim and shadow are black and add no light, so the colour is the fill's
                        // share of the total alpha. This is straight, not premultiplied, colour: a
                        // fill of 0.5 over 0.9175 gives alpha 0.959 and white 0.52. The test
                        // avoids dividing by zero on clear pixels.
                        white = alpha > 0.0f ? a / alpha : 0.0f;
                    }
                    uint8_t* p = px + (static_cast<size_t>(row) * width + col) * 4;
                    p[0] = p[1] = p[2] = toByte(white);
                    p[3] = toByte(alpha);
                }
            }
            glyph.xOffset = left;
            // Distance from the line top: base 41 and canvas top 33 put the bitmap 8 pixels down.
            glyph.yOffset = base - top;
        }
        glyphs.push_back(std::move(glyph));
    }

    // Kerning: the pairs the face's designers set. Digits stay out: counters and scores
    // line up in columns, so their advances must not depend on their neighbours. The bar
    // is drawn from the exclamation mark and spaces like it.
    std::set<char> kerned;
    for (char c : chars) {
        if (c < '0' || c > '9') {
            kerned.insert(c);
        }
    }
    FaceKerning::Result kerning = FaceKerning::read(settings_.facePath, kerned, {{'|', '!'}});
    if (!kerning.error.empty()) {
        return fail(kerning.error);
    }
    const std::map<std::pair<char, char>, float>& kernEm = kerning.pairs;

    std::vector<AtlasPacker::Box> boxes;
    for (const Glyph& glyph : glyphs) {
        // Inkless glyphs are added too, as empty boxes. The copy loop below matches boxes to
        // glyphs by index, so both lists must keep the same length and order.
        boxes.push_back({glyph.bitmap.getWidth(), glyph.bitmap.getHeight(), 0, 0});
    }
    // Room around every glyph so bilinear filtering at any bucket never bleeds a neighbour.
    const int spacing = 1 + settings_.scale;
    int pageWidth = 0;
    int pageHeight = 0;
    if (!AtlasPacker::pack(boxes, spacing, MAX_PAGE, pageWidth, pageHeight)) {
        return fail("the glyphs do not fit on one page");
    }
    // Transparent texels carry the colour of the edge they border, so filtering draws no
    // fringe: white for plain glyphs, black around rims.
    engine::Image page(pageWidth, pageHeight, outlined ? 0x00000000u : 0xffffff00u);
    for (size_t i = 0; i < glyphs.size(); ++i) {
        Glyph& glyph = glyphs[i];
        glyph.x = boxes[i].x;
        glyph.y = boxes[i].y;
        for (int row = 0; row < glyph.bitmap.getHeight(); ++row) {
            for (int col = 0; col < glyph.bitmap.getWidth(); ++col) {
                uint32_t p = glyph.bitmap.getPixel(col, row);
                // Pixels are 0xRRGGBBAA, so the low byte is alpha. Clear pixels are skipped, which
                // leaves the page's background colour in place.
                if ((p & 0xffu) != 0) {
                    page.setPixel(glyph.x + col, glyph.y + row, p);
                }
            }
        }
    }

    std::ostringstream fnt;
    const std::string pageFile = settings_.name + ".png";
    fnt << "info face=\"" << escapeQuotes(face->family_name ? face->family_name : "")
        << "\" size=" << pixels << " bold=0 italic=0 charset=\"\" unicode=1 stretchH=100"
        << " smooth=1 aa=1 padding=0,0,0,0 spacing=" << spacing << ',' << spacing
        << " outline=" << (outlined ? static_cast<int>(std::lround(rim)) : 0) << '\n';
    fnt << "common lineHeight=" << lineHeight << " base=" << base << " scaleW=" << pageWidth
        << " scaleH=" << pageHeight << " pages=1 packed=0 alphaChnl=0 redChnl=0 greenChnl=0"
        << " blueChnl=0\n";
    fnt << "page id=0 file=\"" << pageFile << "\"\n";
    fnt << "chars count=" << glyphs.size() << '\n';
    for (const Glyph& glyph : glyphs) {
        fnt << "char id=" << static_cast<int>(glyph.id) << " x=" << glyph.x << " y=" << glyph.y
            << " width=" << glyph.bitmap.getWidth() << " height=" << glyph.bitmap.getHeight()
            << " xoffset=" << glyph.xOffset << " yoffset=" << glyph.yOffset
            << " xadvance=" << glyph.advance << " page=0 chnl=15\n";
    }
    // Collected before writing because the count line comes first and must not include pairs that
    // round to zero. A pair of -0.012 em vanishes at 28 pixels (-0.34) but becomes -1 at 56
    // (-0.67).
    std::vector<std::pair<std::pair<char, char>, int>> kernings;
    for (const auto& [pair, amount] : kernEm) {
        int pixelsAmount = static_cast<int>(std::lround(amount * em));
        if (pixelsAmount != 0) {
            kernings.emplace_back(pair, pixelsAmount);
        }
    }
    fnt << "kernings count=" << kernings.size() << '\n';
    for (const auto& [pair, amount] : kernings) {
        fnt << "kerning first=" << static_cast<int>(pair.first)
            << " second=" << static_cast<int>(pair.second) << " amount=" << amount << '\n';
    }

    // Encoding comes before any file is opened, so all failures up to here leave the output folder
    // untouched.
    std::string png = page.encodePng();
    if (png.empty()) {
        return fail("cannot encode the page: " + page.getError());
    }
    const std::string fntPath = outDir + "/" + settings_.name + ".fnt";
    const std::string pngPath = outDir + "/" + pageFile;
    // The page goes first, so a failure to write it returns before the description that refers to
    // it is opened.
    for (const auto& [path, bytes] : {std::pair{pngPath, png}, std::pair{fntPath, fnt.str()}}) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Also catches a file that could not be opened, since the stream is already in a failed
        // state then.
        if (!out) {
            return fail("cannot write " + path);
        }
    }
    return true;
}

}  // namespace fonts
