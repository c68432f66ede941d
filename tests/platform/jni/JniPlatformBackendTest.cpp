// The bridge's outgoing calls on a real JVM: each reaches the activity's static method with its
// arguments and brings the Java answer back, the JVM's own checks never complain (no local
// reference left behind, no call with an exception pending), and a missing class or method or
// a Java exception is a call not made.

#include "platform/jni/JniPlatformBackend.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "TestJvm.h"
#include "engine/base/EngineContext.h"
#include "platform/jni/JniLocalRef.h"
#include "shell/PlatformDirector.h"
#include "support/BridgeOperation.h"
#include "support/CaseName.h"
#include "support/LogCapture.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

/// The stand-in's answers back to their defaults, its record empty, the bridge on the JNI.
class JniBridgeTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(TestJvm::vm(), nullptr) << TestJvm::takeOutput();
        TestJvm::setString("deviceId", "java-device");
        TestJvm::setBoolean("unlockAnswer", true);
        TestJvm::setBoolean("leaderboardAnswer", true);
        TestJvm::setBoolean("signedIn", false);
        TestJvm::setString("throwFrom", "");
        calls();
        ASSERT_EQ(TestJvm::takeOutput(), "");
        PlatformDirector::setBackend(std::make_shared<jni::JniPlatformBackend>(TestJvm::vm()));
    }
    void TearDown() override {
        if (TestJvm::env() != nullptr) {
            EXPECT_EQ(TestJvm::takeOutput(), "") << "the JVM's checks complained";
            EXPECT_FALSE(TestJvm::env()->ExceptionCheck());
        }
        engine::EngineContext::getInstance().reset();
    }

    static std::string calls() { return TestJvm::callString("takeCalls"); }
    static PlatformDirector* bridge() { return PlatformDirector::getInstance(); }
};

struct OperationCase {
    const char* name;
    std::string javaCall;  // as the stand-in records it
    std::string answer;    // with the stand-in's default answers
    BridgeOperation call;
};

// Every operation of the bridge that reaches the platform.
// clang-format off
const OperationCase OPERATION_CASES[] = {
    {"getDeviceUID", "getDeviceUID()", "java-device",
     [](PlatformDirector* p) { return p->getDeviceUID(); }},
    {"unlockAchievement", "unlockAchievement(7)", "yes",
     answering([](PlatformDirector* p) { return p->unlockAchievement(7); })},
    {"submitLeaderboardScore", "submitLeaderboardScore(1, 2, 5)", "yes",
     answering([](PlatformDirector* p) { return p->submitLeaderboardScore(1, 2, 5); })},
    {"initGameServiceSignIn", "gameServiceSignIn()", "",
     silent([](PlatformDirector* p) { p->initGameServiceSignIn(); })},
    {"initGameServiceSignOut", "gameServiceSignOut()", "",
     silent([](PlatformDirector* p) { p->initGameServiceSignOut(); })},
    {"isGameServiceSignedIn", "isGameServiceSignedIn()", "no",
     answering([](PlatformDirector* p) { return p->isGameServiceSignedIn(); })},
    {"openAchievements", "openAchievements()", "",
     silent([](PlatformDirector* p) { p->openAchievements(); })},
    {"openLeaderboard", "openLeaderboard(1)", "",
     silent([](PlatformDirector* p) { p->openLeaderboard(1); })},
    {"initFacebookInvite", "initFacebookInvite()", "yes",
     answering([](PlatformDirector* p) { return p->initFacebookInvite(); })},
    {"completeInit", "completeInit()", "",
     silent([](PlatformDirector* p) { p->completeInit(); })},
    {"logEvent", "logEvent(BUTTON, CLICK_INFO)", "",
     silent([](PlatformDirector* p) { p->logEvent("BUTTON", "CLICK_INFO"); })},
    {"logEvent with parameters",
     "logEvent(MODAL, OPEN_MENU, java.util.HashMap{LEVEL_NUMBER=1, POWER_BOOSTED=FALSE, "
     "POWER_COUNT=30})", "",
     silent([](PlatformDirector* p) {
         p->logEvent("MODAL", "OPEN_MENU",
                     {{"POWER_COUNT", "30"}, {"LEVEL_NUMBER", "1"}, {"POWER_BOOSTED", "FALSE"}});
     })},
    {"logEvent with no parameters", "logEvent(LEVEL, COMPLETE_LEVEL_01, java.util.HashMap{})", "",
     silent([](PlatformDirector* p) { p->logEvent("LEVEL", "COMPLETE_LEVEL_01", {}); })},
};
// clang-format on

class JniOperation : public JniBridgeTest, public ::testing::WithParamInterface<OperationCase> {};

TEST_P(JniOperation, ReachesItsJavaMethodWithItsArguments) {
    const OperationCase& row = GetParam();
    EXPECT_EQ(row.call(bridge()), row.answer);
    EXPECT_EQ(calls(), row.javaCall);
    EXPECT_EQ(TestJvm::callString("lastCallThread"), "main");  // on the calling thread
}

TEST_P(JniOperation, LeavesNoLocalReferenceBehind) {
    // Many calls from a thread that never returns to Java (as the game's loop): a reference
    // kept by any of them would pile up past the frame's capacity, and the JVM would say so.
    for (int i = 0; i < 200; ++i) {
        GetParam().call(bridge());
    }
    calls();
    EXPECT_THAT(TestJvm::takeOutput(), Not(HasSubstr("JNI local refs")));
}

INSTANTIATE_TEST_SUITE_P(Operations, JniOperation, ::testing::ValuesIn(OPERATION_CASES),
                         CaseName());

