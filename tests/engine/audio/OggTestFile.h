#pragma once

#include <string>

namespace engine::audiotest {

/// Writes a mono Ogg Vorbis file of exactly `frames` samples at `sampleRate` (a quiet
/// tone), so its length is frames / sampleRate seconds. False when the file cannot be
/// written.
bool writeOggTone(const std::string& path, long frames, long sampleRate = 22050);

/// A fresh directory under the system's temporary directory, removed by the destructor.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    /// The directory, ending with '/'.
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

}  // namespace engine::audiotest
