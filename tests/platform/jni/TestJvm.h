#pragma once

#include <jni.h>

#include <string>

/// The one JVM of a test program (a process can start only one), started on first use through
/// the invocation API with the stand-in activity on its class path and the JNI's own checks on
/// (-Xcheck:jni). Everything the JVM prints is kept: a check that complains (a local reference
/// left behind, a call made with an exception pending, a bad argument) shows in `takeOutput`.
///
/// The test program stands in for the game's native library: it is linked into the program,
/// so the activity's System.loadLibrary("miravel") finds the natives in the program itself.
class TestJvm {
public:
    /// The stand-in's class path, as the build configured the activity.
    static constexpr const char* ACTIVITY = MIRAVEL_JNI_ACTIVITY_CLASS;

    /// Starts the JVM when need be; null (with the reason in `takeOutput`) when it cannot.
    static JavaVM* vm();
    /// The environment of the thread that started the JVM.
    static JNIEnv* env();
    /// What the JVM printed since the last call.
    static std::string takeOutput();

    // The stand-in's static state.
    static void setString(const char* field, const std::string& value);
    static void setNull(const char* field);
    static void setBoolean(const char* field, bool value);
    /// Calls a static method of no arguments on the stand-in.
    static std::string callString(const char* method);
    static int callInt(const char* method);
    /// Calls the stand-in's answer(which, errorCode, onNewThread), which calls a native.
    static void answer(const char* native, int errorCode, bool onNewThread);
};
