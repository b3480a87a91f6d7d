/*
 * Converts item records to and from JSON and builds runtime ItemParameters from them. Reading an
 * item hands each list element to JsonPolymorphic, which picks a registered class by its "$type"
 * and runs that class's from_json; the conversion operator later asks each record for its
 * Parameter(). The lookups go through the shared type registry, so both item converters register
 * the classes before they touch the list. Elements can be read back only with type-name settings
 * in force, as their declared base is abstract.
 */
#include "persistence/items/SerializableItemParameters.h"

#include "persistence/items/AmountParameter.h"
#include "persistence/items/ItemParameterJsonFields.h"
#include "persistence/items/ProgressParameter.h"
#include "persistence/items/RarityParameter.h"
#include "persistence/serialization/JsonFields.h"
#include "persistence/serialization/JsonPolymorphic.h"
#include "persistence/serialization/JsonSerializationException.h"
#include "persistence/serialization/JsonTypeRegistry.h"

namespace Kestrum::Infrastructure::Items {

using Serialization::Json;
using Serialization::JsonFields;

namespace {
// Writer and reader share these member names, so a changed name no longer matches records already
// written.
constexpr ItemParameterJsonFields::ProgressNames TypedProgressNames{"Value", "Completed", "Rebuild", "Time",
                                                                    "RecordTime"};
}  // namespace

std::shared_ptr<BaseItemParameter> SerializableAmountParameter::Parameter() const {
    return std::make_shared<AmountParameter>(Value);
}

std::shared_ptr<BaseItemParameter> SerializableRarityParameter::Parameter() const {
    return std::make_shared<RarityParameter>(Value);
}

std::shared_ptr<BaseItemParameter> SerializableProgressParameter::Parameter() const {
    auto parameter = std::make_shared<ProgressParameter>();
    // Copies the vector, so later changes to the runtime parameter leave this record untouched.
    parameter->Value = Value;
    parameter->Completed = Completed;
    parameter->Rebuild = Rebuild;
    parameter->Time = Time;
    parameter->RecordTime = RecordTime;
    return parameter;
}

SerializableItemParameters::operator ItemParameters() const {
    ItemParameters item;
    item.Id = Id;
    item.Parameters.reserve(Parameters.size());
    // Null entries are skipped: a list of three with one null yields two parameters, so positions
    // can shift.
    for (const auto& parameter : Parameters)
        if (parameter) item.Parameters.push_back(parameter->Parameter());
    return item;
}

void SerializableItemParameters::RegisterJsonTypes() {
    // The static's initializer runs once even when several threads arrive together; later calls
    // only test it.
    static const bool registered = [] {
        auto& registry = Serialization::JsonTypeRegistry::Instance();
        // The string is what "$type" holds in written JSON, so renaming it makes existing records
        // unresolvable. Naming the base adds the reader used for lists declared with that base.
        registry.Register<SerializableAmountParameter, BaseSerializableItemParameter>("SerializableAmountParameter");
        registry.Register<SerializableRarityParameter, BaseSerializableItemParameter>("SerializableRarityParameter");
        registry.Register<SerializableProgressParameter, BaseSerializableItemParameter>(
            "SerializableProgressParameter");
        registry.Register<SerializableItemParameters>("SerializableItemParameters");
        return true;
    }();
    (void)registered;
}

void to_json(Json& json, const SerializableAmountParameter& parameter) {
    json = Json::object();
    json["Value"] = parameter.Value;
}

void from_json(const Json& json, SerializableAmountParameter& parameter) {
    JsonFields::RequireObject(json, "SerializableAmountParameter");
    // Get leaves the field alone when the member is missing or null, so a reused object must be
    // reset first.
    parameter.Value = 0;
    JsonFields::Get(json, "Value", parameter.Value);
}

void to_json(Json& json, const SerializableRarityParameter& parameter) {
    json = Json::object();
    json["Value"] = static_cast<int>(parameter.Value);
}

void from_json(const Json& json, SerializableRarityParameter& parameter) {
    JsonFields::RequireObject(json, "SerializableRarityParameter");
    // A missing or null "Value" goes through RarityFromStored as 0.
    int value = 0;
    JsonFields::Get(json, "Value", value);
    parameter.Value = ItemParameterJsonFields::RarityFromStored(value);
}

void to_json(Json& json, const SerializableProgressParameter& parameter) {
    ItemParameterJsonFields::WriteProgress(json, parameter, TypedProgressNames);
}

void from_json(const Json& json, SerializableProgressParameter& parameter) {
    JsonFields::RequireObject(json, "SerializableProgressParameter");
    ItemParameterJsonFields::ReadProgress(json, parameter, TypedProgressNames);
}

void to_json(Json& json, const SerializableItemParameters& item) {
    SerializableItemParameters::RegisterJsonTypes();
    json = Json::object();
    json["Id"] = item.Id;
    Json parameters = Json::array();
    // A null pointer becomes a JSON null in the array, whatever the null setting, and reads back
    // as a null pointer.
    for (const auto& parameter : item.Parameters)
        parameters.push_back(Serialization::JsonPolymorphic::Write(parameter));
    json["Parameters"] = std::move(parameters);
}

void from_json(const Json& json, SerializableItemParameters& item) {
    SerializableItemParameters::RegisterJsonTypes();
    JsonFields::RequireObject(json, "SerializableItemParameters");
    // Clears a reused item, as the loop below appends to the list.
    item = SerializableItemParameters();
    JsonFields::Get(json, "Id", item.Id);
    auto found = json.find("Parameters");
    // A missing or null list leaves the item with no parameters; any other non-array throws.
    if (found == json.end() || found->is_null()) return;
    if (!found->is_array()) throw Serialization::JsonSerializationException("\"Parameters\" must be an array.");
    for (const auto& element : *found)
        item.Parameters.push_back(Serialization::JsonPolymorphic::Read<BaseSerializableItemParameter>(element));
}

}  // namespace Kestrum::Infrastructure::Items
