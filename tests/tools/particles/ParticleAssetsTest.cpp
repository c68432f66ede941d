// The particle textures and the images embedded in the burst dictionaries.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "EmbeddedImage.h"
#include "ParticleImages.h"
#include "ParticlePainter.h"
#include "engine/nodes/ParticleTextureLoader.h"
#include "engine/render/Image.h"

namespace fs = std::filesystem;

namespace {

// The scale is both the factor on a texture's side and the value passed to the maker when a bucket
// is rebuilt.
struct Bucket {
    const char* folder;
    int scale;
};
constexpr Bucket BUCKETS[] = {{"mdpi", 1}, {"hdpi", 2}, {"xhdpi", 4}};

// Textures are square, so one side is enough. In pixels it is side times the bucket's scale: 64
// becomes 256 in xhdpi.
struct Texture {
    const char* file;
    int side;  // at scale 1
};
constexpr Texture TEXTURES[] = {{"particle_explode.png", 64},
                                {"particle_firework.png", 32},
                                {"particle_magic_in.png", 64},
                                {"particle_magic_out.png", 64}};

// Reads in binary mode, since the results are PNG bytes that get compared exactly. A file that
// cannot be opened gives an empty string.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

fs::path assetDir(const char* bucket) {
    return fs::path(MIRAVEL_BINARY_DIR) / "assets" / bucket;
}

// What the particle system does with a dictionary's image text: base64, then gunzip.
bool base64Decode(const std::string& text, std::string& out) {
    // Gives the six-bit value of a character, or -1 for one outside the alphabet. '=' also gives
    // -1, because padding is dealt with by position in the loop below.
    auto value = [](char c) -> int {
        if (c >= 'A' && c <= 'Z')
            return c - 'A';
        if (c >= 'a' && c <= 'z')
            return c - 'a' + 26;
        if (c >= '0' && c <= '9')
            return c - '0' + 52;
        if (c == '+')
            return 62;
        if (c == '/')
            return 63;
        return -1;
    };
    // Base64 comes in groups of four characters. Empty text passes and decodes to nothing.
    if (text.size() % 4 != 0) {
        return false;
    }
    out.clear();
    for (size_t i = 0; i < text.size(); i += 4) {
        int v[4];
        int pad = 0;
        for (int k = 0; k < 4; ++k) {
            char c = text[i + k];
            // Padding is accepted only in the last two places of the last group. Once one '=' has
            // been seen, another character is refused, so "Zg==" decodes and "Zg=a" does not.
            if (c == '=' && i + 4 == text.size() && k >= 2) {
                v[k] = 0;
                ++pad;
            } else if ((v[k] = value(c)) < 0 || pad > 0) {
                return false;
            }
        }
        // Joins four six-bit values into 24 bits. "Zm8=" has the values 25, 38, 60 and a 0 for the
        // padding, which make 0x666f00: the bytes 'f' and 'o', with the third dropped below.
        uint32_t n = static_cast<uint32_t>(v[0] << 18 | v[1] << 12 | v[2] << 6 | v[3]);
        out += static_cast<char>(n >> 16);
        // One '=' leaves two bytes of the group and two leave one; the rest are only filler zeros.
        if (pad < 2)
            out += static_cast<char>(n >> 8 & 0xff);
        if (pad < 1)
            out += static_cast<char>(n & 0xff);
    }
    return true;
}

bool gunzip(const std::string& in, std::string& out) {
    z_stream stream{};
    // 15 is the largest window, and adding 16 makes zlib expect a gzip header and trailer, so a
    // plain zlib stream is refused.
    if (inflateInit2(&stream, 15 + 16) != Z_OK) {
        return false;
    }
    // zlib declares its input pointer without const by default, though inflate() only reads from
    // it.
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    stream.avail_in = static_cast<uInt>(in.size());
    out.clear();
    char buffer[4096];
    int result = Z_OK;
    // Repeats while inflate() makes progress. Input that is cut short ends the loop too, because
    // zlib answers with Z_BUF_ERROR once it can neither read nor write.
    while (result == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(buffer);
        stream.avail_out = sizeof buffer;
        result = inflate(&stream, Z_NO_FLUSH);
        // The output space is reset on each pass, so what is missing from it is what this pass
        // produced.
        out.append(buffer, sizeof buffer - stream.avail_out);
    }
    inflateEnd(&stream);
    // zlib reports the end of the stream only after the gzip checksum and length have matched, so
    // a damaged or shortened stream gives false.
    return result == Z_STREAM_END;
}

uint8_t alphaAt(const engine::Image& image, int x, int y) {
    return image.getPixel(x, y) & 0xff;
}

// A particle texture must be white where it shows (the start colour tints it), brightest
// in the middle and fully transparent along its border (no square edge on screen).
void expectSoftWhiteShape(const engine::Image& image) {
    const int w = image.getWidth();
    const int h = image.getHeight();
    // In a helper, a fatal check leaves only the helper; the calling test goes on with its next
    // statement.
    ASSERT_GT(w, 0);
    EXPECT_EQ(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint32_t p = image.getPixel(x, y);
            // The colour of fully transparent texels does not show and is not checked. The shift
            // drops alpha and leaves red, green and blue.
            if ((p & 0xff) != 0) {
                EXPECT_EQ(p >> 8, 0xffffffu) << "at " << x << "," << y;
            }
        }
    }
    // One index walks all four edges at once, which the square shape makes possible.
    for (int i = 0; i < w; ++i) {
        EXPECT_EQ(alphaAt(image, i, 0), 0);
        EXPECT_EQ(alphaAt(image, i, h - 1), 0);
        EXPECT_EQ(alphaAt(image, 0, i), 0);
        EXPECT_EQ(alphaAt(image, w - 1, i), 0);
    }
    EXPECT_GT(alphaAt(image, w / 2, h / 2), 180);
}

