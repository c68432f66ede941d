#pragma once

#include <jni.h>

#include <utility>

namespace jni {

/// One JNI local reference, deleted when it goes: every object the bridge makes or is handed
/// during a call is released before the call returns, so a long-running thread that never
/// returns to Java (the game's main loop) does not pile references up.
template <typename T>
class JniLocalRef {
public:
    JniLocalRef() = default;
    JniLocalRef(JNIEnv* env, T object) : env_(env), object_(object) {}
    ~JniLocalRef() { reset(); }

    JniLocalRef(JniLocalRef&& other) noexcept
        : env_(other.env_), object_(std::exchange(other.object_, nullptr)) {}
    JniLocalRef& operator=(JniLocalRef&& other) noexcept {
        if (this != &other) {
            reset();
            env_ = other.env_;
            object_ = std::exchange(other.object_, nullptr);
        }
        return *this;
    }
    JniLocalRef(const JniLocalRef&) = delete;
    JniLocalRef& operator=(const JniLocalRef&) = delete;

    T get() const { return object_; }
    explicit operator bool() const { return object_ != nullptr; }

    void reset() {
        if (object_ != nullptr) {
            env_->DeleteLocalRef(object_);
            object_ = nullptr;
        }
    }

private:
    JNIEnv* env_ = nullptr;
    T object_ = nullptr;
};

}  // namespace jni
