#pragma once
// Object to JSON text and back. Records convert through to_json/from_json found by
// argument-dependent lookup; the converter decides the settings in force while they run.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "persistence/serialization/Json.h"

namespace Kestrum::Infrastructure::Serialization {

class IJsonConverter {
public:
    virtual ~IJsonConverter() = default;

    template <class T>
    std::string Serialize(const T& serializableObject) const {
        return SerializeTree([&serializableObject] { return Json(serializableObject); });
    }

    /// JSON text to a T. Malformed text and type mismatches throw.
    template <class T>
    T Deserialize(std::string_view jsonString) const {
        T result{};
        DeserializeTree(jsonString, [&result](const Json& json) { json.get_to(result); });
        return result;
    }

    /// JSON text to an object of the given registered run-time type.
    virtual std::shared_ptr<void> Deserialize(std::string_view jsonString, std::type_index type) const = 0;

protected:
    /// Builds the tree with this converter's settings in force and writes it as text.
    virtual std::string SerializeTree(const std::function<Json()>& build) const = 0;
    /// Parses the text and reads it with this converter's settings in force.
    virtual void DeserializeTree(std::string_view jsonString, const std::function<void(const Json&)>& read) const = 0;
};

}  // namespace Kestrum::Infrastructure::Serialization
