#pragma once

#include <map>
#include <string>
#include <utility>

/// A BMFont text file read for checking: the common line, the page and every glyph and
/// kerning pair. Strict: an unknown line kind or a malformed number fails the whole file.
class BmFontFile {
public:
    struct Glyph {
        int x = 0, y = 0, width = 0, height = 0;
        int xOffset = 0, yOffset = 0, xAdvance = 0, page = 0;
    };

    bool parse(const std::string& text);

    int size = 0;
    int lineHeight = 0;
    int base = 0;
    int scaleW = 0;
    int scaleH = 0;
    int pages = 0;
    int declaredChars = -1;
    int declaredKernings = -1;
    std::string pageFile;
    std::map<int, Glyph> glyphs;
    std::map<std::pair<int, int>, int> kernings;
    std::string error;

    int kerning(int first, int second) const {
        auto it = kernings.find({first, second});
        return it == kernings.end() ? 0 : it->second;
    }
};
