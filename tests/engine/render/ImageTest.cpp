/*
 * Tests how Image reads and writes PNG data, takes raw pixels, flips rows and refuses impossible
 * sizes. Round trips encode a gradient, decode it and compare whole images, while libpng's own
 * writer supplies grey, RGB and paletted files. Damaged inputs are made by editing a good PNG at
 * the fixed offsets of its signature and header, and a failed load must leave the image empty with
 * an error text.
 */
#include "engine/render/Image.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <png.h>
#include <zlib.h>

#include <ostream>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

using engine::Image;

namespace {

// Each channel follows its own formula, so swapped channels, rows or columns change the result.
// Pixel (3, 2), for example, has red 111, green 106, blue 5 and alpha 23, which is 0x6f6a0517. The
// low, varying alpha also shows up any loss of colour in translucent pixels.
Image makeGradient(int w, int h) {
    Image img(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const auto r = static_cast<uint32_t>((x * 37) & 0xff);
            const auto g = static_cast<uint32_t>((y * 53) & 0xff);
            const auto b = static_cast<uint32_t>((x + y) & 0xff);
            const auto a = static_cast<uint32_t>((x * y + 17) & 0xff);
            img.setPixel(x, y, (r << 24) | (g << 16) | (b << 8) | a);
        }
    }
    return img;
}

// Writes a PNG in another colour type with libpng's own writer, so the decoder is tested on
// files it did not write itself.
std::string writeWithFormat(const std::vector<uint8_t>& pixels, int w, int h, png_uint_32 format,
                            const std::vector<uint8_t>* colormap = nullptr) {
    png_image png;
    std::memset(&png, 0, sizeof(png));
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(w);
    png.height = static_cast<png_uint_32>(h);
    png.format = format;
    if (colormap) {
        // Entries are counted in colours, not bytes, so the map must hold four bytes per colour:
        // 12 bytes make 3 entries.
        png.colormap_entries = static_cast<png_uint_32>(colormap->size() / 4);
    }
    png_alloc_size_t size = 0;
    const void* cmap = colormap ? colormap->data() : nullptr;
    // The first call has no buffer and only works out the size; the second fills a buffer of that
    // size. A row stride of 0 tells libpng that the rows are tightly packed.
    EXPECT_TRUE(png_image_write_to_memory(&png, nullptr, &size, 0, pixels.data(), 0, cmap));
    std::string out(size, '\0');
    EXPECT_TRUE(png_image_write_to_memory(&png, out.data(), &size, 0, pixels.data(), 0, cmap));
    // The second call sets `size` to the bytes really written, so anything beyond them is cut off.
    out.resize(size);
    return out;
}

}  // namespace

TEST(Image, EncodeDecodeRoundTripKeepsEveryPixel) {
    // Unequal, odd sides make a mix-up of width and height visible.
    const Image original = makeGradient(13, 7);
    const std::string png = original.encodePng();
    ASSERT_FALSE(png.empty());
    EXPECT_TRUE(Image::isPng(png));

    Image decoded;
    ASSERT_TRUE(decoded.initWithPngData(png)) << decoded.getError();
    EXPECT_EQ(decoded.getWidth(), 13);
    EXPECT_EQ(decoded.getHeight(), 7);
    EXPECT_EQ(decoded, original);
    EXPECT_EQ(decoded.getPixel(3, 2), original.getPixel(3, 2));
}

TEST(Image, EncodingIsDeterministic) {
    const Image a = makeGradient(31, 17);
    const std::string first = a.encodePng();
    const std::string second = makeGradient(31, 17).encodePng();
    EXPECT_EQ(first, second);

    // Decoding and encoding again must give the same bytes too, so nothing about the first
    // encoding is lost or carried outside the pixels.
    Image decoded;
    ASSERT_TRUE(decoded.initWithPngData(first));
    EXPECT_EQ(decoded.encodePng(), first);
}

TEST(Image, HeaderSizeWithoutDecoding) {
    const std::string png = makeGradient(40, 9).encodePng();
    int w = 0;
    int h = 0;
    ASSERT_TRUE(Image::readPngSize(png, w, h));
    EXPECT_EQ(w, 40);
    EXPECT_EQ(h, 9);
    // The width sits in bytes 16 to 19 and the height in 20 to 23, so a 20-byte prefix holds the
    // width but not the height.
    EXPECT_FALSE(Image::readPngSize(png.substr(0, 20), w, h));
    EXPECT_FALSE(Image::readPngSize("GIF89a and more bytes here", w, h));
}

// `channels` is the number of source bytes per pixel and must agree with `format`: it sizes the
// source buffer and also picks the comparison in the test.
struct ColourTypeCase {
    const char* name;
    png_uint_32 format;
    int channels;
};

// Test names and failure messages show the case by name.
void PrintTo(const ColourTypeCase& c, std::ostream* os) {
    *os << c.name;
}

class ImageColourTypes : public ::testing::TestWithParam<ColourTypeCase> {};

