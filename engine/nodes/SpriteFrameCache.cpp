/*
 * Reads sprite-sheet property lists into a map of frames by name, and keeps a record per file of
 * the frames it added. Loading resolves the path, checks the document, loads the texture and then
 * validates frames one by one, so one bad frame does not stop the others. The map answers lookups;
 * the records prevent a second read and tell removal which entries belong to a file. Both are
 * emptied together when the director's reset event arrives, through a listener that getInstance
 * keeps registered.
 */
#include "engine/nodes/SpriteFrameCache.h"

#include <pugixml.hpp>

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/base/EngineContext.h"
#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace engine {

namespace {

constexpr int LISTENER_PRIORITY = -100;

// The value element that follows <key>name</key> in a plist <dict>, or an empty node.
pugi::xml_node dictValue(const pugi::xml_node& dict, const char* name) {
    // Only direct children are searched and the first matching key wins. An empty node has no
    // children, so lookups can be chained without checking each step, as with "format" inside a
    // missing "metadata".
    for (pugi::xml_node child = dict.first_child(); child; child = child.next_sibling()) {
        if (std::strcmp(child.name(), "key") == 0 && std::strcmp(child.child_value(), name) == 0) {
            pugi::xml_node value = child.next_sibling();
            while (value && value.type() != pugi::node_element) {
                value = value.next_sibling();
            }
            return value;
        }
    }
    return {};
}

// Reads exactly `count` numbers from a plist geometry string such as "{{1,2},{3,4}}" or
// "{5,6}": braces, commas and spaces are separators, anything else must be a finite number.
bool parseNumbers(const pugi::xml_node& node, float* out, int count) {
    // An empty node fails here, so a missing key and a malformed value are reported alike. On
    // failure `out` may already be partly written and must not be used.
    if (!node || std::strcmp(node.name(), "string") != 0) {
        return false;
    }
    const char* text = node.child_value();
    const char* p = text;
    int found = 0;
    int depth = 0;
    while (*p) {
        const char c = *p;
        if (c == '{') {
            ++depth;
            ++p;
        } else if (c == '}') {
            // Checked at every closing brace, so "}{" fails at once although its braces balance in
            // number.
            if (--depth < 0) {
                return false;
            }
            ++p;
        } else if (c == ',' || c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            ++p;
        } else {
            if (found == count) {
                return false;
            }
            char* end = nullptr;
            const double value = std::strtod(p, &end);
            // strtod also accepts "inf" and "nan", which the finite test rejects. Whole numbers up
            // to the 1e7 limit are still exact as floats.
            if (end == p || !std::isfinite(value) || std::fabs(value) > 1e7) {
                return false;
            }
            out[found++] = static_cast<float>(value);
            p = end;
        }
    }
    // For "{{1,2},{3,4}}" depth goes 1, 2, 1, 2, 1, 0 and four numbers are found. The first
    // character must be a brace, so a bare "5,6" or leading space fails; how the numbers are
    // grouped inside is not checked.
    return depth == 0 && found == count && text[0] == '{';
}

// Leaves `out` untouched when it returns false.
bool parseBool(const pugi::xml_node& node, bool& out) {
    if (!node) {
        return false;
    }
    if (std::strcmp(node.name(), "true") == 0) {
        out = true;
        return true;
    }
    if (std::strcmp(node.name(), "false") == 0) {
        out = false;
        return true;
    }
    return false;
}

std::string folderOf(const std::string& path) {
    // The slash is kept so a file name can be appended directly: "ui/a.plist" gives "ui/", and a
    // path without a slash gives "".
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    SpriteFrameCache* cache = &EngineContext::getInstance().getSpriteFrameCache();
    cache->listenToDirector();
    return cache;
}

void SpriteFrameCache::listenToDirector() {
    // Re-registered after a purge (which removes every listener once the reset is posted).
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    // Without a dispatcher nothing is registered, and a later getInstance call tries again. The
    // kept reference is what allows asking whether the listener is still registered.
    if (dispatcher && (!resetListener_ || !resetListener_->isRegistered())) {
        resetListener_ = EventListenerCustom::create(
            Director::EVENT_RESET, [this](EventCustom*) { removeSpriteFrames(); });
        dispatcher->addEventListenerWithFixedPriority(resetListener_.get(), LISTENER_PRIORITY);
    }
}

std::vector<SpriteFrameCache::LoadedFile>::iterator SpriteFrameCache::findLoaded(
    const std::string& plist) {
    // A file matches by the name it was asked for or by its resolved path. The iterator is valid
    // only until loaded_ next changes.
    for (auto it = loaded_.begin(); it != loaded_.end(); ++it) {
        if (it->name == plist || it->fullPath == plist) {
            return it;
        }
    }
    return loaded_.end();
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const {
    for (const LoadedFile& file : loaded_) {
        if (file.name == plist || file.fullPath == plist) {
            return true;
        }
    }
    return false;
}

std::string SpriteFrameCache::getTextureFileOfSheet(const std::string& plist) {
    FileUtils* files = FileUtils::getInstance();
    const bool notify = files->isPopupNotify();
    // Turned off just for the lookup, because a missing file is an expected answer here; the
    // earlier setting is put back before any return.
    files->setPopupNotify(false);
    const std::string fullPath = files->fullPathForFilename(plist);
    files->setPopupNotify(notify);
    if (fullPath.empty()) {
        return "";
    }
    const std::string data = files->getDataFromFile(fullPath);
    pugi::xml_document doc;
    if (!doc.load_buffer(data.data(), data.size())) {
        return "";
    }
    const pugi::xml_node metadata = dictValue(doc.child("plist").child("dict"), "metadata");
    const pugi::xml_node textureName = dictValue(metadata, "textureFileName");
    if (!textureName || std::strcmp(textureName.name(), "string") != 0 ||
        !*textureName.child_value()) {
        return "";
    }
    // Built the same way as the path in addSpriteFramesWithFile. If the two differed, a texture
    // decoded ahead would not be under the path that the sheet asks for.
    return folderOf(fullPath) + textureName.child_value();
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    FileUtils* files = FileUtils::getInstance();
    const std::string fullPath = files->fullPathForFilename(plist);
    if (fullPath.empty()) {
        engine::log("SpriteFrameCache: cannot find '%s'; no frames added", plist.c_str());
        return;
    }
    // Checking the resolved path too catches a file already added under another name. The failures
    // below return before the file is recorded, so a later call tries it again.
    if (findLoaded(plist) != loaded_.end() || findLoaded(fullPath) != loaded_.end()) {
        return;
    }
    const std::string data = files->getDataFromFile(fullPath);
    pugi::xml_document doc;
    const pugi::xml_parse_result parsed = doc.load_buffer(data.data(), data.size());
    const pugi::xml_node root = doc.child("plist").child("dict");
    if (!parsed || !root) {
        engine::log("SpriteFrameCache: '%s' is not a property list (%s); no frames added",
                    plist.c_str(), parsed ? "no top-level dict" : parsed.description());
        return;
    }
    const pugi::xml_node metadata = dictValue(root, "metadata");
    const pugi::xml_node framesDict = dictValue(root, "frames");
    const pugi::xml_node format = dictValue(metadata, "format");
    const pugi::xml_node textureName = dictValue(metadata, "textureFileName");
    // The version is compared as text, whatever element type holds it. Missing nodes give an empty
    // string and so fail the comparison.
    if (!framesDict || std::strcmp(framesDict.name(), "dict") != 0 || !metadata ||
        std::strcmp(format.child_value(), "2") != 0 || !textureName ||
        std::strcmp(textureName.name(), "string") != 0 || !*textureName.child_value()) {
        engine::log(
            "SpriteFrameCache: '%s' lacks \"frames\", \"metadata\" of format 2 or its "
            "\"textureFileName\"; no frames added",
            plist.c_str());
        return;
    }
    const std::string texturePath = folderOf(fullPath) + textureName.child_value();
    Texture2D* texture = TextureCache::getInstance()->addImage(texturePath);
    if (!texture) {
        engine::log("SpriteFrameCache: '%s': its texture '%s' cannot be loaded; no frames added",
                    plist.c_str(), texturePath.c_str());
        return;
    }
    float sheetSize[2];
    // A mismatch is only logged, and an absent or malformed size is passed over, since the bounds
    // checks below use the real texture's dimensions.
    if (parseNumbers(dictValue(metadata, "size"), sheetSize, 2) &&
        (sheetSize[0] != texture->getPixelsWide() || sheetSize[1] != texture->getPixelsHigh())) {
        engine::log("SpriteFrameCache: '%s' says its texture is %gx%g, it is %dx%d", plist.c_str(),
                    sheetSize[0], sheetSize[1], texture->getPixelsWide(), texture->getPixelsHigh());
    }

    LoadedFile file{plist, fullPath, {}};
    const float texW = static_cast<float>(texture->getPixelsWide());
    const float texH = static_cast<float>(texture->getPixelsHigh());
    for (pugi::xml_node key = framesDict.child("key"); key; key = key.next_sibling("key")) {
        const std::string name = key.child_value();
        // Steps over whitespace text and comments to the next element. Two keys in a row make the
        // second one the entry, which is then refused as not being a dict.
        pugi::xml_node entry = key.next_sibling();
        while (entry && entry.type() != pugi::node_element) {
            entry = entry.next_sibling();
        }
        const char* problem = nullptr;
        float rect[4];
        float offset[2];
        float source[2];
        float colorRect[4];
        bool rotated = false;
        // The order matters: each array is read only after its own parse has succeeded, and the
        // size checks run last, once all values are known. "sourceColorRect" may be absent, but
        // must parse if present.
        if (name.empty()) {
            problem = "it has no name";
        } else if (!entry || std::strcmp(entry.name(), "dict") != 0) {
            problem = "its entry is not a dict";
        } else if (!parseNumbers(dictValue(entry, "frame"), rect, 4)) {
            problem = "\"frame\" is missing or malformed";
        } else if (!parseNumbers(dictValue(entry, "offset"), offset, 2)) {
            problem = "\"offset\" is missing or malformed";
        } else if (!parseBool(dictValue(entry, "rotated"), rotated)) {
            problem = "\"rotated\" is missing or not <true/>/<false/>";
        } else if (!parseNumbers(dictValue(entry, "sourceSize"), source, 2)) {
            problem = "\"sourceSize\" is missing or malformed";
        } else if (dictValue(entry, "sourceColorRect") &&
                   !parseNumbers(dictValue(entry, "sourceColorRect"), colorRect, 4)) {
            problem = "\"sourceColorRect\" is malformed";
        } else {
            // A rotated frame covers h × w texture pixels.
            const float coverW = rotated ? rect[3] : rect[2];
            const float coverH = rotated ? rect[2] : rect[3];
            if (rect[2] < 0 || rect[3] < 0 || source[0] < rect[2] || source[1] < rect[3]) {
                problem = "its sizes do not fit together";
            } else if (rect[0] < 0 || rect[1] < 0 || rect[0] + coverW > texW ||
                       rect[1] + coverH > texH) {
                problem = "\"frame\" lies outside the texture";
            }
        }
        if (problem) {
            engine::log("SpriteFrameCache: '%s': frame '%s' skipped: %s", plist.c_str(),
                        name.c_str(), problem);
            continue;
        }
        SpriteFrame* frame =
            SpriteFrame::create(texture, Rect(rect[0], rect[1], rect[2], rect[3]), rotated,
                                Vec2(offset[0], offset[1]), Size(source[0], source[1]));
        // A frame already cached under this name is replaced. The same frame is also noted in the
        // file's record, so removal can tell whether the entry is still this one.
        frames_[name] = frame;
        file.frames.emplace_back(name, frame);
    }
    // The file is recorded even if some or all of its frames were skipped, so adding it again does
    // not retry them.
    loaded_.push_back(std::move(file));
}

// Such a frame belongs to no file's record, so removing a sheet that used the same name leaves it
// in place. Null is ignored.
void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (frame) {
        frames_[name] = frame;
    }
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto it = findLoaded(plist);
    if (it == loaded_.end()) {
        // Asked by another name that leads to the same file?
        FileUtils* files = FileUtils::getInstance();
        const bool notify = files->isPopupNotify();
        files->setPopupNotify(false);
        const std::string fullPath = files->fullPathForFilename(plist);
        files->setPopupNotify(notify);
        it = fullPath.empty() ? loaded_.end() : findLoaded(fullPath);
    }
    if (it == loaded_.end()) {
        return;
    }
    for (const auto& [name, frame] : it->frames) {
        // Only if no later file or call replaced it under the same name.
        auto cached = frames_.find(name);
        // Compares identity, not just the name: if two sheets both add "hero", removing the first
        // leaves the second sheet's frame cached.
        if (cached != frames_.end() && cached->second.get() == frame.get()) {
            frames_.erase(cached);
        }
    }
    // Dropping the record last keeps the loop's references valid, and lets the file be read again
    // later.
    loaded_.erase(it);
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    // The file's record stays, so adding the same sheet again does not bring the frame back until
    // that file has been removed.
    frames_.erase(name);
}

void SpriteFrameCache::removeSpriteFrames() {
    // Both must be cleared: with records left behind, the sheets would count as loaded and their
    // frames could not be added again.
    frames_.clear();
    loaded_.clear();
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    auto it = frames_.find(name);
    // The pointer is borrowed from the cache; a caller that keeps it past a removal must hold its
    // own reference, as Sprite does.
    return it == frames_.end() ? nullptr : it->second.get();
}

}  // namespace engine
