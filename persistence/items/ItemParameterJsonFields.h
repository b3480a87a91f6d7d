#pragma once
// Members shared by the two stored forms of item parameters (the storage form and the "$type"
// form). They hold the same fields under different member names, so both go through these.
#include <cstdint>
#include <string>

#include "persistence/items/ItemRarity.h"
#include "persistence/serialization/JsonFields.h"
#include "persistence/serialization/JsonSerializationException.h"

namespace Kestrum::Infrastructure::Items::ItemParameterJsonFields {

/// The member names of a progress parameter in one stored form.
struct ProgressNames {
    const char* value;
    const char* completed;
    const char* rebuild;
    const char* time;
    const char* recordTime;
};

/// Writes every progress member, in the stored order.
template <class Progress>
void WriteProgress(Serialization::Json& json, const Progress& parameter, const ProgressNames& names) {
    json = Serialization::Json::object();
    json[names.value] = parameter.Value;
    json[names.completed] = parameter.Completed;
    json[names.rebuild] = parameter.Rebuild;
    json[names.time] = parameter.Time;
    json[names.recordTime] = parameter.RecordTime;
}

/// Reads the progress members that are present; the others keep their defaults.
template <class Progress>
void ReadProgress(const Serialization::Json& json, Progress& parameter, const ProgressNames& names) {
    parameter = Progress();
    Serialization::JsonFields::Get(json, names.value, parameter.Value);
    Serialization::JsonFields::Get(json, names.completed, parameter.Completed);
    Serialization::JsonFields::Get(json, names.rebuild, parameter.Rebuild);
    Serialization::JsonFields::Get(json, names.time, parameter.Time);
    Serialization::JsonFields::Get(json, names.recordTime, parameter.RecordTime);
}

/// A stored rarity number as a rarity; throws when it does not fit one.
inline ItemRarity RarityFromStored(std::int64_t value) {
    if (value < 0 || value > 0xFFFF)
        throw Serialization::JsonSerializationException("Rarity value " + std::to_string(value) + " is out of range.");
    return static_cast<ItemRarity>(value);
}

}  // namespace Kestrum::Infrastructure::Items::ItemParameterJsonFields
