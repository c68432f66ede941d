#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/nodes/SpriteFrame.h"

namespace engine {

class EventListenerCustom;

/// The process-wide sprite frames by name, filled from sprite-sheet description files.
///
/// A sheet file is an XML property list: a top-level dict with "frames" (frame name → dict
/// of "frame" "{{x,y},{w,h}}", "offset" "{x,y}", "rotated" <true/>/<false/>,
/// "sourceColorRect" "{{x,y},{w,h}}" and "sourceSize" "{w,h}", all in texture pixels) and
/// "metadata" ("format" 2, "textureFileName" relative to the sheet file's folder, "size").
/// A frame whose entries are missing, malformed or outside the texture is skipped with a
/// log line; a file that cannot be read, or whose texture cannot be loaded, adds nothing.
/// The cache remembers what every file added, so removing a file's frames works even when
/// the file is gone. Emptied on the director's reset event.
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();

    /// Adds the frames of the sheet file `plist` (found through the search paths) and loads
    /// its texture. A file already added is not read again.
    void addSpriteFramesWithFile(const std::string& plist);
    /// The full path of the texture the sheet file `plist` names (found through the search
    /// paths, quietly), or "" when the file is missing or does not name one. Reads the file
    /// and adds nothing: the start-up decodes the sheets' textures ahead with it.
    static std::string getTextureFileOfSheet(const std::string& plist);
    /// Adds (or replaces) one frame under `name`.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    /// Removes the frames that `plist` added and that are still the ones it added.
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFrames();

    /// The frame, or null when the cache has none of that name.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;
    std::size_t getSpriteFrameCount() const { return frames_.size(); }

private:
    friend class EngineContext;
    SpriteFrameCache() = default;
    void listenToDirector();

    struct LoadedFile {
        std::string name;      // as it was asked for
        std::string fullPath;  // where it was found
        std::vector<std::pair<std::string, RefPtr<SpriteFrame>>> frames;
    };
    std::vector<LoadedFile>::iterator findLoaded(const std::string& plist);

    std::unordered_map<std::string, RefPtr<SpriteFrame>> frames_;
    std::vector<LoadedFile> loaded_;
    RefPtr<EventListenerCustom> resetListener_;
};

}  // namespace engine
