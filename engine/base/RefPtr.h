#pragma once

#include <cstddef>
#include <utility>

namespace engine {

/// An owning pointer to a `Ref`: retains what it holds, releases it when it lets go.
template <typename T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(std::nullptr_t) {}
    RefPtr(T* object) : object_(object) { retainObject(); }
    RefPtr(const RefPtr& other) : object_(other.object_) { retainObject(); }
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    template <typename U>
    RefPtr(const RefPtr<U>& other) : object_(other.get()) {
        retainObject();
    }
    ~RefPtr() { releaseObject(); }

    RefPtr& operator=(const RefPtr& other) { return reset(other.object_); }
    RefPtr& operator=(RefPtr&& other) noexcept {
        if (this != &other) {
            T* old = std::exchange(object_, std::exchange(other.object_, nullptr));
            if (old) {
                old->release();
            }
        }
        return *this;
    }
    RefPtr& operator=(T* object) { return reset(object); }
    RefPtr& operator=(std::nullptr_t) { return reset(nullptr); }

    /// Retains the new object before releasing the old one, so self-assignment is safe; the
    /// old one is released only once this pointer holds the new one, so a destructor that
    /// looks back here never finds itself.
    RefPtr& reset(T* object = nullptr) {
        if (object) {
            object->retain();
        }
        T* old = std::exchange(object_, object);
        if (old) {
            old->release();
        }
        return *this;
    }

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    operator T*() const { return object_; }

private:
    void retainObject() {
        if (object_) {
            object_->retain();
        }
    }
    void releaseObject() {
        if (object_) {
            object_->release();
        }
    }

    T* object_ = nullptr;
};

}  // namespace engine
