#pragma once
// The game's JSON converter. Two are made at start: the plain one (library defaults: no type
// names, nulls written, no indentation) and the type-name one (automatic "$type" members, nulls
// omitted, no indentation) for records with polymorphic members.
#include <optional>

#include "persistence/serialization/IJsonConverter.h"
#include "persistence/serialization/JsonSerializerSettings.h"

namespace Kestrum::Infrastructure::Serialization {

class JsonAdapter : public IJsonConverter {
public:
    /// The plain configuration.
    JsonAdapter();
    explicit JsonAdapter(const JsonSerializerSettings& settings);

    /// Settings of the type-name configuration.
    static JsonSerializerSettings TypeNameSettings();

    using IJsonConverter::Deserialize;
    std::shared_ptr<void> Deserialize(std::string_view jsonString, std::type_index type) const override;

protected:
    std::string SerializeTree(const std::function<Json()>& build) const override;
    void DeserializeTree(std::string_view jsonString, const std::function<void(const Json&)>& read) const override;

private:
    const JsonSerializerSettings& Effective() const;

    std::optional<JsonSerializerSettings> _settings;
    bool _hasSettings;
};

}  // namespace Kestrum::Infrastructure::Serialization
