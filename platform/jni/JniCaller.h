#pragma once

#include <jni.h>

#include <optional>
#include <string>

#include "platform/jni/JniLocalRef.h"

namespace jni {

/// Calls static methods of one Java class through the JNI, on the calling thread.
///
/// Every call looks its class and method up afresh and releases them after (the class
/// reference is local to the call). A thread the JVM does not know yet is attached on its
/// first call and detached when it ends. Whatever fails (no environment, no such class or
/// method, a Java exception) is logged and cleared, and the call counts as not made: the
/// caller gets no answer and the JVM is left with no exception pending.
class JniCaller {
public:
    /// One static method looked up for one call. Empty when the look-up failed.
    class Method {
    public:
        Method() = default;
        explicit operator bool() const { return method_ != nullptr; }
        /// The environment of this thread, to build the arguments in.
        JNIEnv* getEnv() const { return env_; }

        /// True when the call was made and returned without an exception.
        bool callVoid(const jvalue* arguments = nullptr) const;
        std::optional<bool> callBoolean(const jvalue* arguments = nullptr) const;
        /// The string answered; nullopt for a failed call. A null string answers "".
        std::optional<std::string> callString(const jvalue* arguments = nullptr) const;

    private:
        friend class JniCaller;
        Method(JNIEnv* env, JniLocalRef<jclass> owner, jmethodID method, std::string name);
        bool succeeded() const;

        JNIEnv* env_ = nullptr;
        JniLocalRef<jclass> class_;
        jmethodID method_ = nullptr;
        std::string name_;  // class, method and signature, for the log
    };

    /// `classPath` in the JNI's form, with slashes: "org/miravel/MiravelActivity".
    JniCaller(JavaVM* vm, std::string classPath);

    /// The calling thread's environment, attaching the thread when need be; null (logged)
    /// when the JVM refuses it.
    JNIEnv* getEnv() const;
    Method find(const char* name, const char* signature) const;
    const std::string& getClassPath() const { return classPath_; }

    /// True when an exception was pending; it is logged with `what` and cleared.
    static bool clearException(JNIEnv* env, const std::string& what);

private:
    JavaVM* vm_;
    std::string classPath_;
};

}  // namespace jni
