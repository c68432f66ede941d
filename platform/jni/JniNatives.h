#pragma once

#include <jni.h>

// The natives of the app's activity class, exported under the JNI's name for that class
// (MIRAVEL_JNI_NATIVE_PREFIX, "Java_" and the class path mangled, is set by the build). On
// the Java side:
//
//     private static native void completeGameServiceSign();
//     private static native void completeFacebookInvite();
//     private static native void failFacebookInvite(int errorCode);
//
// Each posts its report through the bridge at once, on the thread that calls it: the platform
// side calls them on the game's main thread.

#define MIRAVEL_JNI_JOIN_(prefix, name) prefix##name
#define MIRAVEL_JNI_JOIN(prefix, name) MIRAVEL_JNI_JOIN_(prefix, name)
#define MIRAVEL_JNI_NATIVE(name) MIRAVEL_JNI_JOIN(MIRAVEL_JNI_NATIVE_PREFIX, name)

extern "C" {

JNIEXPORT void JNICALL MIRAVEL_JNI_NATIVE(completeGameServiceSign)(JNIEnv* env, jclass owner);
JNIEXPORT void JNICALL MIRAVEL_JNI_NATIVE(completeFacebookInvite)(JNIEnv* env, jclass owner);
JNIEXPORT void JNICALL MIRAVEL_JNI_NATIVE(failFacebookInvite)(JNIEnv* env, jclass owner,
                                                              jint errorCode);
}
