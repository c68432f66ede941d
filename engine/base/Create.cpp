#include "engine/base/Create.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/base/Log.h"

namespace engine {

void Create::logFailure(const std::type_info& type, const char* why) {
    // The readable class name where the runtime can give one, the mangled one otherwise.
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    log("%s: not created, %s", status == 0 && readable ? readable.get() : type.name(), why);
}

}  // namespace engine
