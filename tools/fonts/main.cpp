// font_baker: bakes one bitmap font of the game for one resolution bucket.
//
//   font_baker --face FILE --name NAME --size PX --scale K --effects plain|outline
//              --charset FILE --out DIR
//
// Exit status 0 on success; 1 with one line on stderr when anything is wrong (no output
// files are left half written).

#include <CLI/CLI.hpp>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "FontBaker.h"

int main(int argc, char** argv) {
    CLI::App app{"Bakes a bitmap font (BMFont text + PNG page) from a scalable face"};
    fonts::FontBaker::Settings settings;
    std::string charsetPath;
    std::string effects = "plain";
    std::string outDir;
    app.add_option("--face", settings.facePath, "scalable font file")->required();
    app.add_option("--name", settings.name, "output file stem")->required();
    app.add_option("--size", settings.size, "nominal size in pixels at scale 1")->required();
    app.add_option("--scale", settings.scale, "bucket factor")->required();
    app.add_option("--effects", effects, "plain or outline")
        ->check(CLI::IsMember({"plain", "outline"}));
    app.add_option("--charset", charsetPath, "file holding every character to bake")->required();
    app.add_option("--out", outDir, "output folder")->required();
    CLI11_PARSE(app, argc, argv);

    std::ifstream charsetFile(charsetPath, std::ios::binary);
    if (!charsetFile) {
        std::fprintf(stderr, "font_baker: cannot read the charset %s\n", charsetPath.c_str());
        return 1;
    }
    std::ostringstream charset;
    charset << charsetFile.rdbuf();
    settings.charset = charset.str();
    settings.effects = effects == "outline" ? fonts::FontBaker::Effects::OUTLINE
                                            : fonts::FontBaker::Effects::PLAIN;

    fonts::FontBaker baker(settings);
    if (!baker.bake(outDir)) {
        std::fprintf(stderr, "font_baker: %s: %s\n", settings.name.c_str(),
                     baker.getError().c_str());
        return 1;
    }
    return 0;
}
