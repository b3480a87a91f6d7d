// JSON members of the three item parameters. Inside a parameter object every field is written,
// nulls included, whatever the outer adapter's settings.
#include <limits>

#include "persistence/items/AmountParameter.h"
#include "persistence/items/ProgressParameter.h"
#include "persistence/items/RarityParameter.h"
#include "persistence/serialization/JsonFields.h"
#include "persistence/serialization/JsonSerializationException.h"
#include "persistence/values/EncryptedIntConverter.h"

namespace Kestrum::Infrastructure::Items {

using Serialization::Json;
using Serialization::JsonFields;

void to_json(Json& json, const AmountParameter& parameter) {
    json = Json::object();
    json["value"] = Values::EncryptedIntConverter::Write(parameter.Value);
}

void from_json(const Json& json, AmountParameter& parameter) {
    JsonFields::RequireObject(json, "AmountParameter");
    parameter.Value.reset();
    if (auto found = json.find("value"); found != json.end())
        parameter.Value = Values::EncryptedIntConverter::Read(*found);
}

void to_json(Json& json, const RarityParameter& parameter) {
    json = Json::object();
    json["value"] = static_cast<int>(parameter.Value);
}

void from_json(const Json& json, RarityParameter& parameter) {
    JsonFields::RequireObject(json, "RarityParameter");
    parameter.Value = ItemRarity::Usual;
    std::int64_t value = 0;
    JsonFields::Get(json, "value", value);
    if (value < 0 || value > std::numeric_limits<std::uint16_t>::max())
        throw Serialization::JsonSerializationException("Rarity value " + std::to_string(value) + " is out of range.");
    parameter.Value = static_cast<ItemRarity>(value);
}

void to_json(Json& json, const ProgressParameter& parameter) {
    json = Json::object();
    json["value"] = parameter.Value;
    json["completed"] = parameter.Completed;
    json["rebuild"] = parameter.Rebuild;
    json["time"] = parameter.Time;
    json["record_time"] = parameter.RecordTime;
}

void from_json(const Json& json, ProgressParameter& parameter) {
    JsonFields::RequireObject(json, "ProgressParameter");
    parameter = ProgressParameter();
    JsonFields::Get(json, "value", parameter.Value);
    JsonFields::Get(json, "completed", parameter.Completed);
    JsonFields::Get(json, "rebuild", parameter.Rebuild);
    JsonFields::Get(json, "time", parameter.Time);
    JsonFields::Get(json, "record_time", parameter.RecordTime);
}

}  // namespace Kestrum::Infrastructure::Items
