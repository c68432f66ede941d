#include "shell/PlatformDirector.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/base/EngineContext.h"
#include "engine/base/RefPtr.h"
#include "support/FakePlatformBackend.h"

namespace {

TEST(PlatformDirectorResetTest, AnEngineResetLeavesANewBridgeOnTheInertPlatformSide) {
    engine::EngineContext& context = engine::EngineContext::getInstance();
    context.reset();
    const std::shared_ptr<PlatformBackend> inert = PlatformDirector::getBackend();
    auto fake = std::make_shared<FakePlatformBackend>();
    PlatformDirector::setBackend(fake);
    engine::RefPtr<PlatformDirector> held = PlatformDirector::getInstance();
    EXPECT_EQ(held->getDeviceUID(), fake->deviceId);

    context.reset();

    EXPECT_NE(PlatformDirector::getInstance(), held.get()) << "held elsewhere, but not the bridge";
    EXPECT_NE(PlatformDirector::getBackend(), fake);
    EXPECT_EQ(fake.use_count(), 1) << "nothing of the game holds the old platform side";
    EXPECT_EQ(PlatformDirector::getInstance()->getDeviceUID(), inert->getDeviceUID());
    held = nullptr;
    context.reset();
}

}  // namespace
