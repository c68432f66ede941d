#pragma once

#include <new>

#include <string>
#include <utility>
#include "engine/base/Create.h"

#include "engine/base/Ref.h"
#include "engine/math/Vec2.h"

/// The payload of a custom event that carries a value: a sound name, a swipe vector, an
/// error code. The poster passes it as the event's user data; the handler reads it during the
/// callback. Autoreleased, so it lives to the end of the frame unless someone retains it.
template <typename T>
class EventData : public engine::Ref {
public:
    static EventData* create(T value) {
        return engine::Create::object<EventData>(&EventData::initWithValue, std::move(value));
    }

    const T& getValue() const { return value_; }

protected:
    EventData() = default;
    friend class engine::Create;
    bool initWithValue(T value) {
        value_ = std::move(value);
        return true;
    }

private:
    T value_{};
};

extern template class EventData<std::string>;
extern template class EventData<int>;
extern template class EventData<engine::Vec2>;
