/*
 * Fills record fields from JSON members, with the overload of Read chosen by the field's C++ type.
 * Each overload looks the member up through Find, checks its kind and only then assigns, so a
 * throw leaves that field as it was. Fields read earlier keep their new values, so a record whose
 * reading threw may be half filled.
 */
#pragma once
// Strict readers for configuration records: a member that is absent or null keeps the record's
// default; a member of the wrong kind throws, so a broken file is refused as a whole.
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace Kestrum::Config::JsonFields {

/// Thrown for a member of the wrong kind; its text names the member.
class FieldError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Call this before the first Read: a lookup in an array or a number finds nothing, so without it
// such a value would pass as a record made of defaults.
inline void RequireObject(const nlohmann::json& j, const char* typeName) {
    if (!j.is_object()) throw FieldError(std::string(typeName) + ": expected a JSON object, found " + j.type_name());
}

// The pointer leads into j and is valid only while j lives unchanged; nullptr stands for both
// absent and null.
inline const nlohmann::json* Find(const nlohmann::json& j, const char* name) {
    auto it = j.find(name);
    if (it == j.end() || it->is_null()) return nullptr;
    return &*it;
}

inline std::int32_t ToInt32(const nlohmann::json& value, const std::string& what) {
    // A number written as 2.0 is stored as floating point and is refused too, although it is
    // whole.
    if (!value.is_number_integer()) throw FieldError(what + ": expected an integer, found " + value.type_name());
    // Unsigned values are compared as unsigned before narrowing: 3000000000 is refused here
    // instead of wrapping to a negative number.
    if (value.is_number_unsigned()) {
        auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))
            throw FieldError(what + ": integer out of range");
        return static_cast<std::int32_t>(u);
    }
    auto i = value.get<std::int64_t>();
    if (i < std::numeric_limits<std::int32_t>::min() || i > std::numeric_limits<std::int32_t>::max())
        throw FieldError(what + ": integer out of range");
    return static_cast<std::int32_t>(i);
}

inline void Read(const nlohmann::json& j, const char* name, std::int32_t& field) {
    if (auto* v = Find(j, name)) field = ToInt32(*v, std::string("\"") + name + "\"");
}

inline void Read(const nlohmann::json& j, const char* name, std::int64_t& field) {
    auto* v = Find(j, name);
    if (!v) return;
    if (!v->is_number_integer()) throw FieldError(std::string("\"") + name + "\": expected an integer");
    // Above INT64_MAX the conversion below would wrap: 9223372036854775808 would become a negative
    // number.
    if (v->is_number_unsigned() && v->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
        throw FieldError(std::string("\"") + name + "\": integer out of range");
    field = v->get<std::int64_t>();
}

inline float ToFloat(const nlohmann::json& value, const std::string& what) {
    // Integers count as numbers here, so 30 reads as 30.0f.
    if (!value.is_number()) throw FieldError(what + ": expected a number, found " + value.type_name());
    return value.get<float>();
}

inline void Read(const nlohmann::json& j, const char* name, float& field) {
    if (auto* v = Find(j, name)) field = ToFloat(*v, std::string("\"") + name + "\"");
}

inline void Read(const nlohmann::json& j, const char* name, bool& field) {
    auto* v = Find(j, name);
    if (!v) return;
    // The numbers 0 and 1 are not taken as booleans; they throw.
    if (!v->is_boolean()) throw FieldError(std::string("\"") + name + "\": expected true or false, found " + v->type_name());
    field = v->get<bool>();
}

inline void Read(const nlohmann::json& j, const char* name, std::string& field) {
    auto* v = Find(j, name);
    if (!v) return;
    if (!v->is_string()) throw FieldError(std::string("\"") + name + "\": expected a text, found " + v->type_name());
    field = v->get<std::string>();
}

}  // namespace Kestrum::Config::JsonFields
