// The sheets builder: `miravel_sheets build …` makes one resolution bucket of sprite sheets
// and textures; `miravel_sheets catalog …` writes the generated frame catalogs;
// `miravel_sheets icon …` renders the application icon at one size.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "tools/common/OutputFile.h"
#include "tools/sheets/AppIcon.h"
#include "tools/sheets/SheetsBuilder.h"

namespace {

int usage() {
    // Returning 2 lets main pass this straight on as the exit status, which keeps a bad command
    // line apart from a run that started and failed with 1.
    std::fprintf(stderr,
                 "usage: miravel_sheets build --art DIR --out DIR --scale N [--max-side N] "
                 "[--contact FILE.png]\n"
                 "       miravel_sheets catalog --frames FILE --out DIR\n"
                 "       miravel_sheets icon --art DIR --frame NAME --size N --out FILE.png\n");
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
    std::string frame;
    int size = 0;
    // Options come as name and value pairs, so the body advances `i` a second time to take the
    // value. The same names are accepted for whichever command was given, and one that the command
    // has no use for is simply ignored.
    for (int i = 2; i < argc; ++i) {
        const std::string arg = argv[i];
        // This test must stay ahead of `argv[++i]`: a name in last place has no value to read.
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
        } else if (arg == "--frame") {
            frame = value;
        } else if (arg == "--size") {
            size = std::atoi(value.c_str());
        } else {
            return usage();
        }
    }
    std::string error;
    bool ok = false;
    // Each branch needs its own options to be non-empty, so a known command with one of these
    // missing falls through to the usage text just like an unknown command.
    if (command == "build" && !options.artDir.empty() && !options.outDir.empty()) {
        ok = sheets::SheetsBuilder::build(options, &error);
    } else if (command == "catalog" && !frames.empty() && !options.outDir.empty()) {
        ok = sheets::SheetsBuilder::writeCatalogs(frames, options.outDir, &error);
    } else if (command == "icon" && !options.artDir.empty() && !frame.empty() &&
               !options.outDir.empty()) {
        // An empty image means rendering failed, and `error` is left as render set it. The
        // encoder's message replaces it only when there was an image but no PNG bytes came out.
        const engine::Image icon = sheets::AppIcon::render(options.artDir, frame, size, &error);
        const std::string png = icon.isEmpty() ? std::string() : icon.encodePng();
        if (!icon.isEmpty() && png.empty()) {
            error = "cannot encode the icon: " + icon.getError();
        }
        // For this command `--out` names the PNG file itself, so `outDir` holds a file path here
        // and not a folder.
        ok = !png.empty() && tools::OutputFile::writeIfChanged(options.outDir, png, &error);
    } else {
        return usage();
    }
    if (!ok) {
        std::fprintf(stderr, "miravel_sheets: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
