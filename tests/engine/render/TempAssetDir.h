/*
 * Gives each test a private folder on disk and a chosen texture key, and undoes both in
 * destructors. The folder goes on the search paths at construction, so a file made by one of the
 * write helpers can be loaded by its bare name. Containers are encoded without a key argument,
 * under the key parts set at that moment, so a ScopedTextureKey has to be alive before an
 * encrypted one is written.
 */
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/base/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/TextureContainer.h"
#include "support/EngineTestScope.h"

namespace miravel::test {

/// A fresh folder of test assets, first on the file search paths while it lives. Tests run
/// as parallel processes, so every instance gets its own folder.
class TempAssetDir {
public:
    TempAssetDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "miravel_assets_XXXXXX").string();
        std::vector<char> buffer(pattern.begin(), pattern.end());
        // mkdtemp replaces the X characters in place, so it needs a writable, null-terminated
        // buffer.
        buffer.push_back('\0');
        if (::mkdtemp(buffer.data())) {
            path_ = buffer.data();
        }
        engine::FileUtils::getInstance()->setSearchPaths({path_ + "/"});
    }
    ~TempAssetDir() {
        // The error_code overload reports failure without throwing, which matters inside a
        // destructor. The folder goes first; settings_ is destroyed after this body.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempAssetDir(const TempAssetDir&) = delete;
    TempAssetDir& operator=(const TempAssetDir&) = delete;

    const std::string& path() const { return path_; }
    std::string fullPath(const std::string& name) const { return path_ + "/" + name; }

    std::string write(const std::string& name, const std::string& bytes) const {
        const std::string full = fullPath(name);
        // A name may hold subfolders, as in "ui/a.png"; folders that already exist are left alone.
        std::filesystem::create_directories(std::filesystem::path(full).parent_path());
        std::ofstream out(full, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        EXPECT_TRUE(out.good()) << full;
        return full;
    }
    std::string writePng(const std::string& name, const engine::Image& image) const {
        return write(name, image.encodePng());
    }
    std::string writeContainer(const std::string& name, const engine::Image& image,
                               bool encrypt) const {
        std::vector<uint8_t> rgba(image.getData(), image.getData() + image.getDataSize());
        return write(name, engine::TextureContainer::encode(
                               rgba, static_cast<uint32_t>(image.getWidth()),
                               static_cast<uint32_t>(image.getHeight()), encrypt));
    }
    void remove(const std::string& name) const { std::filesystem::remove(fullPath(name)); }

private:
    // As a member it is built before the constructor body changes the search paths.
    EngineTestScope settings_;  // the search paths go back when this goes
    std::string path_;
};

/// Sets the texture key for one test and puts the previous one back.
class ScopedTextureKey {
public:
    explicit ScopedTextureKey(const uint32_t (&key)[4]) {
        for (int i = 0; i < 4; ++i) {
            // Each part is saved before it is overwritten. Nested scopes must end in reverse
            // order, so that the inner one hands back the outer key.
            saved_[i] = engine::TextureContainer::getKeyPart(i);
            engine::TextureContainer::setKeyPart(i, key[i]);
        }
    }
    ~ScopedTextureKey() {
        for (int i = 0; i < 4; ++i) {
            engine::TextureContainer::setKeyPart(i, saved_[i]);
        }
    }

private:
    uint32_t saved_[4];
};

}  // namespace miravel::test
