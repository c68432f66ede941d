#pragma once

#include <string>
#include <vector>

namespace sounds {

/// One sound effect as a list of synthesis layers, read from a recipe text.
///
/// Recipe lines (blank lines and comments, from a word starting with "#", ignored):
///   peak 0.8                                   loudness: the mix is scaled to this peak
///   tone  key=value ...                        an oscillator
///   fm    key=value ...                        a two-operator FM voice (bells, glass)
///   noise key=value ...                        filtered white noise (slides, crackle)
/// Keys of every layer: t (start, s), d (length, s), a (attack, s), hold (s at full level
/// before the decay), g (gain), f and f1 (frequency at start and end: Hz or a note such as
/// "C5" or "F#4"; the glide is exponential), vib (vibrato depth, semitones), vr (vibrato
/// rate, Hz). tone: wave=sine|tri|square|saw. fm: ratio (modulator / carrier), index (its
/// depth at the start; it fades with the note). noise: filter=lp|hp|bp, q, and f/f1 as the
/// cutoff; seed (distinct noise per layer).
class SoundRecipe {
public:
    enum class Kind { TONE, FM, NOISE };
    enum class Wave { SINE, TRIANGLE, SQUARE, SAW };
    enum class Filter { LOWPASS, HIGHPASS, BANDPASS };

    struct Layer {
        Kind kind = Kind::TONE;
        Wave wave = Wave::SINE;
        Filter filter = Filter::LOWPASS;
        double start = 0.0;
        double length = 0.1;
        double attack = 0.005;
        double hold = 0.0;
        double gain = 1.0;
        double frequency = 440.0;
        double endFrequency = -1.0;  // < 0: no glide
        double vibratoDepth = 0.0;
        double vibratoRate = 5.0;
        double ratio = 1.0;
        double index = 0.0;
        double q = 0.7;
        unsigned seed = 1;
    };

    /// Parses recipe text; false with `getError()` ("line N: ...") on any bad line.
    bool parse(const std::string& text);

    double getPeak() const { return peak_; }
    const std::vector<Layer>& getLayers() const { return layers_; }
    /// The end of the last layer, seconds.
    double getLength() const;
    const std::string& getError() const { return error_; }

    /// A frequency in Hz from "440" or a note name ("A4" = 440 Hz); false when neither.
    static bool parseFrequency(const std::string& text, double& hz);

private:
    bool fail(int line, const std::string& message);

    double peak_ = 0.8;
    std::vector<Layer> layers_;
    std::string error_;
};

}  // namespace sounds
