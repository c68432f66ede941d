#pragma once

namespace engine {

/// Something dispatched to listeners: a touch, a key, a mouse wheel turn or a named custom
/// event.
///
/// Events are plain values made by whoever dispatches them (usually on the stack); a
/// listener may stop the walk with `stopPropagation()`.
class Event {
public:
    enum class Type { TOUCH, KEYBOARD, MOUSE, CUSTOM };

    explicit Event(Type type) : type_(type) {}
    virtual ~Event() = default;

    Type getType() const { return type_; }
    /// The listeners after the current one do not get this event.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }

private:
    Type type_;
    bool stopped_ = false;
};

}  // namespace engine
