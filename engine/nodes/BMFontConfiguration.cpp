/*
 * Turns the text of a bitmap font into lookup tables for glyphs and kerning, and keeps the results
 * cached by full path. getOrLoad resolves the file name, answers from the cache when it can, and
 * otherwise hands the file's text to parse. There each line is cut into a tag and key=value pairs
 * and its values are checked. Pages and glyphs wait in local containers until the whole text has
 * been read, because a glyph is kept only if its page turns out to exist.
 */
#include "engine/nodes/BMFontConfiguration.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <optional>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {

// More pages than this is not a font we made; refusing keeps a hostile `pages=` from
// allocating without bound.
constexpr int MAX_PAGES = 256;
constexpr std::uint32_t MAX_CODE_POINT = 0x10FFFF;

// Newline is absent because parse has already split the text there; carriage return is included,
// so files with CRLF endings read the same.
bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

/// One line of the file: its tag and its key=value pairs (quotes removed).
struct Line {
    // Views into the text given to tokenize, valid only while that text lives; whatever the font
    // keeps is copied into a std::string.
    std::string_view tag;
    std::vector<std::pair<std::string_view, std::string_view>> pairs;

    std::optional<std::string_view> get(std::string_view key) const {
        // The last occurrence wins, like a later assignment.
        for (auto it = pairs.rbegin(); it != pairs.rend(); ++it) {
            if (it->first == key) {
                return it->second;
            }
        }
        return std::nullopt;
    }

    // Missing, empty, malformed and out-of-range values all give nullopt, so callers need a single
    // test. The whole text has to be the number: "12" gives 12, while "12px" and "+12" give
    // nothing.
    std::optional<int> getInt(std::string_view key) const {
        const auto text = get(key);
        if (!text || text->empty()) {
            return std::nullopt;
        }
        int value = 0;
        const char* end = text->data() + text->size();
        const auto [ptr, ec] = std::from_chars(text->data(), end, value);
        if (ec != std::errc() || ptr != end) {
            return std::nullopt;
        }
        return value;
    }
};

/// Splits a line into tag and pairs; nullopt when a quoted value is not closed.
std::optional<Line> tokenize(std::string_view text) {
    Line line;
    std::size_t i = 0;
    auto skipSpaces = [&] {
        while (i < text.size() && isSpace(text[i])) {
            ++i;
        }
    };
    skipSpaces();
    const std::size_t tagStart = i;
    while (i < text.size() && !isSpace(text[i])) {
        ++i;
    }
    line.tag = text.substr(tagStart, i - tagStart);
    while (true) {
        skipSpaces();
        if (i >= text.size()) {
            break;
        }
        const std::size_t keyStart = i;
        while (i < text.size() && !isSpace(text[i]) && text[i] != '=') {
            ++i;
        }
        const std::string_view key = text.substr(keyStart, i - keyStart);
        if (i >= text.size() || text[i] != '=') {
            continue;  // a bare word carries nothing we read
        }
        // Stepping over the `=` also guarantees progress when the key is empty, as in a stray
        // `=5`.
        ++i;
        std::string_view value;
        // Quotes let a value hold spaces: `face="My Font"` gives My Font. There is no escape
        // sequence, so the next quote ends the value.
        if (i < text.size() && text[i] == '"') {
            const std::size_t close = text.find('"', i + 1);
            if (close == std::string_view::npos) {
                return std::nullopt;
            }
            value = text.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            const std::size_t valueStart = i;
            while (i < text.size() && !isSpace(text[i])) {
                ++i;
            }
            value = text.substr(valueStart, i - valueStart);
        }
        line.pairs.emplace_back(key, value);
    }
    return line;
}

