// JSON members of the three item parameters. Inside a parameter object every field is written,
// nulls included, whatever the outer adapter's settings.
#include "persistence/items/AmountParameter.h"
#include "persistence/items/ItemParameterJsonFields.h"
#include "persistence/items/ProgressParameter.h"
#include "persistence/items/RarityParameter.h"
#include "persistence/serialization/JsonFields.h"
#include "persistence/values/EncryptedIntConverter.h"

namespace Kestrum::Infrastructure::Items {

using Serialization::Json;
using Serialization::JsonFields;

namespace {
// The order must follow the fields of ProgressNames, since the strings are matched by position.
// They are also the stored format: after a rename, ReadProgress would no longer find the member in
// existing data and would leave its default.
constexpr ItemParameterJsonFields::ProgressNames StoredProgressNames{"value", "completed", "rebuild", "time",
                                                                     "record_time"};
}  // namespace

void to_json(Json& json, const AmountParameter& parameter) {
    json = Json::object();
    json["value"] = Values::EncryptedIntConverter::Write(parameter.Value);
}

void from_json(const Json& json, AmountParameter& parameter) {
    JsonFields::RequireObject(json, "AmountParameter");
    // Cleared first, so an object that is read into again does not keep its old count when "value"
    // is absent; Count() then gives 0.
    parameter.Value.reset();
    if (auto found = json.find("value"); found != json.end())
        parameter.Value = Values::EncryptedIntConverter::Read(*found);
}

void to_json(Json& json, const RarityParameter& parameter) {
    json = Json::object();
    // Saved as a number, so renumbering the enumerators would change the meaning of stored data.
    json["value"] = static_cast<int>(parameter.Value);
}

void from_json(const Json& json, RarityParameter& parameter) {
    JsonFields::RequireObject(json, "RarityParameter");
    parameter.Value = ItemRarity::Usual;
    // Read as 64 bits so that a too large number reaches the range check whole: 65536 throws
    // there. An absent member leaves 0, which passes.
    std::int64_t value = 0;
    JsonFields::Get(json, "value", value);
    parameter.Value = ItemParameterJsonFields::RarityFromStored(value);
}

void to_json(Json& json, const ProgressParameter& parameter) {
    ItemParameterJsonFields::WriteProgress(json, parameter, StoredProgressNames);
}

void from_json(const Json& json, ProgressParameter& parameter) {
    JsonFields::RequireObject(json, "ProgressParameter");
    // ReadProgress resets the parameter before reading, so absent members get defaults, not
    // earlier values.
    ItemParameterJsonFields::ReadProgress(json, parameter, StoredProgressNames);
}

}  // namespace Kestrum::Infrastructure::Items
