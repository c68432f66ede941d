#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sounds {

/// Encodes mono samples as an Ogg Vorbis file in memory.
///
/// Fixed quality, a caller-chosen stream serial number and no time-dependent comment, so
/// the same samples always give the same bytes (the encoder itself is deterministic).
class OggVorbisWriter {
public:
    /// Empty on failure (no samples, or the encoder refused its settings).
    static std::string encode(const std::vector<float>& samples, int sampleRate, uint32_t serial,
                              const std::string& title);

    /// A stable serial number for a sound name (FNV-1a).
    static uint32_t serialFor(const std::string& name);
};

}  // namespace sounds
