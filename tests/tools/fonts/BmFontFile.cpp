/*
 * Reads the font text line by line: the first word picks the kind, the remaining key=value words
 * go into a map, and the fields needed are converted from there. The first bad line stops the
 * parse with its number in error, and what earlier lines filled in stays. parse() clears nothing
 * beforehand, so it expects a fresh object. The declared counts are only stored, for the caller to
 * compare with the maps.
 */
#include "BmFontFile.h"

#include <cstdlib>
#include <sstream>

namespace {

// Splits `key=value key="quoted value"` words into a map.
bool readPairs(std::istringstream& in, std::map<std::string, std::string>& out) {
    // The kind word has already been taken from the stream, so this is the remainder of the line.
    // An empty remainder gives no pairs and still succeeds.
    std::string rest;
    std::getline(in, rest);
    size_t i = 0;
    while (i < rest.size()) {
        while (i < rest.size() && rest[i] == ' ') {
            ++i;
        }
        if (i >= rest.size()) {
            break;
        }
        size_t eq = rest.find('=', i);
        if (eq == std::string::npos) {
            return false;
        }
        std::string key = rest.substr(i, eq - i);
        i = eq + 1;
        std::string value;
        // Quotes let a value hold spaces. In ` face="A B" size=32` the key face ends at index 5,
        // the quotes stand at 6 and 10, the value is A B, and reading goes on at 11.
        if (i < rest.size() && rest[i] == '"') {
            size_t close = rest.find('"', i + 1);
            if (close == std::string::npos) {
                return false;
            }
            value = rest.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            size_t end = rest.find(' ', i);
            value = rest.substr(i, end == std::string::npos ? std::string::npos : end - i);
            i = end == std::string::npos ? rest.size() : end;
        }
        // When a key is repeated on a line, the last value wins.
        out[key] = value;
    }
    return true;
}

bool number(const std::map<std::string, std::string>& pairs, const std::string& key, int& out) {
    auto it = pairs.find(key);
    if (it == pairs.end() || it->second.empty()) {
        return false;
    }
    char* end = nullptr;
    long value = std::strtol(it->second.c_str(), &end, 10);
    // The whole value must be a number: "12" passes, while "12px" stops at the p and fails. On
    // failure out keeps its old value.
    if (*end != '\0') {
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

}  // namespace

bool BmFontFile::parse(const std::string& text) {
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    while (std::getline(lines, line)) {
        // Blank lines are counted too, so the number in an error matches the file.
        ++lineNumber;
        std::istringstream in(line);
        std::string kind;
        if (!(in >> kind)) {
            continue;
        }
        std::map<std::string, std::string> pairs;
        if (!readPairs(in, pairs)) {
            error = "line " + std::to_string(lineNumber) + ": malformed pairs";
            return false;
        }
        bool ok = true;
        if (kind == "info") {
            ok = number(pairs, "size", size);
        } else if (kind == "common") {
            ok = number(pairs, "lineHeight", lineHeight) && number(pairs, "base", base) &&
                 number(pairs, "scaleW", scaleW) && number(pairs, "scaleH", scaleH) &&
                 number(pairs, "pages", pages);
        } else if (kind == "page") {
            // A missing key yields an empty string here, so it fails just like file="".
            pageFile = pairs["file"];
            ok = !pageFile.empty();
        } else if (kind == "chars") {
            ok = number(pairs, "count", declaredChars);
        } else if (kind == "char") {
            int id = 0;
            Glyph g;
            ok = number(pairs, "id", id) && number(pairs, "x", g.x) && number(pairs, "y", g.y) &&
                 number(pairs, "width", g.width) && number(pairs, "height", g.height) &&
                 number(pairs, "xoffset", g.xOffset) && number(pairs, "yoffset", g.yOffset) &&
                 number(pairs, "xadvance", g.xAdvance) && number(pairs, "page", g.page);
            // emplace refuses an id that is already there, which makes a duplicate glyph an error.
            // Testing ok first keeps a half-read glyph out of the map.
            ok = ok && glyphs.emplace(id, g).second;
        } else if (kind == "kernings") {
            ok = number(pairs, "count", declaredKernings);
        } else if (kind == "kerning") {
            int first = 0, second = 0, amount = 0;
            // The key is the ordered pair, so (65, 86) and (86, 65) are separate entries, and only
            // a repeat of the same order fails.
            ok = number(pairs, "first", first) && number(pairs, "second", second) &&
                 number(pairs, "amount", amount) &&
                 kernings.emplace(std::make_pair(first, second), amount).second;
        } else {
            ok = false;
        }
        if (!ok) {
            error = "line " + std::to_string(lineNumber) + ": bad '" + kind + "' line";
            return false;
        }
    }
    return true;
}
