#pragma once

#include <string>
#include <vector>

namespace desktop {

/// The desktop's device id: made once, then kept in the data directory.
///
/// The id scrambles the save, so it must never change under one. It is read first from the
/// data directory's "device-id", so a data folder copied to another machine keeps its game.
/// Without that file the id is made from the machine: the HMAC-SHA-256, under an app-specific
/// key, of the machine id (the first of `machineIdPaths` that holds one), or of the host name
/// on a machine without one, in hex. Other apps on the machine derive other ids, and the
/// machine id cannot be read back from ours. The id made is kept (written atomically and
/// durably) for the next launch; when it cannot be, every launch makes the same one again.
/// A kept file that is there but cannot be read is left alone: it may hold an id some save
/// needs, and the machine's own serves meanwhile.
struct DeviceIdSource {
    std::vector<std::string> machineIdPaths{"/etc/machine-id", "/var/lib/dbus/machine-id"};
    /// The host name to fall back on; empty: the system's.
    std::string hostName;
    std::string dataDirectory;  // ends with '/'
};

/// The data directory's file that keeps the id.
inline constexpr const char* DEVICE_ID_FILE = "device-id";

std::string deviceIdFromMachineId(const std::string& machineId);
/// The id made from the machine alone (the same on every call), never read or kept.
std::string machineDeviceId(const DeviceIdSource& source);
std::string loadOrCreateDeviceId(const DeviceIdSource& source);

}  // namespace desktop
