/*
 * Turns plist text into plain structs for the sheet tests to compare. readPlist walks the frames
 * dictionary and then the metadata, using valueAfter for each lookup, and fills one Plist keyed by
 * frame name. Missing keys leave zeros or empty text rather than stopping the read.
 */
#pragma once

// Reading the builder's plists back in the tests: pugixml over the agreed format.

#include <pugixml.hpp>

#include <cstdio>
#include <map>
#include <string>

namespace sheet_test {

struct PlistFrame {
    int x = 0, y = 0, w = 0, h = 0;      // "frame"
    int ox = 0, oy = 0;                  // "offset"
    bool rotated = false;                // "rotated"
    int sx = 0, sy = 0, sw = 0, sh = 0;  // "sourceColorRect"
    int width = 0, height = 0;           // "sourceSize"
};

// ok says only that the text parsed as XML; keys that are absent show up as default values, so
// callers must check the fields too.
struct Plist {
    std::map<std::string, PlistFrame> frames;
    int format = 0;
    int width = 0, height = 0;
    std::string texture;
    bool ok = false;
};

// A plist dictionary is a flat run of siblings, each key followed by its value, so the value is
// the node right after the matching key. An unknown key gives a null node, on which pugixml's text
// and name calls return empty strings.
inline pugi::xml_node valueAfter(pugi::xml_node dict, const char* key) {
    for (pugi::xml_node k = dict.child("key"); k; k = k.next_sibling("key")) {
        if (std::string(k.text().get()) == key) {
            return k.next_sibling();
        }
    }
    return {};
}

inline Plist readPlist(const std::string& text) {
    Plist plist;
    pugi::xml_document doc;
    if (!doc.load_string(text.c_str())) {
        return plist;
    }
    pugi::xml_node root = doc.child("plist").child("dict");
    pugi::xml_node frames = valueAfter(root, "frames");
    for (pugi::xml_node k = frames.child("key"); k; k = k.next_sibling("key")) {
        pugi::xml_node d = k.next_sibling("dict");
        PlistFrame f;
        // The scan accepts whole numbers only: at the point in "1.5" it stops and the remaining
        // fields stay 0.
        std::sscanf(valueAfter(d, "frame").text().get(), "{{%d,%d},{%d,%d}}", &f.x, &f.y, &f.w,
                    &f.h);
        std::sscanf(valueAfter(d, "offset").text().get(), "{%d,%d}", &f.ox, &f.oy);
        // Plist booleans are elements named true or false without any text, so the element's name
        // is the value.
        f.rotated = std::string(valueAfter(d, "rotated").name()) == "true";
        std::sscanf(valueAfter(d, "sourceColorRect").text().get(), "{{%d,%d},{%d,%d}}", &f.sx,
                    &f.sy, &f.sw, &f.sh);
        std::sscanf(valueAfter(d, "sourceSize").text().get(), "{%d,%d}", &f.width, &f.height);
        plist.frames[k.text().get()] = f;
    }
    pugi::xml_node meta = valueAfter(root, "metadata");
    plist.format = valueAfter(meta, "format").text().as_int();
    std::sscanf(valueAfter(meta, "size").text().get(), "{%d,%d}", &plist.width, &plist.height);
    plist.texture = valueAfter(meta, "textureFileName").text().get();
    plist.ok = true;
    return plist;
}

}  // namespace sheet_test