TEST_P(ImageColourTypes, DecodesToRgba8) {
    const auto& c = GetParam();
    const int w = 5;
    const int h = 3;
    std::vector<uint8_t> src(static_cast<size_t>(w * h * c.channels));
    for (size_t i = 0; i < src.size(); ++i) {
        // The value wraps at 256, but 29 is odd, so no value repeats within 256 bytes. The largest
        // case has 45 bytes, so every sample is different and a misplaced one is noticed.
        src[i] = static_cast<uint8_t>(i * 29 + 3);
    }
    const std::string png = writeWithFormat(src, w, h, c.format);
    Image img;
    ASSERT_TRUE(img.initWithPngData(png)) << img.getError();
    ASSERT_EQ(img.getWidth(), w);
    ASSERT_EQ(img.getHeight(), h);
    for (int i = 0; i < w * h; ++i) {
        // The decoded image has four bytes per pixel whatever the file had, so the two pointers
        // advance at different rates.
        const uint8_t* px = img.getData() + i * 4;
        const uint8_t* s = src.data() + i * c.channels;
        switch (c.channels) {
            case 1:  // grey
                EXPECT_EQ(px[0], s[0]);
                EXPECT_EQ(px[1], s[0]);
                EXPECT_EQ(px[2], s[0]);
                // A file without alpha has to decode as fully opaque.
                EXPECT_EQ(px[3], 255);
                break;
            case 2:  // grey + alpha
                EXPECT_EQ(px[0], s[0]);
                EXPECT_EQ(px[3], s[1]);
                break;
            case 3:  // RGB
                EXPECT_EQ(px[0], s[0]);
                EXPECT_EQ(px[1], s[1]);
                EXPECT_EQ(px[2], s[2]);
                EXPECT_EQ(px[3], 255);
                break;
            default:
                // A new case with another channel count fails here until its expectations are
                // written.
                FAIL();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(All, ImageColourTypes,
                         ::testing::Values(ColourTypeCase{"Grey", PNG_FORMAT_GRAY, 1},
                                           ColourTypeCase{"GreyAlpha", PNG_FORMAT_GA, 2},
                                           ColourTypeCase{"Rgb", PNG_FORMAT_RGB, 3}),
                         CaseName());

TEST(Image, DecodesPalettedImages) {
    // Three RGBA colours: opaque red, half-transparent green and fully transparent blue. The blue
    // must survive its zero alpha, which is why pixel (2, 0) is expected as 0x0000ff00.
    const std::vector<uint8_t> colormap = {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0};
    const std::vector<uint8_t> indices = {0, 1, 2, 1, 0, 2};
    const std::string png = writeWithFormat(indices, 3, 2, PNG_FORMAT_RGBA_COLORMAP, &colormap);
    Image img;
    ASSERT_TRUE(img.initWithPngData(png)) << img.getError();
    EXPECT_EQ(img.getPixel(0, 0), 0xff0000ffu);
    EXPECT_EQ(img.getPixel(1, 0), 0x00ff0080u);
    EXPECT_EQ(img.getPixel(2, 0), 0x0000ff00u);
    EXPECT_EQ(img.getPixel(0, 1), 0x00ff0080u);
}

struct BadInputCase {
    const char* name;
    // A plain function pointer, so the data is built when the test runs and not while the static
    // table is set up.
    std::string (*make)();
};

// Test names and failure messages show the case by name.
void PrintTo(const BadInputCase& c, std::ostream* os) {
    *os << c.name;
}

std::string goodPng() {
    return makeGradient(8, 8).encodePng();
}

const BadInputCase BAD_INPUTS[] = {
    {"Empty", [] { return std::string(); }},
    {"NotAPng", [] { return std::string("this is plainly text and not an image at all"); }},
    {"SignatureOnly", [] { return goodPng().substr(0, 8); }},
    {"Truncated",
     [] {
         auto s = goodPng();
         return s.substr(0, s.size() / 2);
     }},
    {"CorruptedData",
     [] {
         auto s = goodPng();
         // The signature and header chunk fill the first 33 bytes and the closing chunk the last
         // 12, so the damage stays between them. XOR with a non-zero value changes every byte it
         // touches.
         for (size_t i = 40; i < s.size() - 12; ++i) {
             s[i] = static_cast<char>(s[i] ^ 0x5a);
         }
         return s;
     }},
    {"HugeClaimedSize",
     [] {
         auto s = goodPng();
         // Width 0x7fffffff in IHDR: must be refused before anything is allocated.
         s[16] = 0x7f;
         s[17] = s[18] = s[19] = static_cast<char>(0xff);
         return s;
     }},
    {"ZeroWidth",
     [] {
         auto s = goodPng();
         // These four bytes are the width; PNG does not allow it to be zero.
         s[16] = s[17] = s[18] = s[19] = 0;
         return s;
     }},
};

class ImageBadInput : public ::testing::TestWithParam<BadInputCase> {};

TEST_P(ImageBadInput, FailsCleanlyAndLeavesTheImageEmpty) {
    // Starting with a filled image shows that a failed load clears the old pixels; an image that
    // began empty would prove nothing.
    Image img = makeGradient(2, 2);
    EXPECT_FALSE(img.initWithPngData(GetParam().make()));
    EXPECT_TRUE(img.isEmpty());
    EXPECT_EQ(img.getDataSize(), 0u);
    EXPECT_FALSE(img.getError().empty());
}

INSTANTIATE_TEST_SUITE_P(All, ImageBadInput, ::testing::ValuesIn(BAD_INPUTS), CaseName());

TEST(Image, RefusesAGiantSizeThatItsDataCannotHoldBeforeDecoding) {
    // 16384 × 16384 is within the side limit, but a few dozen bytes cannot inflate into its
    // gigabyte of scanlines. The header is otherwise sound (its CRC is redone), so only the
    // size check stands between it and a gigabyte allocation.
    std::string png = goodPng();
    // The length is given because the text contains zero bytes and would otherwise end at the
    // first. It holds two big-endian numbers, 0x4000 for each side.
    const std::string size("\x00\x00\x40\x00\x00\x00\x40\x00", 8);
    png.replace(16, 8, size);
    // A chunk's CRC covers its type and data but not its length: 4 + 13 = 17 bytes from offset 12.
    // It is stored big-endian right after them, at offset 29.
    const uLong crc = crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17);
    for (int i = 0; i < 4; ++i) {
        png[29 + i] = static_cast<char>((crc >> (24 - 8 * i)) & 0xff);
    }
    int w = 0;
    int h = 0;
    ASSERT_TRUE(Image::readPngSize(png, w, h));
    EXPECT_EQ(w, 16384);

    Image img;
    EXPECT_FALSE(img.initWithPngData(png));
    EXPECT_TRUE(img.isEmpty());
    // Checking the message shows that the size check refused the file, not a later decoding error.
    EXPECT_NE(img.getError().find("too short"), std::string::npos) << img.getError();
}

TEST(Image, AnImageThatCompressesToAlmostNothingStillDecodes) {
    // One colour compresses close to deflate's limit; the size check must let it through.
    const Image blank(1024, 1024);
    const std::string png = blank.encodePng();
    ASSERT_FALSE(png.empty());
    Image back;
    ASSERT_TRUE(back.initWithPngData(png)) << back.getError();
    EXPECT_TRUE(back == blank);
}

TEST(Image, FileRoundTripAndMissingFile) {
    const auto dir = std::filesystem::temp_directory_path() /
                     ("miravel_image_test_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "gradient.png").string();

    const Image original = makeGradient(6, 4);
    ASSERT_TRUE(original.savePngFile(path)) << original.getError();
    Image loaded;
    ASSERT_TRUE(loaded.initWithPngFile(path)) << loaded.getError();
    EXPECT_EQ(loaded, original);

    Image missing;
    EXPECT_FALSE(missing.initWithPngFile((dir / "absent.png").string()));
    EXPECT_NE(missing.getError().find("absent.png"), std::string::npos);

    // An image without pixels has nothing to save, and missing parent directories are not created.
    EXPECT_FALSE(Image().savePngFile(path + ".empty"));
    EXPECT_FALSE(original.savePngFile((dir / "no" / "such" / "dir.png").string()));
    std::filesystem::remove_all(dir);
}

TEST(Image, RawDataAndFlip) {
    Image img;
    // 2 × 2 pixels need 16 bytes, so 15 are refused, as is a side of zero.
    EXPECT_FALSE(img.initWithRawData(2, 2, std::vector<uint8_t>(15)));
    EXPECT_FALSE(img.initWithRawData(0, 2, {}));
    // Three rows of one pixel: the flip swaps the first and last and leaves the middle one in
    // place.
    std::vector<uint8_t> rows = {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3};
    ASSERT_TRUE(img.initWithRawData(1, 3, rows));
    img.flipVertically();
    EXPECT_EQ(img.getPixel(0, 0), 0x03030303u);
    EXPECT_EQ(img.getPixel(0, 1), 0x02020202u);
    EXPECT_EQ(img.getPixel(0, 2), 0x01010101u);
    // Reading outside the image gives 0, so a caller cannot tell it from a transparent black
    // pixel.
    EXPECT_EQ(img.getPixel(-1, 0), 0u);
    EXPECT_EQ(img.getPixel(0, 3), 0u);
}

TEST(Image, FillConstructorAndBadSizes) {
    const Image filled(3, 2, 0x11223344u);
    EXPECT_EQ(filled.getPixel(2, 1), 0x11223344u);
    // A size that is zero, negative or one past the limit gives an empty image.
    EXPECT_TRUE(Image(0, 5).isEmpty());
    EXPECT_TRUE(Image(-3, 5).isEmpty());
    EXPECT_TRUE(Image(Image::MAX_SIDE + 1, 1).isEmpty());
}
