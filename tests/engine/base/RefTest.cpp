/*
 * Checks reference counting through manual retain and release, RefPtr, and the autorelease pool
 * that gives up its references when drained. Objects add to a counter in their destructor, so a
 * test can tell exactly when one dies.
 */
#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"

namespace {

// The counter lives outside the object, so it can still be read after the object is gone.
struct Probe : engine::Ref {
    explicit Probe(int* deaths) : deaths_(deaths) {}
    ~Probe() override { ++*deaths_; }
    int* deaths_;
};

class RefTest : public ::testing::Test {
protected:
    // Destroys whatever a test left in the pool while deaths, which those objects point to, still
    // exists.
    void TearDown() override { engine::AutoreleasePool::getInstance().drain(); }
    int deaths = 0;
};

TEST_F(RefTest, AutoreleasedObjectDiesAtDrainUnlessRetained) {
    auto* kept = new Probe(&deaths);
    auto* dropped = new Probe(&deaths);
    kept->autorelease();
    dropped->autorelease();
    // Raises the count to 2; the drain takes one back and leaves kept at 1, while dropped falls
    // from 1 to 0.
    kept->retain();

    engine::AutoreleasePool::getInstance().drain();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1u);
    kept->release();
    EXPECT_EQ(deaths, 2);
}

TEST_F(RefTest, RefPtrHoldsAndReleases) {
    auto* probe = new Probe(&deaths);
    probe->autorelease();
    {
        engine::RefPtr<Probe> owner(probe);
        engine::RefPtr<Probe> copy = owner;
        // One reference waits in the pool and one belongs to each RefPtr; the drain below leaves
        // 2.
        EXPECT_EQ(probe->getReferenceCount(), 3u);
        engine::AutoreleasePool::getInstance().drain();
        EXPECT_EQ(deaths, 0);
        EXPECT_EQ(probe->getReferenceCount(), 2u);
        // Self-assignment keeps the object (through an alias, as it happens in real code).
        const engine::RefPtr<Probe>& alias = copy;
        copy = alias;
        EXPECT_EQ(deaths, 0);
        EXPECT_EQ(probe->getReferenceCount(), 2u);
    }
    EXPECT_EQ(deaths, 1);
}

TEST_F(RefTest, DestructorThatAutoreleasesIsDrainedInTheSameDrain) {
    // Its destructor hands another object to the pool, so the pool grows while it is being
    // emptied.
    struct Chain : engine::Ref {
        Chain(int* deaths, engine::Ref* next) : deaths_(deaths), next_(next) {}
        ~Chain() override {
            ++*deaths_;
            if (next_) {
                next_->autorelease();
            }
        }
        int* deaths_;
        engine::Ref* next_;
    };
    auto* last = new Chain(&deaths, nullptr);
    (new Chain(&deaths, last))->autorelease();
    // Destroying the first object adds last, and the same drain has to go on until that one is
    // destroyed too.
    engine::AutoreleasePool::getInstance().drain();
    EXPECT_EQ(deaths, 2);
    EXPECT_EQ(engine::AutoreleasePool::getInstance().size(), 0u);
}

}  // namespace
