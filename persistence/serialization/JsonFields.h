#pragma once
// Helpers for record converters: members written under the current null setting, members read
// when present (a missing or null member leaves the field at its default, as the stored forms
// expect). Numbers are read strictly: an integer field takes only an integer in its range.
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "persistence/serialization/Json.h"
#include "persistence/serialization/JsonContext.h"
#include "persistence/serialization/JsonSerializationException.h"

namespace Kestrum::Infrastructure::Serialization {

class JsonFields {
public:
    /// Appends `name: value`, leaving nulls out when the current settings omit them.
    static void Put(Json& object, std::string_view name, Json value) {
        if (value.is_null() && JsonContext::OmitsNulls()) return;
        object[std::string(name)] = std::move(value);
    }

    /// Reads `name` into `field` when present and not null. Type mismatches throw.
    template <class T>
    static void Get(const Json& object, std::string_view name, T& field) {
        auto found = object.find(name);
        if (found == object.end() || found->is_null()) return;
        Read(*found, field, name);
    }

    /// Throws unless `json` is an object; names the record in the message.
    static void RequireObject(const Json& json, std::string_view recordName) {
        if (!json.is_object())
            throw JsonSerializationException("Cannot read " + std::string(recordName) + " from a JSON " +
                                             json.type_name() + "; an object was expected.");
    }

    /// One value of a field's type, checked.
    template <class T>
    static void Read(const Json& json, T& value, std::string_view name) {
        if constexpr (std::is_same_v<T, bool>) {
            if (!json.is_boolean()) Mismatch(json, "a boolean", name);
            value = json.get<bool>();
        } else if constexpr (std::is_integral_v<T>) {
            static_assert(!(std::is_unsigned_v<T> && sizeof(T) == 8), "64-bit unsigned fields are not supported");
            value = static_cast<T>(ReadInteger(json, static_cast<std::int64_t>(std::numeric_limits<T>::min()),
                                               static_cast<std::int64_t>(std::numeric_limits<T>::max()), name));
        } else if constexpr (std::is_floating_point_v<T>) {
            if (!json.is_number()) Mismatch(json, "a number", name);
            value = static_cast<T>(json.get<double>());
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!json.is_string()) Mismatch(json, "a string", name);
            value = json.get<std::string>();
        } else if constexpr (IsVector<T>::value) {
            if (!json.is_array()) Mismatch(json, "an array", name);
            value.clear();
            value.reserve(json.size());
            for (const auto& element : json) {
                typename T::value_type item{};
                Read(element, item, name);
                value.push_back(std::move(item));
            }
        } else {
            json.get_to(value);
        }
    }

private:
    template <class T>
    struct IsVector : std::false_type {};
    template <class T, class A>
    struct IsVector<std::vector<T, A>> : std::true_type {};

    [[noreturn]] static void Mismatch(const Json& json, const char* expected, std::string_view name) {
        throw JsonSerializationException("\"" + std::string(name) + "\" holds a JSON " + json.type_name() + "; " +
                                         expected + " was expected.");
    }

    static std::int64_t ReadInteger(const Json& json, std::int64_t min, std::int64_t max, std::string_view name) {
        if (json.is_number_integer() && !json.is_number_unsigned()) {
            const auto v = json.get<std::int64_t>();
            if (v >= min && v <= max) return v;
        } else if (json.is_number_unsigned()) {
            const auto v = json.get<std::uint64_t>();
            if (v <= static_cast<std::uint64_t>(max)) return static_cast<std::int64_t>(v);
        } else {
            Mismatch(json, "an integer", name);
        }
        throw JsonSerializationException("\"" + std::string(name) + "\" is out of range.");
    }
};

}  // namespace Kestrum::Infrastructure::Serialization
