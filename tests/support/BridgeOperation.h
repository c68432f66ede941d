#pragma once

#include <functional>
#include <string>

#include "shell/PlatformDirector.h"

/// One bridge operation as a table row calls it: its answer as text, "yes" or "no" for a
/// bool, "" for an operation that answers nothing.
using BridgeOperation = std::function<std::string(PlatformDirector*)>;

inline BridgeOperation answering(std::function<bool(PlatformDirector*)> call) {
    return [call](PlatformDirector* bridge) { return std::string(call(bridge) ? "yes" : "no"); };
}

inline BridgeOperation silent(std::function<void(PlatformDirector*)> call) {
    return [call](PlatformDirector* bridge) {
        call(bridge);
        return std::string();
    };
}