std::optional<BMFontConfiguration::Glyph> readGlyph(const Line& line) {
    const auto id = line.getInt("id");
    const auto x = line.getInt("x");
    const auto y = line.getInt("y");
    const auto width = line.getInt("width");
    const auto height = line.getInt("height");
    const auto xOffset = line.getInt("xoffset");
    const auto yOffset = line.getInt("yoffset");
    const auto xAdvance = line.getInt("xadvance");
    if (!id || !x || !y || !width || !height || !xOffset || !yOffset || !xAdvance) {
        return std::nullopt;
    }
    // Single-page fonts from some tools leave the page out.
    const auto page = line.get("page") ? line.getInt("page") : std::optional<int>(0);
    // Offsets and the advance may be negative, so they are not bounded here. A page that is
    // present but unreadable rejects the glyph, while an absent one has already become page 0.
    if (!page || *id < 0 || static_cast<std::uint32_t>(*id) > MAX_CODE_POINT || *x < 0 || *y < 0 ||
        *width < 0 || *height < 0 || *page < 0 || *page >= MAX_PAGES) {
        return std::nullopt;
    }
    BMFontConfiguration::Glyph glyph;
    glyph.id = static_cast<std::uint32_t>(*id);
    glyph.x = *x;
    glyph.y = *y;
    glyph.width = *width;
    glyph.height = *height;
    glyph.xOffset = *xOffset;
    glyph.yOffset = *yOffset;
    glyph.xAdvance = *xAdvance;
    glyph.page = *page;
    return glyph;
}

std::unordered_map<std::string, RefPtr<BMFontConfiguration>>& cache() {
    static std::unordered_map<std::string, RefPtr<BMFontConfiguration>> fonts;
    return fonts;
}

/// Empties the cache on the director's reset, so a game booted again in the same process reads
/// its fonts afresh. A purge removes every listener and a new director brings a new
/// dispatcher: register again whenever ours is no longer registered.
void listenToDirectorReset() {
    // Kept across calls so that the check below can tell whether the earlier registration still
    // stands.
    static RefPtr<EventListenerCustom> listener;
    if (listener && listener->isRegistered()) {
        return;
    }
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    if (!dispatcher) {
        return;
    }
    listener =
        EventListenerCustom::create(Director::EVENT_RESET, [](EventCustom*) { cache().clear(); });
    dispatcher->addEventListenerWithFixedPriority(listener.get(), 0);
}

}  // namespace

BMFontConfiguration* BMFontConfiguration::getOrLoad(const std::string& fntFile) {
    auto* files = FileUtils::getInstance();
    // The resolved path is the cache key, so two names that lead to one path share an entry.
    const std::string path = files->fullPathForFilename(fntFile);
    if (path.empty()) {
        log("BMFont: \"%s\" not found", fntFile.c_str());
        return nullptr;
    }
    // Done before the lookup, so that a cache hit also renews a listener lost to a purge.
    listenToDirectorReset();
    auto& fonts = cache();
    if (const auto it = fonts.find(path); it != fonts.end()) {
        // A borrowed pointer: the cache holds the reference, so a caller that keeps the font past
        // a purge needs a RefPtr of its own.
        return it->second.get();
    }
    const std::size_t slash = path.rfind('/');
    // The trailing slash is kept because parse simply joins folder and name: `fonts/a.fnt` gives
    // `fonts/`.
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    std::string error;
    RefPtr<BMFontConfiguration> font = parse(files->getStringFromFile(path), error, folder);
    if (!font) {
        log("BMFont: \"%s\" rejected: %s", path.c_str(), error.c_str());
        // A rejected font is not cached, so the next request reads and parses the file again.
        return nullptr;
    }
    fonts.emplace(path, font);
    return font.get();
}

void BMFontConfiguration::purgeCache() {
    cache().clear();
}

