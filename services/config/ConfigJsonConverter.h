#pragma once
// The plain JSON converter the configuration manager reads its records with: the JSON library's
// defaults, no type names. A record type takes part by giving an ADL `from_json`.
// Kept as its own small type so that the shared converter of the persistence layer can replace it.
#include <string>

#include <nlohmann/json.hpp>

namespace Kestrum::Config {

class PlainJsonConverter {
public:
    /// JSON text to a T; malformed text or a member of the wrong type throws.
    template <class T>
    T Deserialize(const std::string& json) const {
        return nlohmann::json::parse(json).template get<T>();
    }
};

/// The converter type the configuration manager is built with.
using ConfigJsonConverter = PlainJsonConverter;

}  // namespace Kestrum::Config
