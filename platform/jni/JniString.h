#pragma once

#include <jni.h>

#include <string>

#include "platform/jni/JniLocalRef.h"

namespace jni {

/// Strings across the JNI: the game's UTF-8 to Java's UTF-16 and back.
///
/// The JNI's own "UTF" functions take the JVM's modified UTF-8, which a plain std::string need
/// not be (a NUL byte, a character beyond U+FFFF, a stray byte); handing one over is undefined
/// and aborts a checking JVM. These go through UTF-16 instead, which every JVM takes as it is.
/// Bytes that are no UTF-8, and lone surrogates, become U+FFFD.
class JniString {
public:
    /// A new Java string (a local reference), null when the JVM could not make one (an
    /// exception is then pending).
    static JniLocalRef<jstring> toJava(JNIEnv* env, const std::string& utf8);
    /// "" for a null string.
    static std::string toUtf8(JNIEnv* env, jstring text);

    static std::u16string utf8ToUtf16(const std::string& utf8);
    static std::string utf16ToUtf8(const std::u16string& utf16);
};

}  // namespace jni
