/*
 * Sets the backend's device id, replacing an empty argument with the default.
 */
#include "shell/InertPlatformBackend.h"

#include <utility>

InertPlatformBackend::InertPlatformBackend(std::string deviceId)
    : deviceId_(deviceId.empty() ? DEFAULT_DEVICE_ID : std::move(deviceId)) {}
