#pragma once
// Readable, namespace-qualified type names for log lines ("Kestrum::Meta::IModelsService").
#include <string>
#include <typeinfo>

namespace Kestrum::Engine {

std::string Demangle(const char* mangled);

template <class T>
std::string TypeName() {
    return Demangle(typeid(T).name());
}

/// The name without its namespaces ("IModelsService").
template <class T>
std::string ShortTypeName() {
    std::string full = TypeName<T>();
    auto colon = full.rfind("::");
    return colon == std::string::npos ? full : full.substr(colon + 2);
}

}  // namespace Kestrum::Engine