RefPtr<BMFontConfiguration> BMFontConfiguration::parse(std::string_view text, std::string& error,
                                                       const std::string& pageFolder) {
    error.clear();
    RefPtr<BMFontConfiguration> font;
    {
        auto* raw = new BMFontConfiguration();
        font = raw;
        raw->release();  // the RefPtr holds the only reference
    }
    // A UTF-8 byte order mark would otherwise become part of the first tag and hide that line.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3);
    }

    bool haveCommon = false;
    int declaredPages = 0;
    std::map<int, std::string> pages;
    std::vector<Glyph> glyphs;

    std::size_t start = 0;
    // With `<=`, text ending in a newline yields one last empty line, whose empty tag matches
    // nothing. Without a final newline, `end + 1` passes the size and ends the loop.
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const auto line = tokenize(text.substr(start, end - start));
        start = end + 1;
        if (!line) {
            continue;
        }
        if (line->tag == "info") {
            if (const auto face = line->get("face")) {
                font->face_ = std::string(*face);
            }
            font->fontSize_ = line->getInt("size").value_or(0);
        } else if (line->tag == "common") {
            const auto lineHeight = line->getInt("lineHeight");
            const auto base = line->getInt("base");
            const int pageCount = line->getInt("pages").value_or(1);
            // The flag is set only after these checks, so an unusable common line counts as absent
            // and a later good one can still serve. A missing `pages` means 1.
            if (!lineHeight || *lineHeight <= 0 || !base || pageCount < 0 ||
                pageCount > MAX_PAGES) {
                continue;
            }
            haveCommon = true;
            font->lineHeight_ = *lineHeight;
            font->base_ = *base;
            font->scaleW_ = std::max(0, line->getInt("scaleW").value_or(0));
            font->scaleH_ = std::max(0, line->getInt("scaleH").value_or(0));
            declaredPages = pageCount;
        } else if (line->tag == "page") {
            const auto id = line->getInt("id");
            const auto file = line->get("file");
            if (!id || *id < 0 || *id >= MAX_PAGES || !file || file->empty()) {
                continue;
            }
            pages[*id] = pageFolder + std::string(*file);
        } else if (line->tag == "char") {
            if (auto glyph = readGlyph(*line)) {
                glyphs.push_back(*glyph);
            }
        } else if (line->tag == "kerning") {
            const auto first = line->getInt("first");
            const auto second = line->getInt("second");
            const auto amount = line->getInt("amount");
            if (!first || !second || !amount || *first < 0 || *second < 0) {
                continue;
            }
            // Order matters in the key: first and second are not interchangeable. A repeated pair
            // takes the last amount.
            font->kernings_[pairKey(static_cast<std::uint32_t>(*first),
                                    static_cast<std::uint32_t>(*second))] = *amount;
        }
    }

    if (!haveCommon) {
        error = "no usable common line";
        return nullptr;
    }
    // A page the common line did not declare belongs to no font we can trust.
    for (auto it = pages.begin(); it != pages.end();) {
        it = it->first >= declaredPages ? pages.erase(it) : std::next(it);
    }
    if (pages.empty()) {
        error = "no page";
        return nullptr;
    }
    // Ids index this vector directly, and the map is sorted, so its last key sets the size: pages
    // 0 and 2 give three entries, with an empty name at 1.
    font->pageFiles_.assign(static_cast<std::size_t>(pages.rbegin()->first) + 1, std::string());
    for (const auto& [id, file] : pages) {
        font->pageFiles_[static_cast<std::size_t>(id)] = file;
    }
    // Glyphs are filtered only now because `char` lines may precede the `page` lines they refer
    // to. A repeated code point keeps its last accepted glyph.
    for (const Glyph& glyph : glyphs) {
        const auto page = static_cast<std::size_t>(glyph.page);
        if (page < font->pageFiles_.size() && !font->pageFiles_[page].empty()) {
            font->glyphs_[glyph.id] = glyph;
        }
    }
    return font;
}

const BMFontConfiguration::Glyph* BMFontConfiguration::getGlyph(std::uint32_t id) const {
    const auto it = glyphs_.find(id);
    // Points into the map, which nothing changes after parse, so it stays valid as long as this
    // configuration lives.
    return it == glyphs_.end() ? nullptr : &it->second;
}

int BMFontConfiguration::getKerning(std::uint32_t first, std::uint32_t second) const {
    const auto it = kernings_.find(pairKey(first, second));
    return it == kernings_.end() ? 0 : it->second;
}

}  // namespace engine
