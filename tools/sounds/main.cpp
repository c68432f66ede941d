// sound_synth: synthesises one sound effect of the game from its recipe.
//
//   sound_synth --recipe FILE.sound --out FILE.ogg
//
// The sound's name (the recipe's file stem) titles the stream and picks its serial number.
// Exit status 0 on success; 1 with one line on stderr when the recipe is bad or the file
// cannot be written.

#include <CLI/CLI.hpp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "OggVorbisWriter.h"
#include "SoundRecipe.h"
#include "Synthesizer.h"

int main(int argc, char** argv) {
    CLI::App app{"Synthesises a sound effect into Ogg Vorbis"};
    std::string recipePath;
    std::string outPath;
    app.add_option("--recipe", recipePath, "recipe file")->required();
    app.add_option("--out", outPath, "Ogg Vorbis file to write")->required();
    CLI11_PARSE(app, argc, argv);

    std::ifstream in(recipePath, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "sound_synth: cannot read %s\n", recipePath.c_str());
        return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    sounds::SoundRecipe recipe;
    if (!recipe.parse(text.str())) {
        std::fprintf(stderr, "sound_synth: %s: %s\n", recipePath.c_str(),
                     recipe.getError().c_str());
        return 1;
    }
    const std::string name = std::filesystem::path(recipePath).stem().string();
    std::vector<float> samples = sounds::Synthesizer::render(recipe);
    std::string ogg = sounds::OggVorbisWriter::encode(
        samples, sounds::Synthesizer::SAMPLE_RATE, sounds::OggVorbisWriter::serialFor(name), name);
    if (ogg.empty()) {
        std::fprintf(stderr, "sound_synth: %s: the encoder failed\n", name.c_str());
        return 1;
    }
    // Written beside the target and renamed, so a failed run never leaves half a file.
    const std::string temporary = outPath + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(ogg.data(), static_cast<std::streamsize>(ogg.size()));
        if (!out) {
            std::fprintf(stderr, "sound_synth: cannot write %s\n", outPath.c_str());
            return 1;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, outPath, error);
    if (error) {
        std::fprintf(stderr, "sound_synth: cannot write %s\n", outPath.c_str());
        return 1;
    }
    return 0;
}
