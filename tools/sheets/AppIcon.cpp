/*
 * Looks up one frame by name in the frame list, has its SVG text completed by FrameArt and
 * rasterises that text at the requested size. The design size in the list serves only to prove
 * that the frame is square. Each failing step returns an empty image, with the message set here or
 * by the helper that failed.
 */
#include "tools/sheets/AppIcon.h"

#include "tools/common/SvgRenderer.h"
#include "tools/sheets/FrameArt.h"
#include "tools/sheets/FrameList.h"

namespace sheets {

namespace {

engine::Image failWith(std::string* error, std::string message) {
    if (error != nullptr) {
        *error = std::move(message);
    }
    return {};
}

}  // namespace

engine::Image AppIcon::render(const std::string& artDir, const std::string& frame, int size,
                              std::string* error) {
    // Checked before any file is read, so a bad size is reported even when the art folder is
    // missing.
    if (size < MIN_SIZE || size > MAX_SIZE) {
        return failWith(error, "icon size " + std::to_string(size) + " is outside " +
                                   std::to_string(MIN_SIZE) + "-" + std::to_string(MAX_SIZE));
    }
    FrameList list;
    if (!list.load(artDir + "/frames.txt", error)) {
        return {};
    }
    for (const FrameList::Frame& entry : list.frames()) {
        if (entry.name != frame) {
            continue;
        }
        // The output is size × size, so a frame with unequal sides could not keep its proportions.
        if (entry.width != entry.height) {
            return failWith(error, "icon frame " + frame + " is not square");
        }
        FrameArt art(artDir);
        const std::string svg = art.svgFor(entry, error);
        if (svg.empty()) {
            return {};
        }
        return tools::SvgRenderer::render(svg, size, size, frame + " (" + entry.source + ")",
                                          error);
    }
    return failWith(error, "no frame " + frame + " in the frame list");
}

}  // namespace sheets
