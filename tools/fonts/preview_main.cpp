// font_preview: a review picture of the baked fonts of one bucket, in the game's label
// styles (not shipped).
//
//   font_preview --bucket DIR --scale K --out FILE.png

#include <CLI/CLI.hpp>
#include <cstdio>

#include "FontPreview.h"

int main(int argc, char** argv) {
    CLI::App app{"Renders sample texts with the baked fonts for review"};
    std::string bucket;
    float scale = 1.0f;
    std::string out;
    app.add_option("--bucket", bucket, "bucket folder holding the fonts")->required();
    app.add_option("--scale", scale, "pixels per design unit")
        ->required()
        ->check(CLI::Range(1.0f, 8.0f));
    app.add_option("--out", out, "PNG to write")->required();
    CLI11_PARSE(app, argc, argv);

    fonts::FontPreview preview;
    if (!preview.render(bucket, scale, fonts::FontPreview::gameSamples())) {
        std::fprintf(stderr, "font_preview: %s\n", preview.getError().c_str());
        return 1;
    }
    if (!preview.getImage().savePngFile(out)) {
        std::fprintf(stderr, "font_preview: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}
