#pragma once

#include <string>
#include <vector>

#include "engine/base/FileUtils.h"
#include "engine/scene/Director.h"

/// Lets a test change the engine settings tests change most, and puts them back when it goes:
/// the resource root, the search paths, the missing-file notice and the content scale factor.
/// Make one as a fixture member (or a local) before changing any of them. The scale goes back
/// only to a director that is still there (one made after an engine reset starts at 1).
///
/// For a blank engine rather than the settings a test found, use the engine context's reset.
class EngineTestScope {
public:
    EngineTestScope()
        : root_(files()->getDefaultResourceRootPath()),
          paths_(files()->getSearchPaths()),
          notify_(files()->isPopupNotify()),
          scale_(engine::Director::hasInstance()
                     ? engine::Director::getInstance()->getContentScaleFactor()
                     : 1.0f) {}
    ~EngineTestScope() {
        engine::FileUtils* f = files();
        f->setDefaultResourceRootPath(root_);
        f->setSearchPaths(paths_);
        f->setPopupNotify(notify_);
        if (engine::Director::hasInstance()) {
            engine::Director::getInstance()->setContentScaleFactor(scale_);
        }
    }

    EngineTestScope(const EngineTestScope&) = delete;
    EngineTestScope& operator=(const EngineTestScope&) = delete;

private:
    static engine::FileUtils* files() { return engine::FileUtils::getInstance(); }

    std::string root_;
    std::vector<std::string> paths_;
    bool notify_;
    float scale_;
};
