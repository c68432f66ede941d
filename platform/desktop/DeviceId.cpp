#include "platform/desktop/DeviceId.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <cctype>
#include <random>

#include "engine/base/FileUtils.h"

namespace desktop {
namespace {

// Not a secret: it only separates our derived id from every other app's on the machine.
constexpr char APP_KEY[] = "miravel/device-id/1";
constexpr char KEPT_FILE[] = "device-id";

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

std::string randomId() {
    std::random_device device;
    unsigned char bytes[16];
    for (auto& byte : bytes) {
        byte = static_cast<unsigned char>(device() & 0xff);
    }
    return hex(bytes, sizeof bytes);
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

std::string loadOrCreateDeviceId(const DeviceIdSource& source) {
    auto* files = engine::FileUtils::getInstance();
    const std::string machineId = trimmed(files->getStringFromFile(source.machineIdPath));
    if (!machineId.empty()) {
        return deviceIdFromMachineId(machineId);
    }
    const std::string keptPath = source.dataDirectory + KEPT_FILE;
    std::string kept = trimmed(files->getStringFromFile(keptPath));
    if (!kept.empty()) {
        return kept;
    }
    kept = randomId();
    // If the id cannot be kept, this launch still has one; the next one makes another.
    files->writeDataToFile(kept + "\n", keptPath);
    return kept;
}

}  // namespace desktop
