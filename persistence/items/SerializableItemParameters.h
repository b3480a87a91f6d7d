#pragma once
// Item records as configuration assets write them (offers, rewards). Parameters are a polymorphic
// list read through the type-name adapter ("$type" names the concrete class); each builds a fresh
// runtime parameter with the same values.
#include <cstdint>
#include <memory>
#include <vector>

#include "persistence/items/BaseItemParameter.h"
#include "persistence/items/ItemParameters.h"
#include "persistence/items/ItemRarity.h"
#include "persistence/serialization/Json.h"

namespace Kestrum::Infrastructure::Items {

class BaseSerializableItemParameter {
public:
    virtual ~BaseSerializableItemParameter() = default;
    /// A new runtime parameter with this record's values.
    virtual std::shared_ptr<BaseItemParameter> Parameter() const = 0;
};

class SerializableAmountParameter : public BaseSerializableItemParameter {
public:
    std::shared_ptr<BaseItemParameter> Parameter() const override;
    std::int32_t Value = 0;
};

class SerializableRarityParameter : public BaseSerializableItemParameter {
public:
    std::shared_ptr<BaseItemParameter> Parameter() const override;
    ItemRarity Value = ItemRarity::Usual;
};

class SerializableProgressParameter : public BaseSerializableItemParameter {
public:
    std::shared_ptr<BaseItemParameter> Parameter() const override;
    std::vector<std::int32_t> Value;
    bool Completed = false;
    bool Rebuild = false;
    std::int32_t Time = 0;
    std::int32_t RecordTime = 0;
};

struct SerializableItemParameters {
    std::int32_t Id = 0;
    std::vector<std::shared_ptr<BaseSerializableItemParameter>> Parameters;

    /// Same id, parameters built one by one in order.
    operator ItemParameters() const;  // NOLINT: converts implicitly, by design

    /// Registers the parameter classes for "$type" (done on first use of the converters).
    static void RegisterJsonTypes();
};

void to_json(Serialization::Json& json, const SerializableAmountParameter& parameter);
void from_json(const Serialization::Json& json, SerializableAmountParameter& parameter);
void to_json(Serialization::Json& json, const SerializableRarityParameter& parameter);
void from_json(const Serialization::Json& json, SerializableRarityParameter& parameter);
void to_json(Serialization::Json& json, const SerializableProgressParameter& parameter);
void from_json(const Serialization::Json& json, SerializableProgressParameter& parameter);
void to_json(Serialization::Json& json, const SerializableItemParameters& item);
void from_json(const Serialization::Json& json, SerializableItemParameters& item);

}  // namespace Kestrum::Infrastructure::Items
