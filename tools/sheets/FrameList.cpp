/*
 * Reads the text list of pictures into frames, line by line, and checks every field on the way. A
 * section header sets the sheet for the lines after it, up to the next header. The first error
 * stops the parse and empties the list, so callers see either a complete list or none of it. Order
 * is preserved, both in the full list and in the per-sheet copies.
 */
#include "tools/sheets/FrameList.h"

#include <charconv>
#include <set>
#include <sstream>

#include "tools/common/OutputFile.h"

namespace sheets {

namespace {

// The whole text has to be a number: "12px", "+5" and an empty text all fail, because from_chars
// skips no blanks, takes no plus sign and must stop exactly at the end.
bool parseInt(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

bool isValidName(const std::string& name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') {
        return false;
    }
    for (std::size_t i = 0; i < name.size(); ++i) {
        const char c = name[i];
        // Reading name[i + 1] stays inside the name, since a slash in last place was refused
        // above. The test rejects empty parts such as "a//b".
        const bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                        (c == '/' && name[i + 1] != '/');
        if (!ok) {
            return false;
        }
    }
    // The catalog identifier must start with a letter.
    return name.front() >= 'a' && name.front() <= 'z';
}

}  // namespace

// An unreadable or empty file returns before parse runs, so frames from an earlier load remain in
// that case.
bool FrameList::load(const std::string& path, std::string* error) {
    const std::string text = tools::OutputFile::read(path);
    if (text.empty()) {
        if (error != nullptr) {
            *error = path + ": missing or empty";
        }
        return false;
    }
    return parse(text, error);
}

bool FrameList::parse(const std::string& text, std::string* error) {
    frames_.clear();
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    bool inSection = false;
    Sheet sheet = Sheet::Main;
    std::set<std::string> names;
    // Takes number by reference, so the message carries the line being read at the time of the
    // failure.
    auto fail = [&](const std::string& message) {
        if (error != nullptr) {
            *error = "frames line " + std::to_string(number) + ": " + message;
        }
        frames_.clear();
        return false;
    };
    while (std::getline(lines, line)) {
        ++number;
        // A comment starts at a hash anywhere in the line, so names, sources and options cannot
        // contain one.
        if (const auto hash = line.find('#'); hash != std::string::npos) {
            line.erase(hash);
        }
        std::istringstream words(line);
        std::vector<std::string> fields;
        for (std::string word; words >> word;) {
            fields.push_back(word);
        }
        if (fields.empty()) {
            continue;
        }
        // Words taken from a stream are never empty, so front() has a character to look at.
        if (fields[0].front() == '[') {
            if (fields.size() != 1) {
                return fail("junk after section header");
            }
            const std::string& s = fields[0];
            if (s == "[main]") {
                sheet = Sheet::Main;
            } else if (s == "[crystal]") {
                sheet = Sheet::Crystal;
            } else if (s == "[splash]") {
                sheet = Sheet::Splash;
            } else if (s == "[texture]") {
                sheet = Sheet::Texture;
            } else {
                return fail("unknown section " + s);
            }
            // A section may be opened more than once; its later frames simply join the same sheet.
            inSection = true;
            continue;
        }
        if (!inSection) {
            return fail("frame before any section");
        }
        if (fields.size() < 4) {
            return fail("expected: name width height source [options]");
        }
        Frame frame;
        frame.name = fields[0];
        frame.source = fields[3];
        frame.sheet = sheet;
        frame.line = number;
        if (!isValidName(frame.name)) {
            return fail("bad frame name '" + frame.name + "'");
        }
        // The numbers are parsed before the range tests, which therefore see real values. Both
        // limits are inclusive: 1 and 1024 pass, 0 and 1025 do not.
        if (!parseInt(fields[1], frame.width) || !parseInt(fields[2], frame.height) ||
            frame.width <= 0 || frame.height <= 0 || frame.width > MAX_DESIGN_SIDE ||
            frame.height > MAX_DESIGN_SIDE) {
            return fail("bad size for " + frame.name);
        }
        // This is a plain text search, so a harmless file name with two dots in a row, such as
        // "a..b.svg", is refused too.
        if (frame.source.find("..") != std::string::npos || frame.source.front() == '/') {
            return fail("source must stay inside the art folder");
        }
        // Options may come in any order, and a repeated one takes its last value.
        for (std::size_t i = 4; i < fields.size(); ++i) {
            const std::string& option = fields[i];
            if (option == "fixed") {
                frame.fixed = true;
            } else if (option.rfind("gem=", 0) == 0) {
                frame.gem = option.substr(4);
                int n = 0;
                // Exactly two characters are required because the text itself, not the number,
                // goes into the gem's file name: "03" passes, "3" and "13" fail.
                if (frame.gem.size() != 2 || !parseInt(frame.gem, n) || n < 1 || n > 12) {
                    return fail("gem must be 01 … 12");
                }
            } else if (option.rfind("facets=", 0) == 0) {
                if (!parseInt(option.substr(7), frame.facets) || frame.facets < 0 ||
                    frame.facets > 64) {
                    return fail("bad facet count");
                }
            } else {
                return fail("unknown option " + option);
            }
        }
        // The set covers the whole text, so a name must be unique across all sections and not just
        // in its own. It has to be recorded before the frame is moved away.
        if (!names.insert(frame.name).second) {
            return fail("duplicate frame " + frame.name);
        }
        frames_.push_back(std::move(frame));
    }
    return true;
}

std::vector<FrameList::Frame> FrameList::framesOf(Sheet sheet) const {
    std::vector<Frame> out;
    for (const Frame& f : frames_) {
        if (f.sheet == sheet) {
            out.push_back(f);
        }
    }
    return out;
}

}  // namespace sheets
