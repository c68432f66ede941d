// The sheets builder: `miravel_sheets build …` makes one resolution bucket of sprite sheets
// and textures; `miravel_sheets catalog …` writes the generated frame catalogs.
#include <cstdio>
#include <string>

#include "tools/sheets/SheetsBuilder.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: miravel_sheets build --art DIR --out DIR --scale N [--max-side N] "
                 "[--contact FILE.png]\n"
                 "       miravel_sheets catalog --frames FILE --out DIR\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        return usage();
    }
    const std::string command = argv[1];
    sheets::SheetsBuilder::Options options;
    std::string frames;
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) {
            return usage();
        }
        const std::string value = argv[++i];
        if (arg == "--art") {
            options.artDir = value;
        } else if (arg == "--out") {
            options.outDir = value;
        } else if (arg == "--scale") {
            options.scale = std::atoi(value.c_str());
        } else if (arg == "--max-side") {
            options.maxSide = std::atoi(value.c_str());
        } else if (arg == "--contact") {
            options.contactSheet = value;
        } else if (arg == "--frames") {
            frames = value;
        } else {
            return usage();
        }
    }
    std::string error;
    bool ok = false;
    if (command == "build" && !options.artDir.empty() && !options.outDir.empty()) {
        ok = sheets::SheetsBuilder::build(options, &error);
    } else if (command == "catalog" && !frames.empty() && !options.outDir.empty()) {
        ok = sheets::SheetsBuilder::writeCatalogs(frames, options.outDir, &error);
    } else {
        return usage();
    }
    if (!ok) {
        std::fprintf(stderr, "miravel_sheets: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
