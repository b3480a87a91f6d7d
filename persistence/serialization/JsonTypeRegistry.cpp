/*
 * Holds the process-wide table of JSON types, indexed by stored name for reading and by C++ type
 * for writing. Each access takes the mutex.
 */
#include "persistence/serialization/JsonTypeRegistry.h"

#include <cstdlib>

#include <cxxabi.h>

namespace Kestrum::Infrastructure::Serialization {

JsonTypeRegistry& JsonTypeRegistry::Instance() {
    static JsonTypeRegistry registry;
    return registry;
}

void JsonTypeRegistry::Add(Entry entry) {
    // Both maps share one immutable entry; registering a name or type again replaces what that map
    // held.
    auto shared = std::make_shared<const Entry>(std::move(entry));
    std::lock_guard lock(_mutex);
    _byName[shared->name] = shared;
    _byType[shared->type] = shared;
}

const JsonTypeRegistry::Entry* JsonTypeRegistry::FindByName(std::string_view name) const {
    std::lock_guard lock(_mutex);
    auto found = _byName.find(std::string(name));
    return found == _byName.end() ? nullptr : found->second.get();
}

const JsonTypeRegistry::Entry* JsonTypeRegistry::FindByType(std::type_index type) const {
    std::lock_guard lock(_mutex);
    auto found = _byType.find(type);
    return found == _byType.end() ? nullptr : found->second.get();
}

std::string JsonTypeRegistry::NameOf(std::type_index type) const {
    // FindByType releases the mutex before returning, so this method must not hold it during the
    // call.
    if (const auto* entry = FindByType(type)) return entry->name;
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // __cxa_demangle allocates with malloc, and freeing null is harmless.
    std::free(demangled);
    return name;
}

}  // namespace Kestrum::Infrastructure::Serialization
