#pragma once

#include <any>
#include <cstddef>
#include <map>
#include <string>
#include <type_traits>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/events/Event.h"

/// The blackboard of one request: strategies do not call each other, they leave values
/// under `DataKey` numbers for later strategies and steps. The game state keeps one more
/// holder for the process's lifetime (the streak counters).
///
/// The four maps are independent: one key number may hold an int, a string, a bool and an
/// object at once. Objects are borrowed, not retained; they must outlive their use here.
/// An object is any engine object or event (the leaderboard request keeps its custom event);
/// it is read back as its own class or any base of it, and a mismatched class reads as null.
class DataHolder : public engine::Ref {
public:
    static DataHolder* create();

    bool init();

    int getIntData(int key, int defaultValue = 0) const;
    void setIntData(int key, int value) { ints_[key] = value; }
    /// Adds to the stored value, an absent key counting as 0.
    void incIntData(int key, int delta);

    bool getBoolData(int key, bool defaultValue = false) const;
    void setBoolData(int key, bool value) { bools_[key] = value; }

    std::string getStringData(int key, const std::string& defaultValue = {}) const;
    void setStringData(int key, const std::string& value) { strings_[key] = value; }

    /// Null when absent or not of class T.
    template <typename T = engine::Ref>
    T* getObjectData(int key) const {
        auto found = objects_.find(key);
        if (found == objects_.end()) {
            return nullptr;
        }
        using Stored = decltype(stored(static_cast<T*>(nullptr)));
        auto* const* object = std::any_cast<Stored>(&found->second);
        if (!object) {
            return nullptr;
        }
        if constexpr (std::is_same_v<Stored, T*>) {
            return *object;
        } else {
            return dynamic_cast<T*>(*object);
        }
    }
    template <typename T>
    void setObjectData(int key, T* object) {
        objects_[key] = stored(object);
    }
    template <typename T>
    void setObjectData(int key, const engine::RefPtr<T>& object) {
        setObjectData(key, object.get());
    }
    void setObjectData(int key, std::nullptr_t) { objects_.erase(key); }

protected:
    DataHolder() = default;
    friend class engine::Create;

private:
    // Engine objects and events are kept as their common base, so that they can be read back
    // as any class on their way down.
    template <typename T>
    static auto stored(T* object) {
        if constexpr (std::is_base_of_v<engine::Ref, T>) {
            return static_cast<engine::Ref*>(object);
        } else if constexpr (std::is_base_of_v<engine::Event, T>) {
            return static_cast<engine::Event*>(object);
        } else {
            return object;
        }
    }

    std::map<int, int> ints_;
    std::map<int, std::string> strings_;
    std::map<int, bool> bools_;
    std::map<int, std::any> objects_;
};