TEST_F(JniBridgeTest, TheJvmWouldSeeALocalReferenceLeftBehind) {
    // The check the test above relies on, shown to bite: references kept on this thread, past
    // its frame's capacity, are reported (and released here afterwards).
    JNIEnv* env = TestJvm::env();
    std::vector<jni::JniLocalRef<jstring>> kept;
    for (int i = 0; i < 100; ++i) {
        kept.emplace_back(env, env->NewStringUTF("kept"));
    }
    EXPECT_THAT(TestJvm::takeOutput(), HasSubstr("JNI local refs"));
}

TEST_F(JniBridgeTest, JavasOtherAnswersComeBackAsTheyAre) {
    TestJvm::setBoolean("unlockAnswer", false);
    TestJvm::setBoolean("leaderboardAnswer", false);
    TestJvm::setBoolean("signedIn", true);
    TestJvm::setString("deviceId", "a1b2c3");
    EXPECT_FALSE(bridge()->unlockAchievement(2));
    EXPECT_FALSE(bridge()->submitLeaderboardScore(1, 1, 1));
    EXPECT_TRUE(bridge()->isGameServiceSignedIn());
    EXPECT_EQ(bridge()->getDeviceUID(), "a1b2c3");
    TestJvm::setNull("deviceId");
    EXPECT_EQ(bridge()->getDeviceUID(), "");
}

TEST_F(JniBridgeTest, TextBeyondAsciiCrossesWhole) {
    // "é", a character beyond U+FFFF, a NUL and a byte that is no UTF-8.
    bridge()->logEvent("SOCIAL", std::string("\xc3\xa9\xf0\x9f\x98\x80\0\xff", 8));
    EXPECT_EQ(TestJvm::callString("lastEventCodePoints"), "e9 1f600 0 fffd");
    TestJvm::setString("deviceId", "\xc3\x84\xf0\x9f\x98\x80");
    EXPECT_EQ(bridge()->getDeviceUID(), "\xc3\x84\xf0\x9f\x98\x80");
    calls();
}

struct ThrowingCase {
    const char* name;
    std::string answer;  // what the game gets instead
    BridgeOperation call;
};

// clang-format off
const ThrowingCase THROWING_CASES[] = {
    {"getDeviceUID", "", [](PlatformDirector* p) { return p->getDeviceUID(); }},
    {"unlockAchievement", "no",
     answering([](PlatformDirector* p) { return p->unlockAchievement(1); })},
    {"isGameServiceSignedIn", "no",
     answering([](PlatformDirector* p) { return p->isGameServiceSignedIn(); })},
    {"initFacebookInvite", "no",
     answering([](PlatformDirector* p) { return p->initFacebookInvite(); })},
    {"logEvent", "", silent([](PlatformDirector* p) { p->logEvent("A", "B", {{"C", "D"}}); })},
};
// clang-format on

class JniThrowingMethod : public JniBridgeTest,
                          public ::testing::WithParamInterface<ThrowingCase> {};

TEST_P(JniThrowingMethod, IsACallNotMadeAndLeavesNoExceptionPending) {
    TestJvm::setString("throwFrom", GetParam().name);
    LogCapture log;
    EXPECT_EQ(GetParam().call(bridge()), GetParam().answer);
    EXPECT_FALSE(TestJvm::env()->ExceptionCheck());
    EXPECT_THAT(log.lines(), testing::ElementsAre(HasSubstr("threw")));
    EXPECT_THAT(calls(), testing::StartsWith(GetParam().name));  // Java did get the call
}

INSTANTIATE_TEST_SUITE_P(Methods, JniThrowingMethod, ::testing::ValuesIn(THROWING_CASES),
                         CaseName());

struct MissingCase {
    const char* name;
    const char* classPath;
    const char* logged;
};

const MissingCase MISSING_CASES[] = {
    {"a class without the methods", "java/lang/Object", "no static method"},
    {"no such class", "org/miravel/NoSuchActivity", "no class"},
};

class JniMissingMethods : public JniBridgeTest,
                          public ::testing::WithParamInterface<MissingCase> {};

TEST_P(JniMissingMethods, MakeEveryCallDoNothingAndSaySo) {
    PlatformDirector::setBackend(
        std::make_shared<jni::JniPlatformBackend>(TestJvm::vm(), GetParam().classPath));
    LogCapture log;
    for (const OperationCase& row : OPERATION_CASES) {
        const std::string answer = row.call(bridge());
        EXPECT_TRUE(answer == "" || answer == "no") << row.name << " answered " << answer;
        EXPECT_FALSE(TestJvm::env()->ExceptionCheck()) << row.name;
    }
    const std::vector<std::string> lines = log.lines();
    EXPECT_EQ(lines.size(), std::size(OPERATION_CASES));
    EXPECT_THAT(lines, testing::Each(HasSubstr(GetParam().logged)));
    EXPECT_EQ(calls(), "");
}

INSTANTIATE_TEST_SUITE_P(Classes, JniMissingMethods, ::testing::ValuesIn(MISSING_CASES),
                         CaseName());

TEST_F(JniBridgeTest, AThreadTheJvmDoesNotKnowIsAttachedForItsCallsAndLetGo) {
    jni::JniPlatformBackend backend(TestJvm::vm());
    const int threadsBefore = TestJvm::callInt("liveThreads");
    bool unlocked = false;
    std::thread caller([&] {
        unlocked = backend.unlockAchievement(4);
        backend.completeInit();
    });
    caller.join();
    EXPECT_TRUE(unlocked);
    EXPECT_EQ(calls(), "unlockAchievement(4)\ncompleteInit()");
    EXPECT_NE(TestJvm::callString("lastCallThread"), "main");
    EXPECT_EQ(TestJvm::callInt("liveThreads"), threadsBefore);  // detached when it ended
}

}  // namespace
