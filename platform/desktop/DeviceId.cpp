#include "platform/desktop/DeviceId.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>

#include "engine/base/FileUtils.h"
#include "engine/base/Log.h"

namespace desktop {
namespace {

// Not a secret: it only separates our derived id from every other app's on the machine.
constexpr char APP_KEY[] = "miravel/device-id/1";
// Put before a host name: the text a machine id never starts with.
constexpr char HOST_MARK[] = "host:";

std::string hex(const unsigned char* bytes, std::size_t length) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (std::size_t i = 0; i < length; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

std::string trimmed(const std::string& text) {
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    auto begin = std::find_if(text.begin(), text.end(), notSpace);
    auto end = std::find_if(text.rbegin(), text.rend(), notSpace).base();
    return begin < end ? std::string(begin, end) : std::string();
}

// What an id kept by any version of the game looks like: a short run of visible characters
// (hex in practice). Anything else is a damaged file, not an id to scramble a save with.
bool isKeepableId(const std::string& id) {
    return !id.empty() && id.size() <= 256 &&
           std::all_of(id.begin(), id.end(), [](unsigned char c) { return c > ' ' && c < 0x7f; });
}

}  // namespace

std::string deviceIdFromMachineId(const std::string& machineId) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), APP_KEY, static_cast<int>(sizeof APP_KEY - 1),
         reinterpret_cast<const unsigned char*>(machineId.data()), machineId.size(), digest,
         &length);
    return hex(digest, length);
}

std::string machineDeviceId(const DeviceIdSource& source) {
    auto* files = engine::FileUtils::getInstance();
    for (const std::string& path : source.machineIdPaths) {
        const std::string machineId = trimmed(files->readFile(path).data);
        if (!machineId.empty()) {
            return deviceIdFromMachineId(machineId);
        }
    }
    std::string host = source.hostName;
    if (host.empty()) {
        char name[256] = {};
        if (::gethostname(name, sizeof name - 1) == 0) {
            host = name;
        }
    }
    // Marked apart, so a host name can never give the id of a machine id of the same text.
    return deviceIdFromMachineId(std::string(HOST_MARK) + host);
}

std::string loadOrCreateDeviceId(const DeviceIdSource& source) {
    auto* files = engine::FileUtils::getInstance();
    const std::string keptPath = source.dataDirectory + DEVICE_ID_FILE;
    const engine::FileUtils::Read kept = files->readFile(keptPath);
    const std::string keptId = trimmed(kept.data);
    if (isKeepableId(keptId)) {
        return keptId;
    }
    const std::string made = machineDeviceId(source);
    if (!kept.status.ok() && !kept.isMissing()) {
        engine::log(
            "device id: cannot read %s (%s); this launch uses the machine's own id and "
            "leaves the file as it is",
            keptPath.c_str(), kept.status.describe().c_str());
        return made;
    }
    if (!keptId.empty()) {
        // Damaged: an id of our own never looks like this. Left for the player to look at.
        engine::log(
            "device id: %s holds no id; this launch uses the machine's own id and leaves "
            "the file as it is",
            keptPath.c_str());
        return made;
    }
    const engine::FileUtils::Status written = files->writeFile(made + "\n", keptPath);
    if (!written.ok()) {
        engine::log(
            "device id: cannot keep it in %s (%s); the machine's own id serves, the "
            "same on every launch",
            keptPath.c_str(), written.describe().c_str());
    }
    return made;
}

}  // namespace desktop
