/*
 * Turns a static Java method's name and signature into a checked call on the current thread. find
 * takes the thread's environment from getEnv, which attaches a thread the JVM does not know, and
 * resolves class and method into a Method. That object carries the environment and a local class
 * reference, so it belongs to the thread that looked it up and must be used there. Each call runs
 * the Java method and then asks clearException whether it threw, before an answer is passed on.
 */
#include "platform/jni/JniCaller.h"

#include <utility>

#include "engine/base/Log.h"
#include "platform/jni/JniString.h"

namespace jni {
namespace {

// JNI 1.6 has everything the bridge uses; every JVM and Android offers it.
constexpr jint VERSION = JNI_VERSION_1_6;

/// The JNI headers of different JVMs disagree on the type of AttachCurrentThread's first
/// parameter (void** or JNIEnv**); this converts to whichever the header declares.
struct EnvSlot {
    JNIEnv** env;
    operator JNIEnv**() const { return env; }
    operator void**() const { return reinterpret_cast<void**>(env); }
};

/// Detaches, when the thread ends, a thread that the bridge attached: the JVM must not be
/// left with a dead thread on its books.
class AttachedThread {
public:
    void attached(JavaVM* vm) { vm_ = vm; }
    ~AttachedThread() {
        if (vm_ != nullptr) {
            vm_->DetachCurrentThread();
        }
    }

private:
    JavaVM* vm_ = nullptr;
};

// One per thread, because DetachCurrentThread acts on the thread that runs it: the destructor has
// to run on the very thread that was attached.
thread_local AttachedThread attachedThread;

}  // namespace

JniCaller::JniCaller(JavaVM* vm, std::string classPath)
    : vm_(vm), classPath_(std::move(classPath)) {}

JNIEnv* JniCaller::getEnv() const {
    if (vm_ == nullptr) {
        return nullptr;
    }
    JNIEnv* env = nullptr;
    const jint known = vm_->GetEnv(reinterpret_cast<void**>(&env), VERSION);
    if (known == JNI_OK) {
        return env;
    }
    if (known == JNI_EDETACHED && vm_->AttachCurrentThread(EnvSlot{&env}, nullptr) == JNI_OK) {
        // Only a thread attached here is recorded. One that GetEnv already knew was attached by
        // someone else, or is Java's own, and must not be detached by the bridge.
        attachedThread.attached(vm_);
        return env;
    }
    engine::log("JNI: this thread has no Java environment (error %d); the call is not made",
                static_cast<int>(known));
    return nullptr;
}

bool JniCaller::clearException(JNIEnv* env, const std::string& what) {
    if (!env->ExceptionCheck()) {
        return false;
    }
    env->ExceptionClear();
    engine::log("JNI: %s threw; the call counts as not made", what.c_str());
    return true;
}

JniCaller::Method JniCaller::find(const char* name, const char* signature) const {
    JNIEnv* env = getEnv();
    if (env == nullptr) {
        return {};
    }
    const std::string described = classPath_ + "." + name + signature;
    JniLocalRef<jclass> owner(env, env->FindClass(classPath_.c_str()));
    if (!owner) {
        // A failed look-up leaves a Java error pending, and most JNI functions must not be called
        // until it is cleared.
        env->ExceptionClear();
        engine::log("JNI: no class %s; %s is not called", classPath_.c_str(), described.c_str());
        return {};
    }
    const jmethodID method = env->GetStaticMethodID(owner.get(), name, signature);
    if (method == nullptr) {
        env->ExceptionClear();
        engine::log("JNI: no static method %s; it is not called", described.c_str());
        return {};
    }
    return Method(env, std::move(owner), method, described);
}

JniCaller::Method::Method(JNIEnv* env, JniLocalRef<jclass> owner, jmethodID method,
                          std::string name)
    : env_(env), class_(std::move(owner)), method_(method), name_(std::move(name)) {}

bool JniCaller::Method::succeeded() const {
    return !clearException(env_, name_);
}

bool JniCaller::Method::callVoid(const jvalue* arguments) const {
    if (!*this) {
        return false;
    }
    env_->CallStaticVoidMethodA(class_.get(), method_, arguments);
    return succeeded();
}

std::optional<bool> JniCaller::Method::callBoolean(const jvalue* arguments) const {
    if (!*this) {
        return std::nullopt;
    }
    // The value means nothing if Java threw, so it is used only after succeeded has checked.
    const jboolean answer = env_->CallStaticBooleanMethodA(class_.get(), method_, arguments);
    if (!succeeded()) {
        return std::nullopt;
    }
    return answer != JNI_FALSE;
}

std::optional<std::string> JniCaller::Method::callString(const jvalue* arguments) const {
    if (!*this) {
        return std::nullopt;
    }
    JniLocalRef<jobject> answer(env_,
                                env_->CallStaticObjectMethodA(class_.get(), method_, arguments));
    if (!succeeded()) {
        return std::nullopt;
    }
    // The cast is unchecked: the signature given to find must name java.lang.String as the return
    // type.
    return JniString::toUtf8(env_, static_cast<jstring>(answer.get()));
}

}  // namespace jni
