#pragma once

#include <vector>

namespace engine {

class Ref;

/// Holds the references handed over by `Ref::autorelease()` until the next drain.
///
/// The director drains the pool once per frame, after the frame's updates and drawing, so
/// an object made by a `create…` function survives the frame it was made in. Objects added
/// while draining (a destructor that autoreleases) are released by the same drain.
class AutoreleasePool {
public:
    static AutoreleasePool& getInstance();

    void addObject(Ref* object);
    /// Releases every held reference, in the order they were added.
    void drain();
    bool contains(const Ref* object) const;
    std::size_t size() const { return objects_.size(); }

private:
    friend class EngineContext;
    AutoreleasePool() = default;
    std::vector<Ref*> objects_;
};

}  // namespace engine
