// The activity's natives on a real JVM: the JVM finds each under the JNI's name for the
// activity class, and each posts its report at once, on the thread that calls it.

#include "platform/jni/JniNatives.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "TestJvm.h"
#include "action/EventData.h"
#include "action/EventType.h"
#include "engine/base/EngineContext.h"
#include "engine/events/EventCustom.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/scene/Director.h"
#include "support/CaseName.h"

namespace {

struct NativeCase {
    const char* name;
    // Passed to TestJvm::answer to choose the native; several rows share one, so the label above
    // differs.
    const char* native;
    int errorCode;
    bool onNewThread;
    std::string event;
    // Kept apart from errorCode because 0 is a real code: "failFacebookInvite with code 0" expects
    // data holding 0, while completeFacebookInvite expects no data.
    bool hasCode;
};

// clang-format off
const NativeCase NATIVE_CASES[] = {
    {"completeGameServiceSign", "completeGameServiceSign", 0, false,
     EventType::GAME_SERVICE_SIGN_CHANGED, false},
    {"completeFacebookInvite", "completeFacebookInvite", 0, false,
     EventType::FACEBOOK_INVITE_COMPLETE, false},
    {"failFacebookInvite", "failFacebookInvite", 42, false, EventType::FACEBOOK_INVITE_FAIL, true},
    {"failFacebookInvite with code 0", "failFacebookInvite", 0, false,
     EventType::FACEBOOK_INVITE_FAIL, true},
    {"completeGameServiceSign from a Java thread", "completeGameServiceSign", 0, true,
     EventType::GAME_SERVICE_SIGN_CHANGED, false},
    {"completeFacebookInvite from a Java thread", "completeFacebookInvite", 0, true,
     EventType::FACEBOOK_INVITE_COMPLETE, false},
    {"failFacebookInvite from a Java thread", "failFacebookInvite", -3, true,
     EventType::FACEBOOK_INVITE_FAIL, true},
};
// clang-format on

struct Posted {
    std::string event;
    // The thread the listener ran on, which shows whether the report was handed over to another
    // one.
    std::thread::id thread;
    bool hasCode = false;
    int code = 0;
};

class JniNative : public ::testing::TestWithParam<NativeCase> {
protected:
    // A failed assertion here skips the test body, but TearDown still runs.
    void SetUp() override {
        ASSERT_NE(TestJvm::vm(), nullptr) << TestJvm::takeOutput();
        // Drops what the JVM printed earlier, its start included, so that TearDown judges this
        // test alone.
        TestJvm::takeOutput();
        auto* dispatcher = engine::Director::getInstance()->getEventDispatcher();
        // Each row listens for all three events, so a native that posts the wrong one, or one too
        // many, is recorded and fails the test.
        for (const std::string& name :
             {EventType::GAME_SERVICE_SIGN_CHANGED, EventType::FACEBOOK_INVITE_COMPLETE,
              EventType::FACEBOOK_INVITE_FAIL}) {
            // The name is captured by value because the list it comes from is gone after the loop.
            // The listener also holds this fixture's address, so it must not be called once the
            // fixture is destroyed.
            auto* listener =
                engine::EventListenerCustom::create(name, [this, name](engine::EventCustom* event) {
                    Posted seen{name, std::this_thread::get_id()};
                    // The cast is unchecked: these events must carry either no data or an
                    // EventData<int>. Without data, hasCode stays false and code 0.
                    if (auto* data = static_cast<EventData<int>*>(event->getUserData())) {
                        seen.hasCode = true;
                        seen.code = data->getValue();
                    }
                    posted.push_back(seen);
                });
            dispatcher->addEventListenerWithFixedPriority(listener, 1);
        }
    }
    void TearDown() override {
        // A native that the JVM cannot find makes the Java call throw, and TestJvm::answer sends
        // that exception to this output.
        EXPECT_EQ(TestJvm::takeOutput(), "") << "the JVM could not call the native";
        engine::EngineContext::getInstance().reset();
    }

    // Filled by the listeners on whichever thread posts, and read only after TestJvm::answer has
    // returned.
    std::vector<Posted> posted;
};

TEST_P(JniNative, PostsItsReportAtOnceOnTheCallingThread) {
    const NativeCase& row = GetParam();
    TestJvm::answer(row.native, row.errorCode, row.onNewThread);

    // Posted before the Java call returned: nothing waits for a later frame.
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].event, row.event);
    EXPECT_EQ(posted[0].hasCode, row.hasCode);
    if (row.hasCode) {
        EXPECT_EQ(posted[0].code, row.errorCode);
    }
    if (row.onNewThread) {
        // A native that passed its report to the test's thread would show that thread's id here.
        EXPECT_NE(posted[0].thread, std::this_thread::get_id()) << "handed over to this thread";
    } else {
        EXPECT_EQ(posted[0].thread, std::this_thread::get_id());
    }
}

INSTANTIATE_TEST_SUITE_P(Natives, JniNative, ::testing::ValuesIn(NATIVE_CASES), CaseName());

}  // namespace
