/*
 * Turns a mangled C++ type name into readable form, or answers it unchanged when that fails.
 */
#include "engine/core/TypeName.h"

#include <cstdlib>
#include <memory>

#include <cxxabi.h>

namespace Kestrum::Engine {

std::string Demangle(const char* mangled) {
    int status = 0;
    // __cxa_demangle allocates with malloc, hence std::free.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(mangled);
}

}  // namespace Kestrum::Engine
