/*
 * Collects kerning for every ordered pair of the given characters. The face is opened with
 * HarfBuzz first, and if its GPOS table lists a kerning feature, each pair is shaped and measured.
 * Otherwise the file is opened again with FreeType and its kerning is looked up pair by pair. Both
 * routes fill the same result with amounts divided by the units per em. Only one route runs for a
 * face, so their values are never mixed.
 */
#include "FaceKerning.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ot.h>
#include <hb.h>

#include <memory>
#include <vector>

namespace fonts {

namespace {

// These deleters let unique_ptr release the C handles on every return path.
struct BlobDeleter {
    void operator()(hb_blob_t* blob) const { hb_blob_destroy(blob); }
};
struct HbFaceDeleter {
    void operator()(hb_face_t* face) const { hb_face_destroy(face); }
};
struct HbFontDeleter {
    void operator()(hb_font_t* font) const { hb_font_destroy(font); }
};
struct BufferDeleter {
    void operator()(hb_buffer_t* buffer) const { hb_buffer_destroy(buffer); }
};
struct LibraryDeleter {
    void operator()(FT_Library lib) const { FT_Done_FreeType(lib); }
};
struct FtFaceDeleter {
    void operator()(FT_Face face) const { FT_Done_Face(face); }
};

char standIn(const std::map<char, char>& stands, char c) {
    auto it = stands.find(c);
    return it == stands.end() ? c : it->second;
}

// Whether the GPOS table has a kerning feature at all: a face may carry GPOS for mark
// placement alone, and then its kern table (if any) is where the pairs are.
bool hasGposKerning(hb_face_t* face) {
    if (!hb_ot_layout_has_positioning(face)) {
        return false;
    }
    // Tags are fetched in batches of up to 64, and count is both the room offered and the number
    // received. A table with 70 features takes two calls, with offset going from 64 to 70.
    std::vector<hb_tag_t> tags(64);
    unsigned int offset = 0;
    for (;;) {
        unsigned int count = static_cast<unsigned int>(tags.size());
        const unsigned int total =
            hb_ot_layout_table_get_feature_tags(face, HB_OT_TAG_GPOS, offset, &count, tags.data());
        for (unsigned int i = 0; i < count; ++i) {
            if (tags[i] == HB_TAG('k', 'e', 'r', 'n')) {
                return true;
            }
        }
        offset += count;
        // The test for zero guarantees an end even if a call delivers nothing while offset is
        // still below total.
        if (count == 0 || offset >= total) {
            return false;
        }
    }
}

// Shapes every pair as its own two-letter run with HarfBuzz; the first glyph's advance
// beyond its own is the pair's kerning.
void readGpos(hb_face_t* face, const std::set<char>& chars, const std::map<char, char>& stands,
              FaceKerning::Result& result) {
    std::unique_ptr<hb_font_t, HbFontDeleter> font(hb_font_create(face));
    const unsigned int upem = hb_face_get_upem(face);
    // With the scale equal to the units per em, advances come out in whole design units, free of
    // rounding to a pixel size.
    hb_font_set_scale(font.get(), static_cast<int>(upem), static_cast<int>(upem));
    // Ligatures would merge the pair into one glyph the bitmap font does not have.
    const hb_feature_t features[] = {
        {HB_TAG('k', 'e', 'r', 'n'), 1, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
        {HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
        {HB_TAG('c', 'l', 'i', 'g'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
        {HB_TAG('d', 'l', 'i', 'g'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
        {HB_TAG('c', 'a', 'l', 't'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    };
    std::unique_ptr<hb_buffer_t, BufferDeleter> buffer(hb_buffer_create());
    for (char a : chars) {
        for (char b : chars) {
            const char text[2] = {standIn(stands, a), standIn(stands, b)};
            hb_codepoint_t first = 0;
            hb_codepoint_t second = 0;
            // A character the face does not map has no glyph to measure, so its pairs are left
            // out.
            if (!hb_font_get_nominal_glyph(font.get(), static_cast<unsigned char>(text[0]),
                                           &first) ||
                !hb_font_get_nominal_glyph(font.get(), static_cast<unsigned char>(text[1]),
                                           &second)) {
                continue;
            }
            // The one buffer serves all pairs. Clearing it also resets direction, script and
            // language, so they are set again each time.
            hb_buffer_clear_contents(buffer.get());
            hb_buffer_add_utf8(buffer.get(), text, 2, 0, 2);
            hb_buffer_set_direction(buffer.get(), HB_DIRECTION_LTR);
            hb_buffer_set_script(buffer.get(), HB_SCRIPT_LATIN);
            hb_buffer_set_language(buffer.get(), hb_language_from_string("en", -1));
            hb_shape(font.get(), buffer.get(), features, std::size(features));
            unsigned int count = 0;
            const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer.get(), &count);
            const hb_glyph_position_t* positions =
                hb_buffer_get_glyph_positions(buffer.get(), &count);
            // A substitution left other glyphs than the baked ones: their spacing is not ours.
            if (count != 2 || infos[0].codepoint != first || infos[1].codepoint != second) {
                continue;
            }
            // Kerning shows up as a change in the first glyph's advance: 620 when shaped against
            // 700 alone gives -80, stored as -0.08 at 1000 units per em.
            const hb_position_t amount =
                positions[0].x_advance - hb_font_get_glyph_h_advance(font.get(), first);
            if (amount != 0) {
                result.pairs[{a, b}] = static_cast<float>(amount) / static_cast<float>(upem);
            }
        }
    }
}

void readKernTable(FT_Face face, const std::set<char>& chars, const std::map<char, char>& stands,
                   FaceKerning::Result& result) {
    for (char a : chars) {
        for (char b : chars) {
            const FT_UInt first =
                FT_Get_Char_Index(face, static_cast<unsigned char>(standIn(stands, a)));
            const FT_UInt second =
                FT_Get_Char_Index(face, static_cast<unsigned char>(standIn(stands, b)));
            FT_Vector k{0, 0};
            // Glyph index 0 means that the face lacks the character. Unscaled mode returns design
            // units, so no size has to be set on the face, and zero amounts are dropped as in
            // readGpos.
            if (first != 0 && second != 0 &&
                FT_Get_Kerning(face, first, second, FT_KERNING_UNSCALED, &k) == 0 && k.x != 0) {
                result.pairs[{a, b}] =
                    static_cast<float>(k.x) / static_cast<float>(face->units_per_EM);
            }
        }
    }
}

}  // namespace

FaceKerning::Result FaceKerning::read(const std::string& facePath, const std::set<char>& chars,
                                      const std::map<char, char>& stands) {
    Result result;
    // This call returns null on failure, unlike plain hb_blob_create_from_file, which hands back
    // an empty blob.
    std::unique_ptr<hb_blob_t, BlobDeleter> blob(
        hb_blob_create_from_file_or_fail(facePath.c_str()));
    if (!blob) {
        result.error = "cannot read the face " + facePath;
        return result;
    }
    std::unique_ptr<hb_face_t, HbFaceDeleter> face(hb_face_create(blob.get(), 0));
    // A listed feature settles the source even if no pair then yields an amount; the FreeType
    // route is not tried afterwards.
    if (hasGposKerning(face.get())) {
        result.source = Source::GPOS;
        readGpos(face.get(), chars, stands, result);
        return result;
    }

    FT_Library rawLib = nullptr;
    if (FT_Init_FreeType(&rawLib) != 0) {
        result.error = "cannot start FreeType";
        return result;
    }
    // Declared before ftFace so that it is destroyed after it. FT_Done_FreeType also closes the
    // faces still open, so the opposite order would release the face twice.
    std::unique_ptr<std::remove_pointer_t<FT_Library>, LibraryDeleter> lib(rawLib);
    FT_Face rawFace = nullptr;
    if (FT_New_Face(lib.get(), facePath.c_str(), 0, &rawFace) != 0) {
        result.error = "cannot read the face " + facePath;
        return result;
    }
    std::unique_ptr<std::remove_pointer_t<FT_Face>, FtFaceDeleter> ftFace(rawFace);
    // The units per em are the divisor in readKernTable, so zero has to be ruled out here. A face
    // that fails this test returns with no pairs, source NONE and no error.
    if (FT_HAS_KERNING(ftFace.get()) && ftFace->units_per_EM != 0) {
        result.source = Source::KERN_TABLE;
        readKernTable(ftFace.get(), chars, stands, result);
    }
    return result;
}

}  // namespace fonts
