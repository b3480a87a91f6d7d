/*
 * Stores a time span as a JSON object with one tick field, and reads it back from such an object.
 */
#include "persistence/values/SerializableTimeSpan.h"

#include "persistence/serialization/JsonFields.h"

namespace Kestrum::Infrastructure::Values {

void to_json(Serialization::Json& json, const SerializableTimeSpan& value) {
    json = Serialization::Json::object();
    json["_ticks"] = value._ticks;
}

void from_json(const Serialization::Json& json, SerializableTimeSpan& value) {
    Serialization::JsonFields::RequireObject(json, "SerializableTimeSpan");
    // Cleared first, so that a reused object does not depend on its earlier ticks.
    value._ticks = 0;
    Serialization::JsonFields::Get(json, "_ticks", value._ticks);
}

}  // namespace Kestrum::Infrastructure::Values
