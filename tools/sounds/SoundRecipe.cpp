/*
 * Reads a recipe line by line into a list of synthesis layers and one peak level, checking every
 * value against a range as it goes. A line's first word picks what it is, and the key=value words
 * after it overwrite the defaults of a fresh layer, which joins the list once the whole line has
 * passed. The first bad line stops the parse with a message carrying its number; layers from
 * earlier lines stay in the list, so the result should be used only after parse returns true. Note
 * names and plain numbers share one frequency parser.
 */
#include "SoundRecipe.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

namespace sounds {

namespace {

// The longest layer and the latest start we accept: effects are short, and a typo such as
// "d=30" must not make a thirty-second file.
constexpr double MAX_TIME = 2.9;
// The keys whose values are plain numbers, each between spaces.
const std::string NUMBER_KEYS = " t d a hold g vib vr ratio index q seed ";

// The whole text must be consumed, so "0.5s" fails although it starts with a number, and the
// finite test turns away "inf" and "nan". `value` may be overwritten even when the result is
// false.
bool parseNumber(const std::string& text, double& value) {
    if (text.empty()) {
        return false;
    }
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size() && std::isfinite(value);
}

}  // namespace

// Always returns false, so a caller can record the message and leave in one statement.
bool SoundRecipe::fail(int line, const std::string& message) {
    error_ = "line " + std::to_string(line) + ": " + message;
    return false;
}

// A plain number is tried first and must lie strictly between 0 and 20000. Other text must be a
// capital letter A to G, an optional '#' or 'b', and one octave digit from 0 to 8. `hz` can change
// even on failure.
bool SoundRecipe::parseFrequency(const std::string& text, double& hz) {
    if (parseNumber(text, hz)) {
        return hz > 0.0 && hz < 20000.0;
    }
    static const int SEMITONES[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (text.size() < 2 || text[0] < 'A' || text[0] > 'G') {
        return false;
    }
    int semitone = SEMITONES[text[0] - 'A'];
    size_t pos = 1;
    if (text[pos] == '#') {
        ++semitone;
        ++pos;
    } else if (text[pos] == 'b') {
        --semitone;
        ++pos;
    }
    // The length is tested first because after an accidental `pos` may already be at the end: "C#"
    // has no octave digit and is rejected here without being indexed.
    if (pos + 1 != text.size() || text[pos] < '0' || text[pos] > '8') {
        return false;
    }
    int octave = text[pos] - '0';
    // Semitones above A4; the 9 is A's own distance from C. "C5" gives 12 + 0 - 9 = 3, about
    // 523.25 Hz. "Cb4" gives 0 - 1 - 9 = -10, the same pitch as "B3", so a flat may cross the
    // octave without special care.
    int fromA4 = (octave - 4) * 12 + semitone - 9;
    hz = 440.0 * std::pow(2.0, fromA4 / 12.0);
    return true;
}

bool SoundRecipe::parse(const std::string& text) {
    // Layers and peak are reset so that one object can parse several recipes without mixing them.
    layers_.clear();
    peak_ = 0.8;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        // Blank and comment lines are counted too, so the number in a message matches the line in
        // the text.
        ++number;
        // A comment starts with a '#' that begins a word; "F#5" is a note, not a comment.
        for (size_t i = 0; i < line.size(); ++i) {
            if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
                line.erase(i);
                break;
            }
        }
        std::istringstream words(line);
        std::string kind;
        if (!(words >> kind)) {
            continue;
        }
        if (kind == "peak") {
            std::string value;
            // The number goes straight into the member, so with several peak lines the last one
            // wins.
            if (!(words >> value) || !parseNumber(value, peak_) || peak_ <= 0.0 || peak_ > 1.0) {
                return fail(number, "peak needs a number in (0, 1]");
            }
            continue;
        }
        Layer layer;
        if (kind == "tone") {
            layer.kind = Kind::TONE;
        } else if (kind == "fm") {
            layer.kind = Kind::FM;
        } else if (kind == "noise") {
            layer.kind = Kind::NOISE;
            // Noise uses its frequency as the filter cutoff, so it starts from a higher default
            // than the oscillators; a later f= still replaces it.
            layer.frequency = 2000.0;
        } else {
            return fail(number, "unknown layer '" + kind + "'");
        }
        std::string pair;
        // Words are split at whitespace, so no space may surround the '='. Keys may come in any
        // order, and a repeated key keeps its last value.
        while (words >> pair) {
            auto eq = pair.find('=');
            // The key must not be empty. An empty value, as in "f=", gets past this and is refused
            // by the value checks below.
            if (eq == std::string::npos || eq == 0) {
                return fail(number, "expected key=value, got '" + pair + "'");
            }
            std::string key = pair.substr(0, eq);
            std::string value = pair.substr(eq + 1);
            double x = 0.0;
            bool ok = true;
            if (key == "f") {
                ok = parseFrequency(value, layer.frequency);
            } else if (key == "f1") {
                // Left out, this stays at -1, which the synthesizer takes as no glide.
                ok = parseFrequency(value, layer.endFrequency);
            } else if (key == "wave") {
                if (value == "sine") {
                    layer.wave = Wave::SINE;
                } else if (value == "tri") {
                    layer.wave = Wave::TRIANGLE;
                } else if (value == "square") {
                    layer.wave = Wave::SQUARE;
                } else if (value == "saw") {
                    layer.wave = Wave::SAW;
                } else {
                    ok = false;
                }
            } else if (key == "filter") {
                if (value == "lp") {
                    layer.filter = Filter::LOWPASS;
                } else if (value == "hp") {
                    layer.filter = Filter::HIGHPASS;
                } else if (value == "bp") {
                    layer.filter = Filter::BANDPASS;
                } else {
                    ok = false;
                }
            } else if (NUMBER_KEYS.find(" " + key + " ") == std::string::npos) {
                // The lookup wraps the key in spaces to match whole names: "vi" is not accepted
                // just because "vib" is in the list.
                return fail(number, "unknown key '" + key + "'");
            } else if (!parseNumber(value, x)) {
                ok = false;
            } else if (key == "t") {
                layer.start = x;
                ok = x >= 0.0 && x < MAX_TIME;
            } else if (key == "d") {
                layer.length = x;
                ok = x > 0.0 && x <= MAX_TIME;
            } else if (key == "a") {
                layer.attack = x;
                ok = x >= 0.0;
            } else if (key == "hold") {
                layer.hold = x;
                ok = x >= 0.0;
            } else if (key == "g") {
                layer.gain = x;
                ok = x >= 0.0 && x <= 4.0;
            } else if (key == "vib") {
                layer.vibratoDepth = x;
                // The sign is free and the size is limited to an octave; a negative depth makes
                // the vibrato swing downwards first.
                ok = std::abs(x) <= 12.0;
            } else if (key == "vr") {
                layer.vibratoRate = x;
                ok = x >= 0.0 && x <= 100.0;
            } else if (key == "ratio") {
                layer.ratio = x;
                ok = x > 0.0 && x <= 20.0;
            } else if (key == "index") {
                layer.index = x;
                ok = x >= 0.0 && x <= 50.0;
            } else if (key == "q") {
                layer.q = x;
                // The filter divides by q, so the lower bound also keeps zero out.
                ok = x > 0.05 && x <= 30.0;
            } else if (key == "seed") {
                layer.seed = static_cast<unsigned>(x);
                ok = x >= 0.0 && x < 4.0e9;
            }
            if (!ok) {
                return fail(number, "bad value for '" + key + "': '" + value + "'");
            }
        }
        // Start and length can each be in range while their sum is not: t=2 with d=1 ends at 3.0,
        // past 2.9. The check waits for the end of the line because keys come in any order, and it
        // covers the default length as well.
        if (layer.start + layer.length > MAX_TIME) {
            return fail(number, "the layer ends after the longest allowed sound");
        }
        layers_.push_back(layer);
    }
    if (layers_.empty()) {
        // A recipe with nothing but a peak line fails here. The number is that of the last line
        // read, or 0 for empty text.
        return fail(number, "the recipe has no layer");
    }
    return true;
}

double SoundRecipe::getLength() const {
    double end = 0.0;
    for (const Layer& layer : layers_) {
        // Layers may overlap and need not be listed by time, so the latest end counts, not that of
        // the last entry: layers spanning 0 to 0.5 and 0.1 to 0.3 give 0.5. With no layers the
        // result is 0.
        end = std::max(end, layer.start + layer.length);
    }
    return end;
}

}  // namespace sounds
