#include "Synthesizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace sounds {

namespace {

constexpr double TWO_PI = 2.0 * std::numbers::pi;
// Every layer fades in and out over at least this long, so no layer starts or stops with
// a click.
constexpr double MIN_EDGE = 0.002;

// The level of a layer at time `t` into it: a linear attack, a hold, then an exponential
// fall that reaches -60 dB at the end, with a short linear fade to true silence.
double envelope(const SoundRecipe::Layer& layer, double t) {
    double attack = std::max(layer.attack, MIN_EDGE);
    if (t < attack) {
        return t / attack;
    }
    double level = 1.0;
    double decayStart = attack + layer.hold;
    if (t > decayStart) {
        double decayLength = std::max(layer.length - decayStart, MIN_EDGE);
        level = std::pow(0.001, (t - decayStart) / decayLength);
    }
    double untilEnd = layer.length - t;
    if (untilEnd < MIN_EDGE * 4) {
        level *= std::max(untilEnd, 0.0) / (MIN_EDGE * 4);
    }
    return level;
}

double oscillator(SoundRecipe::Wave wave, double phase, double frequency) {
    double p = phase - std::floor(phase);  // 0…1
    switch (wave) {
        case SoundRecipe::Wave::SINE:
            return std::sin(TWO_PI * p);
        case SoundRecipe::Wave::TRIANGLE:
            return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
        case SoundRecipe::Wave::SQUARE:
            // Softened square: a steep sine shape keeps the edges from aliasing harshly.
            return std::tanh(4.0 * std::sin(TWO_PI * p)) / std::tanh(4.0);
        case SoundRecipe::Wave::SAW: {
            // Summed from its harmonics up to just below the Nyquist frequency: a naive
            // ramp would fold its upper harmonics back as audible grit on high notes.
            double sum = 0.0;
            int harmonics = std::max(
                1, static_cast<int>(0.45 * Synthesizer::SAMPLE_RATE / std::max(frequency, 1.0)));
            for (int k = 1; k <= harmonics; ++k) {
                sum += std::sin(TWO_PI * k * p) / k;
            }
            return -sum * 2.0 / std::numbers::pi;
        }
    }
    return 0.0;
}

// xorshift32: our own noise, identical on every library and platform.
struct Noise {
    uint32_t state;
    explicit Noise(unsigned seed) : state(seed * 2654435761u + 0x9e3779b9u) {
        if (state == 0) {
            state = 1;
        }
    }
    double next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<double>(state) / 2147483648.0 - 1.0;
    }
};

// A second-order filter whose coefficients follow the gliding cutoff.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    void set(SoundRecipe::Filter type, double cutoff, double q) {
        double w = TWO_PI * std::clamp(cutoff, 20.0, Synthesizer::SAMPLE_RATE * 0.45) /
                   Synthesizer::SAMPLE_RATE;
        double alpha = std::sin(w) / (2.0 * q);
        double c = std::cos(w);
        double a0 = 1.0 + alpha;
        switch (type) {
            case SoundRecipe::Filter::LOWPASS:
                b0 = (1.0 - c) / 2.0;
                b1 = 1.0 - c;
                b2 = b0;
                break;
            case SoundRecipe::Filter::HIGHPASS:
                b0 = (1.0 + c) / 2.0;
                b1 = -(1.0 + c);
                b2 = b0;
                break;
            case SoundRecipe::Filter::BANDPASS:
                b0 = alpha;
                b1 = 0.0;
                b2 = -alpha;
                break;
        }
        b0 /= a0;
        b1 /= a0;
        b2 /= a0;
        a1 = -2.0 * c / a0;
        a2 = (1.0 - alpha) / a0;
    }

    double process(double x) {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

}  // namespace

void Synthesizer::addLayer(const SoundRecipe::Layer& layer, std::vector<double>& mix) {
    const auto first = static_cast<size_t>(std::lround(layer.start * SAMPLE_RATE));
    const auto count = static_cast<size_t>(std::lround(layer.length * SAMPLE_RATE));
    const double endFrequency = layer.endFrequency > 0.0 ? layer.endFrequency : layer.frequency;
    const double glide = std::log(endFrequency / layer.frequency);
    double phase = 0.0;
    double modPhase = 0.0;
    Noise noise(layer.seed);
    Biquad filter;
    for (size_t i = 0; i < count && first + i < mix.size(); ++i) {
        double t = static_cast<double>(i) / SAMPLE_RATE;
        double progress = t / layer.length;
        double frequency = layer.frequency * std::exp(glide * progress);
        if (layer.vibratoDepth != 0.0) {
            frequency *=
                std::pow(2.0, layer.vibratoDepth / 12.0 * std::sin(TWO_PI * layer.vibratoRate * t));
        }
        double level = envelope(layer, t);
        double sample = 0.0;
        switch (layer.kind) {
            case SoundRecipe::Kind::TONE:
                sample = oscillator(layer.wave, phase, frequency);
                break;
            case SoundRecipe::Kind::FM: {
                // The modulation fades faster than the note: bright strike, pure ring.
                double depth = layer.index * level * level;
                sample = std::sin(TWO_PI * phase + depth * std::sin(TWO_PI * modPhase));
                modPhase += frequency * layer.ratio / SAMPLE_RATE;
                break;
            }
            case SoundRecipe::Kind::NOISE:
                if (i % 16 == 0) {
                    filter.set(layer.filter, frequency, layer.q);
                }
                sample = filter.process(noise.next());
                break;
        }
        phase += frequency / SAMPLE_RATE;
        phase -= std::floor(phase);
        modPhase -= std::floor(modPhase);
        mix[first + i] += sample * level * layer.gain;
    }
}

std::vector<float> Synthesizer::render(const SoundRecipe& recipe) {
    const auto total = static_cast<size_t>(std::lround((recipe.getLength() + TAIL) * SAMPLE_RATE));
    std::vector<double> mix(total, 0.0);
    for (const SoundRecipe::Layer& layer : recipe.getLayers()) {
        addLayer(layer, mix);
    }
    // A one-pole high-pass at 20 Hz takes out any offset the layers left.
    double previousIn = 0.0;
    double previousOut = 0.0;
    const double r = 1.0 - TWO_PI * 20.0 / SAMPLE_RATE;
    for (double& s : mix) {
        double out = s - previousIn + r * previousOut;
        previousIn = s;
        previousOut = out;
        s = out;
    }
    double peak = 0.0;
    for (double s : mix) {
        peak = std::max(peak, std::abs(s));
    }
    std::vector<float> samples(total, 0.0f);
    if (peak <= 0.0) {
        return samples;
    }
    const double scale = recipe.getPeak() / peak;
    for (size_t i = 0; i < total; ++i) {
        samples[i] = static_cast<float>(mix[i] * scale);
    }
    return samples;
}

}  // namespace sounds
