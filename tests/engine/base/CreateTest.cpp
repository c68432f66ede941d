/*
 * Checks how Create builds reference-counted objects: which init step runs, who owns the result,
 * and what is destroyed and logged on failure. Probe records its init values and counts
 * destructions in a static that each test starts from zero. Draining the autorelease pool makes
 * the deferred releases happen at a known point.
 */
#include "engine/base/Create.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "support/LogCapture.h"

namespace {

using engine::AutoreleasePool;
using engine::Create;

/// Counts its deaths; its init steps succeed or fail on request.
class Probe : public engine::Ref {
public:
    // Static, so that it can still be read after the probe it counted is gone.
    static int deaths;

    ~Probe() override { ++deaths; }

    int value = 0;
    std::string name;

    // Public so the test can name them; a class names its own protected steps in `create`.
    bool init(int v) {
        // Stored even when the result is false; a negative value is how a test asks for failure.
        value = v;
        return v >= 0;
    }
    bool initWithName(const std::string& n) {
        name = n;
        return !n.empty();
    }
    /// Fails and says why, as most init steps of the engine do.
    bool initWithReason() {
        engine::log("Probe: no light to shine");
        return false;
    }

protected:
    // The constructor is out of reach for the tests, so the friend declaration is what lets Create
    // construct a Probe.
    Probe() = default;
    friend class engine::Create;
};

int Probe::deaths = 0;

class CreateTest : public ::testing::Test {
protected:
    void SetUp() override { Probe::deaths = 0; }
    // Probes still pooled die here, before the next SetUp zeroes the count, so they cannot be
    // counted in a later test.
    void TearDown() override { AutoreleasePool::getInstance().drain(); }
};

TEST_F(CreateTest, AnObjectWhoseInitSucceedsIsHandedOverAutoreleased) {
    Probe* probe = Create::object<Probe>(7);
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->value, 7);
    // The single reference is the one the pool will release, which is why the drain below destroys
    // the probe.
    EXPECT_EQ(probe->getReferenceCount(), 1u);
    EXPECT_TRUE(AutoreleasePool::getInstance().contains(probe));
    AutoreleasePool::getInstance().drain();
    EXPECT_EQ(Probe::deaths, 1);
}

TEST_F(CreateTest, AFailedInitGivesNullDestroysTheObjectAndNamesItsClass) {
    // Compared with the size afterwards, since the pool need not be empty at this point.
    const std::size_t pooled = AutoreleasePool::getInstance().size();
    LogCapture logged;
    Probe* probe = Create::object<Probe>(-1);
    EXPECT_EQ(probe, nullptr);
    EXPECT_EQ(Probe::deaths, 1) << "destroyed at once, not left to the pool";
    EXPECT_EQ(AutoreleasePool::getInstance().size(), pooled);
    EXPECT_THAT(
        logged.lines(),
        ::testing::ElementsAre(::testing::EndsWith("Probe: not created, its init step failed")));
}

TEST_F(CreateTest, AFailedInitThatSaidWhyIsNotLoggedTwice) {
    LogCapture logged;
    EXPECT_EQ(Create::object<Probe>(&Probe::initWithReason), nullptr);
    EXPECT_EQ(Probe::deaths, 1);
    // ElementsAre also fixes the number of lines, so a generic failure line after the probe's own
    // would fail this.
    EXPECT_THAT(logged.lines(), ::testing::ElementsAre("Probe: no light to shine"));
}

TEST_F(CreateTest, ANamedInitStepOrALambdaRunsInsteadOfInit) {
    Probe* named = Create::object<Probe>(&Probe::initWithName, std::string("light"));
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->name, "light");
    EXPECT_EQ(named->value, 0) << "init() itself was not run";

    LogCapture logged;
    // initWithName rejects the empty string without logging, so the generic line is expected here,
    // unlike with initWithReason.
    EXPECT_EQ(Create::object<Probe>(&Probe::initWithName, std::string()), nullptr);
    EXPECT_THAT(logged.lines(), ::testing::ElementsAre(::testing::HasSubstr("Probe: not created")));

    // The step may be any callable taking the new object first and the remaining arguments after
    // it: base is 21, so value becomes 42.
    Probe* stepped = Create::object<Probe>(
        [](Probe* p, int base) {
            p->value = base * 2;
            return true;
        },
        21);
    ASSERT_NE(stepped, nullptr);
    EXPECT_EQ(stepped->value, 42);
}

TEST_F(CreateTest, AnObjectWithoutInitStepIsMadeByItsConstructor) {
    Probe* probe = Create::objectWithoutInit<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->value, 0);
    EXPECT_TRUE(AutoreleasePool::getInstance().contains(probe));
}

}  // namespace
