#include "model/ModelClock.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>

#include "engine/base/EngineContext.h"

namespace {

std::optional<std::int64_t>& setTime() {
    static std::optional<std::int64_t> time;
    return time;
}

// A set clock belongs to the run that set it: the next run after an engine reset reads the
// system clock again unless it sets its own. Joined on first use, once per process.
void joinEngineReset() {
    static const bool joined = [] {
        engine::EngineContext::getInstance().addResetHook([] { setTime().reset(); });
        return true;
    }();
    static_cast<void>(joined);
}

}  // namespace

std::int64_t ModelClock::getMicroseconds() {
    if (const std::optional<std::int64_t>& time = setTime()) {
        return *time;
    }
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

int ModelClock::getDay() {
    const std::int64_t day = getMicroseconds() / MICROSECONDS_PER_DAY;
    return static_cast<int>(std::clamp<std::int64_t>(day, 0, LAST_DAY));
}

void ModelClock::setMicroseconds(std::int64_t microseconds) {
    joinEngineReset();
    setTime() = microseconds;
}

void ModelClock::setDay(int day) {
    // Within the days whose first moment a 64-bit count of microseconds can hold.
    constexpr std::int64_t reach = INT64_MAX / MICROSECONDS_PER_DAY;
    setMicroseconds(std::clamp<std::int64_t>(day, -reach, reach) * MICROSECONDS_PER_DAY);
}

bool ModelClock::isSet() {
    return setTime().has_value();
}

void ModelClock::useSystemClock() {
    setTime().reset();
}
