/*
 * Keeps a request's values in maps by key number; the getters search with `find`, so reading an
 * absent key yields the caller's default and adds no entry.
 */
#include "action/DataHolder.h"

#include <cstdint>
#include <new>

#include "engine/base/Create.h"

DataHolder* DataHolder::create() {
    return engine::Create::object<DataHolder>();
}

bool DataHolder::init() {
    ints_.clear();
    strings_.clear();
    bools_.clear();
    objects_.clear();
    return true;
}

int DataHolder::getIntData(int key, int defaultValue) const {
    auto found = ints_.find(key);
    return found == ints_.end() ? defaultValue : found->second;
}

void DataHolder::incIntData(int key, int delta) {
    // An absent key is created here as 0, so adding 3 stores 3, and later reads no longer see
    // their default.
    int& value = ints_[key];
    // Wrapping addition: the counters are small, but a sum must never be undefined.
    value = static_cast<int>(static_cast<std::uint32_t>(value) + static_cast<std::uint32_t>(delta));
}

bool DataHolder::getBoolData(int key, bool defaultValue) const {
    auto found = bools_.find(key);
    return found == bools_.end() ? defaultValue : found->second;
}

// Returns a copy, which stays valid when the key is overwritten.
std::string DataHolder::getStringData(int key, const std::string& defaultValue) const {
    auto found = strings_.find(key);
    return found == strings_.end() ? defaultValue : found->second;
}