// Returns the maker's exit code, or -1 when the process did not exit normally, so 0 means success
// alone.
int runMaker(const std::string& arguments) {
    std::string command = std::string("\"") + PARTICLE_MAKER + "\" " + arguments + " 2>/dev/null";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The process id keeps runs that happen side by side apart, and leftovers under the same name are
// cleared first. The caller removes the folder.
fs::path freshDir(const std::string& tag) {
    fs::path dir =
        fs::temp_directory_path() / ("miravel_particles_" + tag + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

}  // namespace

TEST(ParticleAssets, TexturesDecodeAsSoftWhiteShapesInEveryBucket) {
    for (const Bucket& bucket : BUCKETS) {
        for (const Texture& texture : TEXTURES) {
            SCOPED_TRACE(std::string(texture.file) + " in " + bucket.folder);
            engine::Image image;
            ASSERT_TRUE(image.initWithPngFile((assetDir(bucket.folder) / texture.file).string()))
                << image.getError();
            // Checking the width is enough here, since the shape check compares it with the
            // height.
            EXPECT_EQ(image.getWidth(), texture.side * bucket.scale);
            expectSoftWhiteShape(image);
        }
    }
}

// Compares the smallest and the largest bucket by alpha alone; the colour is covered by the shape
// check.
TEST(ParticleAssets, BucketsShowTheSamePicture) {
    for (const Texture& texture : TEXTURES) {
        SCOPED_TRACE(texture.file);
        engine::Image one;
        engine::Image four;
        ASSERT_TRUE(one.initWithPngFile((assetDir("mdpi") / texture.file).string()));
        ASSERT_TRUE(four.initWithPngFile((assetDir("xhdpi") / texture.file).string()));
        // Each texel of the small texture is the mean of a 4 × 4 block of the large one.
        double worst = 0.0;
        for (int y = 0; y < one.getHeight(); ++y) {
            for (int x = 0; x < one.getWidth(); ++x) {
                double sum = 0.0;
                for (int dy = 0; dy < 4; ++dy) {
                    for (int dx = 0; dx < 4; ++dx) {
                        sum += alphaAt(four, 4 * x + dx, 4 * y + dy);
                    }
                }
                // Keeps the largest gap found over the whole picture. A block half at 255 and half
                // at 0 has a mean of 127.5, so the small texel may lie between 88 and 167.
                worst = std::max(worst, std::abs(sum / 16.0 - alphaAt(one, x, y)));
            }
        }
        EXPECT_LT(worst, 40.0);
    }
}

// Fails if the same picture was written under both names.
TEST(ParticleAssets, TheMagicBurstsDifferFromEachOther) {
    engine::Image in;
    engine::Image out;
    ASSERT_TRUE(in.initWithPngFile((assetDir("hdpi") / "particle_magic_in.png").string()));
    ASSERT_TRUE(out.initWithPngFile((assetDir("hdpi") / "particle_magic_out.png").string()));
    EXPECT_FALSE(in == out);
}

// Undoes the embedding with this file's own base64 and gunzip, so the images are checked
// independently of the engine's decoder, which the next test covers.
TEST(ParticleImages, EmbeddedImagesRoundTripToSmallPngs) {
    struct Case {
        const char* name;
        const char* text;
    };
    const Case cases[] = {{"EXPLODE", particle_images::EXPLODE}, {"SPARK", particle_images::SPARK}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = c.text;
        // Small: the text rides inside every dictionary the game builds.
        EXPECT_GT(text.size(), 300u);
        EXPECT_LT(text.size(), 2000u);
        std::string gz;
        ASSERT_TRUE(base64Decode(text, gz));
        std::string png;
        ASSERT_TRUE(gunzip(gz, png));
        engine::Image image;
        ASSERT_TRUE(image.initWithPngData(png)) << image.getError();
        EXPECT_EQ(image.getWidth(), 32);
        expectSoftWhiteShape(image);
    }
    EXPECT_STRNE(particle_images::EXPLODE, particle_images::SPARK);
}

TEST(ParticleImages, TheEngineDecodesTheEmbeddedImages) {
    for (const char* text : {particle_images::EXPLODE, particle_images::SPARK}) {
        engine::Image image;
        std::string error;
        ASSERT_TRUE(engine::ParticleTextureLoader::decodeEmbeddedImage(text, image, error))
            << error;
        EXPECT_EQ(image.getWidth(), 32);
        EXPECT_EQ(image.getHeight(), 32);
    }
}

TEST(EmbeddedImage, Base64MatchesTheStandardAlphabetAndPadding) {
    struct Case {
        const char* in;
        const char* out;
    };
    // The cases go through all three padding lengths. The last one has bytes above 127, which must
    // not be sign-extended: 0xff 0xfe 0xfd splits into 63, 63, 59 and 61, written "//79".
    const Case cases[] = {{"", ""},
                          {"f", "Zg=="},
                          {"fo", "Zm8="},
                          {"foo", "Zm9v"},
                          {"foob", "Zm9vYg=="},
                          {"fooba", "Zm9vYmE="},
                          {"foobar", "Zm9vYmFy"},
                          {"\xff\xfe\xfd", "//79"}};
    for (const Case& c : cases) {
        EXPECT_EQ(particles::EmbeddedImage::base64(c.in), c.out) << c.in;
    }
}

TEST(EmbeddedImage, GzipIsRepeatableAndInflatesBack) {
    // A painted PNG serves as real binary input, zero bytes included.
    std::string data = particles::ParticlePainter::paintGlow(16).encodePng();
    std::string a = particles::EmbeddedImage::gzip(data);
    EXPECT_EQ(a, particles::EmbeddedImage::gzip(data));
    // A gzip header takes 10 bytes. The check is fatal because substr() below throws when its
    // start lies past the end.
    ASSERT_GE(a.size(), 10u);
    // No time stamp in the header: bytes 4 to 7 are zero.
    EXPECT_EQ(a.substr(4, 4), std::string(4, '\0'));
    std::string back;
    ASSERT_TRUE(gunzip(a, back));
    EXPECT_EQ(back, data);
}

// Makes each bucket's textures and the embedded header again and compares them with what the build
// left, so neither may depend on the time or place of the run.
TEST(ParticleMaker, RebuildsAreByteIdenticalToTheBuild) {
    fs::path dir = freshDir("again");
    for (const Bucket& bucket : BUCKETS) {
        SCOPED_TRACE(bucket.folder);
        fs::path out = dir / bucket.folder;
        // The maker is expected to fail on a folder that does not exist, as the next test shows,
        // so the folder is created first.
        fs::create_directories(out);
        ASSERT_EQ(runMaker("textures --scale " + std::to_string(bucket.scale) + " --out \"" +
                           out.string() + "\""),
                  0);
        for (const Texture& texture : TEXTURES) {
            EXPECT_EQ(readFile(out / texture.file),
                      readFile(assetDir(bucket.folder) / texture.file))
                << texture.file;
        }
    }
    // In this mode --out names the file to write, while the textures mode takes a folder.
    ASSERT_EQ(runMaker("header --out \"" + (dir / "ParticleImages.h").string() + "\""), 0);
    EXPECT_EQ(readFile(dir / "ParticleImages.h"),
              readFile(fs::path(MIRAVEL_BINARY_DIR) / "generated/ParticleImages.h"));
    fs::remove_all(dir);
}

TEST(ParticleMaker, FailsCleanlyOnBadArguments) {
    EXPECT_NE(runMaker("textures --scale 2 --out /nonexistent/folder"), 0);
    // The folder /tmp is there, so the scale of 0 is what has to be refused.
    EXPECT_NE(runMaker("textures --scale 0 --out /tmp"), 0);
    EXPECT_NE(runMaker("header --out /nonexistent/folder/ParticleImages.h"), 0);
    // Without a mode there is nothing to make, and that must count as a failure too.
    EXPECT_NE(runMaker(""), 0);
}
