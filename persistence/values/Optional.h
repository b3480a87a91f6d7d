#pragma once
// An optional value as configuration assets write it: an enabled flag beside the value. A default
// record is disabled; a disabled record's value is ignored, whatever it holds.
#include <memory>
#include <optional>
#include <utility>

#include "persistence/serialization/JsonFields.h"

namespace Kestrum::Infrastructure::Values {

template <class T>
class Optional {
public:
    Optional() = default;
    explicit Optional(T value) : _enabled(true), _value(std::move(value)) {}
    /// A record as read from data, whose value may be set while it is disabled.
    Optional(bool enabled, T value) : _enabled(enabled), _value(std::move(value)) {}

    bool Enabled() const { return _enabled; }
    const T& Value() const { return _value; }

    friend void to_json(Serialization::Json& json, const Optional& value) {
        json = Serialization::Json::object();
        json["_enabled"] = value._enabled;
        json["_value"] = value._value;
    }
    friend void from_json(const Serialization::Json& json, Optional& value) {
        Serialization::JsonFields::RequireObject(json, "Optional");
        value = Optional();
        Serialization::JsonFields::Get(json, "_enabled", value._enabled);
        Serialization::JsonFields::Get(json, "_value", value._value);
    }

private:
    bool _enabled = false;
    T _value{};
};

class OptionalHelper {
public:
    /// The value when enabled, else empty.
    template <class T>
    static std::optional<T> ToNullable(const Optional<T>& optional) {
        if (!optional.Enabled()) return std::nullopt;
        return optional.Value();
    }
    /// For values held by pointer: the value when enabled, else null.
    template <class T>
    static std::shared_ptr<T> ToNullableClass(const Optional<std::shared_ptr<T>>& optional) {
        return optional.Enabled() ? optional.Value() : nullptr;
    }
};

}  // namespace Kestrum::Infrastructure::Values
