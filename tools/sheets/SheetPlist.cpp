/*
 * Formats a packed page as plist text, one dictionary per frame followed by the page's metadata,
 * with sizes and positions written as brace strings by `pair` and `rect`.
 */
#include "tools/sheets/SheetPlist.h"

#include "tools/common/PlistWriter.h"

namespace sheets {

namespace {

std::string pair(int a, int b) {
    return "{" + std::to_string(a) + "," + std::to_string(b) + "}";
}

std::string rect(int x, int y, int w, int h) {
    return "{" + pair(x, y) + "," + pair(w, h) + "}";
}

}  // namespace

std::string SheetPlist::offsetOf(const SheetPacker::Packed& f) {
    // Both centres are doubled before subtracting, so the halving is exact. A source 10 wide with
    // a trim at x = 3 of width 6 gives (6 + 6 - 10) / 2 = 1.
    const int ox = (2 * f.trim.x + f.trim.width - f.sourceWidth) / 2;
    // The sign is flipped because rows count downwards.
    const int oy = (f.sourceHeight - 2 * f.trim.y - f.trim.height) / 2;
    return pair(ox, oy);
}

std::string SheetPlist::write(const SheetPacker::Page& page,
                              const std::vector<SheetPacker::Packed>& packed,
                              const std::string& textureFile) {
    tools::PlistWriter w;
    w.beginDict();
    w.key("frames");
    w.beginDict();
    for (std::size_t index : page.frames) {
        const SheetPacker::Packed& f = packed[index];
        w.key(f.name);
        w.beginDict();
        w.key("frame");
        // Width and height are those of the unturned frame even when `rotated` is set; on the page
        // they are then swapped.
        w.string(rect(f.x, f.y, f.trim.width, f.trim.height));
        w.key("offset");
        w.string(offsetOf(f));
        w.key("rotated");
        w.boolean(f.rotated);
        w.key("sourceColorRect");
        w.string(rect(f.trim.x, f.trim.y, f.trim.width, f.trim.height));
        w.key("sourceSize");
        w.string(pair(f.sourceWidth, f.sourceHeight));
        w.endDict();
    }
    w.endDict();
    w.key("metadata");
    w.beginDict();
    w.key("format");
    w.integer(2);
    w.key("size");
    w.string(pair(page.width, page.height));
    w.key("textureFileName");
    w.string(textureFile);
    w.endDict();
    w.endDict();
    return w.finish();
}

}  // namespace sheets
