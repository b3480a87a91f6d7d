#pragma once
// A date-time as it is written into configuration and stored records: its ticks only. Made from
// a date-time of any kind; always converts back as UTC.
#include <cstdint>

#include "persistence/serialization/Json.h"
#include "persistence/values/DateTime.h"

namespace Kestrum::Infrastructure::Values {

class SerializableDateTime {
public:
    SerializableDateTime() = default;
    SerializableDateTime(const DateTime& dateTime) : _ticks(dateTime.Ticks) {}  // NOLINT: implicit by design

    std::int64_t Ticks() const { return _ticks; }
    DateTime ToDateTime() const { return {_ticks, DateTimeKind::Utc}; }
    operator DateTime() const { return ToDateTime(); }  // NOLINT: implicit by design

    friend bool operator==(const SerializableDateTime&, const SerializableDateTime&) = default;
    friend void to_json(Serialization::Json& json, const SerializableDateTime& value);
    friend void from_json(const Serialization::Json& json, SerializableDateTime& value);

private:
    std::int64_t _ticks = 0;
};

}  // namespace Kestrum::Infrastructure::Values
