#pragma once

#include <string>

namespace desktop {

/// The desktop's device id: stable per machine and per app, never the machine's own id.
///
/// With a machine id file (normally /etc/machine-id), the id is the HMAC-SHA-256 of its
/// content under an app-specific key, in hex: other apps on the machine derive other ids, and
/// the machine id cannot be read back from ours. Without one (missing or empty), a random id
/// is made once and kept in the data directory, so it stays the same from launch to launch.
struct DeviceIdSource {
    std::string machineIdPath = "/etc/machine-id";
    std::string dataDirectory;  // ends with '/'
};

std::string deviceIdFromMachineId(const std::string& machineId);
std::string loadOrCreateDeviceId(const DeviceIdSource& source);

}  // namespace desktop
