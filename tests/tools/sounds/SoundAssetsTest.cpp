// The synthesised sounds: all present, decodable, short, audible, distinct where the game
// picks among variants, shaped for their use; and a synthesiser that is deterministic and
// refuses bad recipes.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "OggVorbisWriter.h"
#include "SoundRecipe.h"
#include "Synthesizer.h"
#include "support/CaseName.h"

namespace fs = std::filesystem;

namespace {

// Every sound the game asks for, by name.
const std::vector<std::string> SOUND_NAMES = {
    "001",   "002_1", "002_2", "002_3", "002_4", "003_1", "003_2", "003_3", "003_4", "004_1",
    "004_2", "004_3", "004_4", "005_1", "005_2", "005_3", "006",   "007",   "008",   "009",
    "012",   "013",   "014_1", "014_2", "014_3", "014_4", "018_1", "018_2", "018_3", "019",
    "020",   "021",   "022_1", "022_2", "022_3", "023",   "024"};

// The sounds the game picks among at random or in turn.
const std::vector<std::vector<std::string>> VARIANT_GROUPS = {
    {"002_1", "002_2", "002_3", "002_4"}, {"003_1", "003_2", "003_3", "003_4"},
    {"004_1", "004_2", "004_3", "004_4"}, {"014_1", "014_2", "014_3", "014_4"},
    {"005_1", "005_2", "005_3"},          {"018_1", "018_2", "018_3"},
    {"022_1", "022_2", "022_3"}};

// Points into the build folder, at the sounds made by the build, not at their recipes in the
// source tree.
fs::path soundPath(const std::string& name) {
    return fs::path(MIRAVEL_BINARY_DIR) / "assets/sound" / (name + ".ogg");
}

// A file that cannot be opened gives an empty string, so callers that compare two files must also
// check that the content is not empty.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// samples holds the first channel only. When ok is false the other fields may be unset or partly
// filled.
struct Decoded {
    bool ok = false;
    int channels = 0;
    long rate = 0;
    double declaredSeconds = 0.0;
    std::vector<float> samples;
};

// Reads a whole file into memory. ok is set only after the end of the stream is reached, so a file
// that opens but breaks off with an error still counts as failed.
Decoded decode(const fs::path& path) {
    Decoded out;
    OggVorbis_File file;
    if (ov_fopen(path.c_str(), &file) != 0) {
        return out;
    }
    // The index -1 means the current stream here and the whole file in the length query below.
    vorbis_info* info = ov_info(&file, -1);
    out.channels = info->channels;
    out.rate = info->rate;
    out.declaredSeconds = ov_time_total(&file, -1);
    int section = 0;
    while (true) {
        float** pcm = nullptr;
        long n = ov_read_float(&file, &pcm, 4096, &section);
        // Negative results include gaps in the data, so a damaged file fails here instead of being
        // read with pieces missing.
        if (n < 0) {
            ov_clear(&file);
            return out;
        }
        if (n == 0) {
            break;
        }
        // n counts samples per channel. The buffer belongs to the decoder and is replaced by later
        // reads, so the samples are copied out at once.
        out.samples.insert(out.samples.end(), pcm[0], pcm[0] + n);
    }
    ov_clear(&file);
    out.ok = true;
    return out;
}

// Decodes each sound once and shares it between tests. The references stay valid while others are
// added, because map insertion does not move elements; tests hold several of them at a time. A
// failed decode is kept as well.
const Decoded& decoded(const std::string& name) {
    static std::map<std::string, Decoded> cache;
    auto it = cache.find(name);
    if (it == cache.end()) {
        it = cache.emplace(name, decode(soundPath(name))).first;
    }
    return it->second;
}

// Root mean square over [from, to), with the end cut to the sample count. An empty range gives 0
// instead of dividing by zero.
double rms(const std::vector<float>& s, size_t from = 0, size_t to = SIZE_MAX) {
    to = std::min(to, s.size());
    double sum = 0.0;
    for (size_t i = from; i < to; ++i) {
        sum += static_cast<double>(s[i]) * s[i];
    }
    return to > from ? std::sqrt(sum / static_cast<double>(to - from)) : 0.0;
}

// Zero crossings per second over the loud 10-ms frames of [from, to): a rough pitch, enough
// to tell a rising sound from a falling one or a high variant from a low one.
double crossingRate(const std::vector<float>& s, long rate, size_t from = 0, size_t to = SIZE_MAX) {
    to = std::min(to, s.size());
    // Ten milliseconds of samples: 441 at 44100 per second.
    const size_t frame = static_cast<size_t>(rate / 100);
    double loudest = 0.0;
    for (size_t i = from; i < to; i += frame) {
        loudest = std::max(loudest, rms(s, i, std::min(i + frame, to)));
    }
    long crossings = 0;
    size_t counted = 0;
    for (size_t i = from; i < to; i += frame) {
        size_t end = std::min(i + frame, to);
        // Frames below a tenth of the loudest are left out of both the crossings and the time, so
        // a faint tail does not distort the pitch.
        if (rms(s, i, end) < 0.1 * loudest) {
            continue;
        }
        counted += end - i;
        // Starting at 1 keeps k - 1 in range. For later frames, s[k - 1] reaches back into the
        // frame before, so a crossing on the border is counted too.
        for (size_t k = std::max(i, size_t{1}); k < end; ++k) {
            if ((s[k - 1] < 0.0f) != (s[k] < 0.0f)) {
                ++crossings;
            }
        }
    }
    // Divides by the time actually counted, not by the whole range: 88 crossings in 4410 samples
    // at 44100 are 880 per second.
    return counted ? static_cast<double>(crossings) * static_cast<double>(rate) /
                         static_cast<double>(counted)
                   : 0.0;
}

// Loudness over time in 10-ms frames, scaled to its own peak.
std::vector<double> envelope(const std::vector<float>& s, long rate) {
    size_t frame = static_cast<size_t>(rate / 100);
    std::vector<double> out;
    for (size_t i = 0; i < s.size(); i += frame) {
        // The last frame may run past the end; rms cuts it to the samples that exist.
        out.push_back(rms(s, i, i + frame));
    }
    // Needs at least one sample that is not zero, since the peak is read from the list and then
    // divides every value.
    double peak = *std::max_element(out.begin(), out.end());
    for (double& v : out) {
        v /= peak;
    }
    return out;
}

// Root mean square difference of two envelopes. The shorter one counts as silent after its end, so
// a difference in length adds to the distance: {1, 1} against {1} gives the root of 1/2, about
// 0.71.
double envelopeDistance(const std::vector<double>& a, const std::vector<double>& b) {
    size_t n = std::max(a.size(), b.size());
    double sum = 0.0;
    for (size_t i = 0; i < n; ++i) {
        double x = i < a.size() ? a[i] : 0.0;
        double y = i < b.size() ? b[i] : 0.0;
        sum += (x - y) * (x - y);
    }
    return std::sqrt(sum / static_cast<double>(n));
}

// Runs the synthesiser as a separate process and returns its exit code, or -1 if it did not exit
// normally. Paths inside the arguments must already be quoted by the caller. Error output is
// dropped because some tests provoke it.
int runSynth(const std::string& arguments) {
    std::string command = std::string("\"") + SOUND_SYNTH + "\" " + arguments + " 2>/dev/null";
    int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The process id keeps test processes that run side by side out of each other's folders. Anything
// left under the same name is deleted first; the caller removes the folder when done.
fs::path freshDir(const std::string& tag) {
    fs::path dir =
        fs::temp_directory_path() / ("miravel_sounds_" + tag + "_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

}  // namespace

TEST(SoundAssets, TheSoundFolderHoldsExactlyTheGameSounds) {
    std::set<std::string> found;
    // "x" stands for no sound; only the folder part of its path is used.
    for (const auto& entry : fs::directory_iterator(soundPath("x").parent_path())) {
        found.insert(entry.path().filename().string());
    }
    std::set<std::string> expected;
    for (const std::string& name : SOUND_NAMES) {
        expected.insert(name + ".ogg");
    }
    // Comparing whole sets catches extra files as well as missing ones.
    EXPECT_EQ(found, expected);
}

TEST(SoundAssets, EverySoundDecodesShortAudibleAndUnclipped) {
    for (const std::string& name : SOUND_NAMES) {
        SCOPED_TRACE(name);
        const Decoded& d = decoded(name);
        // The checks below divide by the rate and read the first sample, so they need a complete
        // decode.
        ASSERT_TRUE(d.ok);
        EXPECT_EQ(d.channels, 1);
        EXPECT_EQ(d.rate, 44100);
        // The files are mono, so the sample count over the rate is the duration.
        double seconds = static_cast<double>(d.samples.size()) / static_cast<double>(d.rate);
        EXPECT_NEAR(seconds, d.declaredSeconds, 0.01);
        EXPECT_LT(seconds, 3.0);
        EXPECT_GT(seconds, 0.04);
        float peak = 0.0f;
        for (float s : d.samples) {
            peak = std::max(peak, std::abs(s));
        }
        EXPECT_GT(peak, 0.2f);
        // Staying below 1 leaves the loudest sample short of full scale.
        EXPECT_LT(peak, 1.0f);
        EXPECT_GT(rms(d.samples), 0.01);
        // Starts and ends quietly: no click when the sound begins or is cut at its end.
        EXPECT_LT(std::abs(d.samples.front()), 0.05f);
        // The last 200 samples are about 4.5 ms at 44100 per second.
        EXPECT_LT(rms(d.samples, d.samples.size() - 200), 0.01);
    }
}

TEST(SoundAssets, VariantsAreAudiblyDistinct) {
    for (const auto& group : VARIANT_GROUPS) {
        for (size_t i = 0; i < group.size(); ++i) {
            for (size_t j = i + 1; j < group.size(); ++j) {
                SCOPED_TRACE(group[i] + " vs " + group[j]);
                const Decoded& a = decoded(group[i]);
                const Decoded& b = decoded(group[j]);
                ASSERT_TRUE(a.ok && b.ok);
                double za = crossingRate(a.samples, a.rate);
                double zb = crossingRate(b.samples, b.rate);
                // The difference is relative to the higher of the two rates: 900 against 1000
                // gives 0.1 and passes the limit of 0.08, while 950 against 1000 gives 0.05 and
                // must differ in shape instead.
                double pitchApart = std::abs(za - zb) / std::max(za, zb);
                double shapeApart =
                    envelopeDistance(envelope(a.samples, a.rate), envelope(b.samples, b.rate));
                // Different in pitch or brightness, or in how the loudness moves.
                EXPECT_TRUE(pitchApart > 0.08 || shapeApart > 0.15)
                    << "pitch apart " << pitchApart << ", shape apart " << shapeApart;
            }
        }
    }
}

TEST(SoundAssets, PowerRisesInThreeStepsAndFallsOnce) {
    const Decoded& one = decoded("022_1");
    const Decoded& two = decoded("022_2");
    const Decoded& three = decoded("022_3");
    const Decoded& down = decoded("023");
    ASSERT_TRUE(one.ok && two.ok && three.ok && down.ok);
    EXPECT_LT(crossingRate(one.samples, one.rate), crossingRate(two.samples, two.rate));
    EXPECT_LT(crossingRate(two.samples, two.rate), crossingRate(three.samples, three.rate));
    // The falling sound is compared with itself: its first half must cross zero more often than
    // its second.
    size_t half = down.samples.size() / 2;
    EXPECT_GT(crossingRate(down.samples, down.rate, 0, half),
              crossingRate(down.samples, down.rate, half));
}

TEST(SoundAssets, MergesAndNewGemsRise) {
    // Every merge set leaps upward, and a new gem swells up into place.
    for (const char* name : {"004_1", "004_2", "004_3", "004_4", "002_1", "002_4"}) {
        SCOPED_TRACE(name);
        const Decoded& d = decoded(name);
        ASSERT_TRUE(d.ok);
        // At 44100 per second this is 2646 samples. The opening is compared with the 120 ms that
        // follow it, not with the whole rest, which may include a long decay.
        const size_t cut = static_cast<size_t>(d.rate) * 6 / 100;  // the first 60 ms
        EXPECT_LT(crossingRate(d.samples, d.rate, 0, cut),
                  crossingRate(d.samples, d.rate, cut, 3 * cut));
    }
}

TEST(SoundAssets, SelectRisesAndUnselectFalls) {
    const Decoded& select = decoded("020");
    const Decoded& unselect = decoded("021");
    ASSERT_TRUE(select.ok && unselect.ok);
    // 1764 samples, split below into two halves of 882, which is two 10-ms frames each for
    // crossingRate.
    const size_t cut = 44100 * 4 / 100;  // 40 ms into the blip
    EXPECT_LT(crossingRate(select.samples, 44100, 0, cut / 2),
              crossingRate(select.samples, 44100, cut / 2, cut));
    EXPECT_GT(crossingRate(unselect.samples, 44100, 0, cut / 2),
              crossingRate(unselect.samples, 44100, cut / 2, cut));
}

// Runs each recipe through the synthesiser again and compares the result with the built file. This
// holds only while the output depends on nothing but the recipe and its name, so a clock time or
// random value in the stream would break it.
TEST(SoundSynth, RebuildsAreByteIdenticalToTheBuild) {
    fs::path dir = freshDir("again");
    for (const std::string& name : SOUND_NAMES) {
        SCOPED_TRACE(name);
        fs::path recipe = fs::path(MIRAVEL_SOURCE_DIR) / "art/sounds" / (name + ".sound");
        fs::path out = dir / (name + ".ogg");
        ASSERT_EQ(runSynth("--recipe \"" + recipe.string() + "\" --out \"" + out.string() + "\""),
                  0);
        std::string bytes = readFile(out);
        // Two missing files would both read as empty and compare equal, so this check has to stand
        // beside the comparison.
        EXPECT_FALSE(bytes.empty());
        EXPECT_EQ(bytes, readFile(soundPath(name)));
    }
    fs::remove_all(dir);
}

// A recipe can fail for its content or because it cannot be read. In both cases the exit code must
// not be 0 and no output may appear under the final name.
TEST(SoundSynth, BadRecipesFailWithoutOutput) {
    fs::path dir = freshDir("bad");
    struct Case {
        const char* what;
        const char* text;
    };
    const Case cases[] = {
        {"empty", "# nothing\n"},
        {"unknown layer", "drum f=100\n"},
        {"too long", "tone f=440 d=30\n"},
        {"binary junk", "\x01\x02\xff\xfe tone\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The unnamed stream is closed at the end of this statement, so the text is on disk before
        // the synthesiser starts. Opening it again for the next case replaces the old content.
        std::ofstream(dir / "bad.sound") << c.text;
        EXPECT_NE(runSynth("--recipe \"" + (dir / "bad.sound").string() + "\" --out \"" +
                           (dir / "bad.ogg").string() + "\""),
                  0);
        EXPECT_FALSE(fs::exists(dir / "bad.ogg"));
        // The temporary name is checked too, so a failed run may not leave half-finished work
        // behind.
        EXPECT_FALSE(fs::exists(dir / "bad.ogg.tmp"));
    }
    EXPECT_NE(runSynth("--recipe /nonexistent.sound --out \"" + (dir / "x.ogg").string() + "\""),
              0);
    EXPECT_FALSE(fs::exists(dir / "x.ogg"));
    fs::remove_all(dir);
}

// hz is compared only when valid is true; for refused texts its value has no meaning.
struct FrequencyCase {
    const char* name;
    const char* text;
    bool valid;
    double hz;
};

class RecipeFrequency : public ::testing::TestWithParam<FrequencyCase> {};

TEST_P(RecipeFrequency, ReadsHertzAndNoteNames) {
    const FrequencyCase& c = GetParam();
    double hz = 0.0;
    EXPECT_EQ(sounds::SoundRecipe::parseFrequency(c.text, hz), c.valid);
    if (c.valid) {
        EXPECT_NEAR(hz, c.hz, 0.01);
    }
}

// Notes follow equal temperament from A4 = 440 Hz, a factor of 2^(1/12) per semitone. C5 is three
// semitones up, 440 × 2^(3/12) = 523.25, and Bb3 eleven down, 233.08. Plain numbers are taken as
// hertz, with zero, negative and very high ones refused.
INSTANTIATE_TEST_SUITE_P(
    Notes, RecipeFrequency,
    ::testing::Values(
        FrequencyCase{"Hertz", "440", true, 440.0}, FrequencyCase{"A4", "A4", true, 440.0},
        FrequencyCase{"A5", "A5", true, 880.0}, FrequencyCase{"C5", "C5", true, 523.25},
        FrequencyCase{"FSharp4", "F#4", true, 369.99}, FrequencyCase{"BFlat3", "Bb3", true, 233.08},
        FrequencyCase{"NoNoteH", "H4", false, 0}, FrequencyCase{"NoOctave", "C", false, 0},
        FrequencyCase{"SharpWithoutOctave", "C#", false, 0},
        FrequencyCase{"OctaveTooHigh", "C9", false, 0}, FrequencyCase{"ZeroHertz", "0", false, 0},
        FrequencyCase{"NegativeHertz", "-5", false, 0},
        FrequencyCase{"AboveHearing", "30000", false, 0}, FrequencyCase{"Empty", "", false, 0}),
    CaseName());

// error is a part of the expected message, not all of it, so a case can check the line number, the
// reason or both.
struct RecipeCase {
    const char* name;
    const char* text;
    const char* error;  // nullptr: valid
};

class RecipeParsing : public ::testing::TestWithParam<RecipeCase> {};

// A good recipe must parse, and its error text is printed if it does not. A bad one must be
// refused with a message that contains the expected part.
TEST_P(RecipeParsing, AcceptsGoodRecipesAndNamesTheBadLine) {
    const RecipeCase& c = GetParam();
    sounds::SoundRecipe recipe;
    bool ok = recipe.parse(c.text);
    if (c.error == nullptr) {
        EXPECT_TRUE(ok) << recipe.getError();
    } else {
        EXPECT_FALSE(ok);
        EXPECT_NE(recipe.getError().find(c.error), std::string::npos) << recipe.getError();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, RecipeParsing,
    ::testing::Values(
        RecipeCase{"BellWithComments",
                   "# a chime\npeak 0.7\nfm f=C6 ratio=3.5 index=2 d=0.5  # bell\n", nullptr},
        RecipeCase{"ToneSweepByNoteNames", "tone wave=tri f=F#5 f1=A5 d=0.2\n", nullptr},
        RecipeCase{"BandPassNoise", "noise filter=bp f=900 f1=3200 q=1.6 seed=3\n", nullptr},
        RecipeCase{"EmptyFile", "", "no layer"},
        RecipeCase{"PeakWithoutLayer", "peak 0.5\n", "no layer"},
        RecipeCase{"UnknownLayer", "tone f=440\nbuzz f=3\n", "line 2: unknown layer"},
        RecipeCase{"UnknownKey", "tone f=440 colour=red\n", "line 1: unknown key"},
        RecipeCase{"KeyWithoutValue", "tone f=440 d\n", "line 1: expected key=value"},
        RecipeCase{"ValueWithoutKey", "tone f=440 =3\n", "line 1: expected key=value"},
        RecipeCase{"UnknownWave", "tone wave=pulse\n", "line 1: bad value for 'wave'"},
        RecipeCase{"UnknownFilter", "noise filter=notch\n", "bad value for 'filter'"},
        RecipeCase{"NegativeDuration", "tone d=-1\n", "bad value for 'd'"},
        RecipeCase{"DurationNotANumber", "tone d=nan\n", "'d'"},
        RecipeCase{"LayerEndsTooLate", "tone t=2.5 d=1\n", "ends after"},
        RecipeCase{"BadGainCountsBlankLines", "\n\ntone g=100\n", "line 3: bad value for 'g'"},
        RecipeCase{"PeakAboveOne", "peak 2\ntone\n", "line 1: peak"}),
    CaseName());

TEST(Synthesizer, RendersTheSameSamplesEveryTime) {
    sounds::SoundRecipe recipe;
    ASSERT_TRUE(
        recipe.parse("peak 0.6\ntone f=A4 d=0.3\nnoise filter=hp f=3000 t=0.1 d=0.2\n"
                     "fm f=E6 ratio=3.5 index=2 t=0.05 d=0.4\n"));
    std::vector<float> first = sounds::Synthesizer::render(recipe);
    std::vector<float> second = sounds::Synthesizer::render(recipe);
    EXPECT_EQ(first, second);
    // The length follows the layer that ends last: the tone and the noise end at 0.3 s, the fm
    // layer at 0.05 + 0.4 = 0.45 s. The fixed tail comes on top.
    const auto expectedLength = static_cast<size_t>(
        std::lround((0.45 + sounds::Synthesizer::TAIL) * sounds::Synthesizer::SAMPLE_RATE));
    EXPECT_EQ(first.size(), expectedLength);
    float peak = 0.0f;
    for (float s : first) {
        peak = std::max(peak, std::abs(s));
    }
    // The mix of all three layers is scaled so that its loudest sample meets the recipe's peak of
    // 0.6.
    EXPECT_NEAR(peak, 0.6f, 1e-4f);
    EXPECT_LT(std::abs(first.front()), 1e-3f);
    EXPECT_LT(std::abs(first.back()), 1e-3f);
}

// Measures from sample 2205 to 17640, which is 0.05 s to 0.4 s at 44100 per second, so the onset
// and the fade at the end stay out. That is 0.35 s with about 308 crossings; one more or less
// shifts the rate by about 3, well inside the tolerance of 10.
TEST(Synthesizer, AToneHasItsPitch) {
    sounds::SoundRecipe recipe;
    ASSERT_TRUE(recipe.parse("tone f=A4 d=0.5 hold=0.4\n"));
    std::vector<float> samples = sounds::Synthesizer::render(recipe);
    // A sine crosses zero twice per period.
    EXPECT_NEAR(crossingRate(samples, sounds::Synthesizer::SAMPLE_RATE, 2205, 17640), 880.0, 10.0);
}

// Encodes half a second of a sine three times. The first two calls are alike and must give equal
// bytes; the third changes only the serial, so any difference comes from that.
TEST(OggVorbisWriter, SameSamplesSameBytesAndTheSerialMarksTheStream) {
    std::vector<float> samples(22050);
    for (size_t i = 0; i < samples.size(); ++i) {
        samples[i] = 0.5f * std::sin(static_cast<float>(i) * 0.05f);
    }
    std::string a = sounds::OggVorbisWriter::encode(samples, 44100, 7, "test");
    std::string b = sounds::OggVorbisWriter::encode(samples, 44100, 7, "test");
    std::string c = sounds::OggVorbisWriter::encode(samples, 44100, 8, "test");
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    // Every Ogg page begins with these four letters, so they must open the stream.
    EXPECT_EQ(a.substr(0, 4), "OggS");
    // No samples means no stream: the result is empty rather than a file holding only headers.
    EXPECT_TRUE(sounds::OggVorbisWriter::encode({}, 44100, 7, "test").empty());
    // Serials come from the sound's name, and these two variants, which differ in one character,
    // must not share one.
    EXPECT_NE(sounds::OggVorbisWriter::serialFor("002_1"),
              sounds::OggVorbisWriter::serialFor("002_2"));
}
