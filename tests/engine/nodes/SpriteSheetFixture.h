#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "../render/TempAssetDir.h"
#include "engine/base/EngineContext.h"
#include "engine/nodes/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace miravel::test {

/// One frame entry of a sheet description, every value as the file spells it; an empty
/// string leaves that key out, so tests can write broken entries too.
struct FrameEntry {
    std::string name;
    std::string frame;
    std::string offset = "{0,0}";
    std::string rotated = "<false/>";
    std::string sourceColorRect;
    std::string sourceSize;
};

/// The sheet description text the asset builder writes (format 2).
inline std::string sheetPlist(const std::vector<FrameEntry>& frames, const std::string& texture,
                              const std::string& size) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n  <key>frames</key>\n  <dict>\n";
    for (const FrameEntry& f : frames) {
        out += "    <key>" + f.name + "</key>\n    <dict>\n";
        auto add = [&](const char* key, const std::string& value, bool isString) {
            if (value.empty()) {
                return;
            }
            out += std::string("      <key>") + key + "</key>\n      ";
            out += isString ? "<string>" + value + "</string>\n" : value + "\n";
        };
        add("frame", f.frame, true);
        add("offset", f.offset, true);
        add("rotated", f.rotated, false);
        add("sourceColorRect", f.sourceColorRect, true);
        add("sourceSize", f.sourceSize, true);
        out += "    </dict>\n";
    }
    out +=
        "  </dict>\n  <key>metadata</key>\n  <dict>\n"
        "    <key>format</key>\n    <integer>2</integer>\n"
        "    <key>realTextureFileName</key>\n    <string>" +
        texture +
        "</string>\n"
        "    <key>size</key>\n    <string>" +
        size +
        "</string>\n"
        "    <key>textureFileName</key>\n    <string>" +
        texture +
        "</string>\n"
        "  </dict>\n</dict>\n</plist>\n";
    return out;
}

/// Asset folder plus clean caches before each test and a blank engine after it.
class SpriteSheetTest : public ::testing::Test {
protected:
    void SetUp() override { clearCaches(); }
    void TearDown() override { engine::EngineContext::getInstance().reset(); }
    static void clearCaches() {
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
    }

    TempAssetDir assets_;
};

}  // namespace miravel::test
