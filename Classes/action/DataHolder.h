#pragma once

#include <map>
#include <string>

#include "engine/base/Ref.h"

/// The blackboard of one request: strategies do not call each other, they leave values
/// under `DataKey` numbers for later strategies and steps. The game state keeps one more
/// holder for the process's lifetime (the streak counters).
///
/// The four maps are independent: one key number may hold an int, a string, a bool and an
/// object at once. Objects are borrowed, not retained; they must outlive their use here.
class DataHolder : public engine::Ref {
public:
    static DataHolder* create();

    bool init();

    int getIntData(int key, int defaultValue) const;
    void setIntData(int key, int value) { ints_[key] = value; }
    /// Adds to the stored value, an absent key counting as 0.
    void incIntData(int key, int delta);

    bool getBoolData(int key, bool defaultValue) const;
    void setBoolData(int key, bool value) { bools_[key] = value; }

    std::string getStringData(int key, const std::string& defaultValue) const;
    void setStringData(int key, const std::string& value) { strings_[key] = value; }

    /// Null when absent.
    engine::Ref* getObjectData(int key) const;
    void setObjectData(int key, engine::Ref* object) { objects_[key] = object; }

protected:
    DataHolder() = default;

private:
    std::map<int, int> ints_;
    std::map<int, std::string> strings_;
    std::map<int, bool> bools_;
    std::map<int, engine::Ref*> objects_;
};
