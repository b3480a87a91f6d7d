#pragma once
// A time span as it is written into configuration records: its ticks.
#include <cstdint>

#include "persistence/serialization/Json.h"
#include "persistence/values/DateTime.h"

namespace Kestrum::Infrastructure::Values {

class SerializableTimeSpan {
public:
    SerializableTimeSpan() = default;
    SerializableTimeSpan(TimeSpan span) : _ticks(span.Ticks) {}  // NOLINT: implicit by design

    std::int64_t Ticks() const { return _ticks; }
    TimeSpan ToTimeSpan() const { return {_ticks}; }
    operator TimeSpan() const { return ToTimeSpan(); }  // NOLINT: implicit by design

    friend bool operator==(const SerializableTimeSpan&, const SerializableTimeSpan&) = default;
    friend void to_json(Serialization::Json& json, const SerializableTimeSpan& value);
    friend void from_json(const Serialization::Json& json, SerializableTimeSpan& value);

private:
    std::int64_t _ticks = 0;
};

}  // namespace Kestrum::Infrastructure::Values
