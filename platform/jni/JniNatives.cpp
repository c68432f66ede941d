/*
 * Receives the Java side's reports about game service sign-in and Facebook invites and passes each
 * to the PlatformDirector. Every native wraps its one director call in a lambda, which post runs
 * before returning, so Java waits until the report is handled.
 */
#include "platform/jni/JniNatives.h"

#include <exception>

#include "engine/base/Log.h"
#include "shell/PlatformDirector.h"

namespace {

/// Runs one report; nothing C++ throws may cross into the JVM.
template <typename Report>
void post(const char* name, Report report) {
    try {
        // getInstance is called inside the try as well, so a failure to get the director is also
        // only logged.
        report(PlatformDirector::getInstance());
    } catch (const std::exception& error) {
        engine::log("JNI: %s failed: %s", name, error.what());
    } catch (...) {
        engine::log("JNI: %s failed", name);
    }
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL MIRAVEL_JNI_NATIVE(completeGameServiceSign)(JNIEnv*, jclass) {
    post("completeGameServiceSign",
         [](PlatformDirector* bridge) { bridge->completeGameServiceSign(); });
}

JNIEXPORT void JNICALL MIRAVEL_JNI_NATIVE(completeFacebookInvite)(JNIEnv*, jclass) {
    post("completeFacebookInvite",
         [](PlatformDirector* bridge) { bridge->completeFacebookInvite(); });
}

JNIEXPORT void JNICALL MIRAVEL_JNI_NATIVE(failFacebookInvite)(JNIEnv*, jclass, jint errorCode) {
    post("failFacebookInvite", [errorCode](PlatformDirector* bridge) {
        bridge->failFacebookInvite(static_cast<int>(errorCode));
    });
}
}
