/*
 * Converts the models configuration between JSON and the catalogue structs. Reading goes member by
 * member through Get and ReadEnum: an absent or null member keeps the value the struct already
 * has, while a wrong type or an unknown name throws std::invalid_argument. The catalogue reads its
 * entries through the ModelConfig overload, so a single bad entry ends the read of the whole
 * catalogue. Writing uses the same member names and puts enumerations out as text.
 */
#include "meta/models/ModelConfig.h"

#include <array>
#include <stdexcept>
#include <utility>

namespace Kestrum::Meta::Models {

using Infrastructure::Items::CostType;
using Infrastructure::Items::ItemRarity;
using nlohmann::json;

std::string ToString(ModelUnlockType type) {
    switch (type) {
        case ModelUnlockType::Disabled: return "Disabled";
        case ModelUnlockType::BuyForCurrency: return "BuyForCurrency";
        case ModelUnlockType::DailyReward: return "DailyReward";
        case ModelUnlockType::ChristmasEvent: return "ChristmasEvent";
    }
    // A value without an enumerator, such as 2, comes out as its digits, "2".
    return std::to_string(static_cast<int>(type));
}

namespace {

// Returns an enumerator only if the table holds it. Text must match a name exactly, case included,
// and a whole number must equal an enumerator's value: with UnlockNames both "DailyReward" and 4
// give DailyReward, while 2 throws because the values have a gap there.
template <class E, std::size_t N>
E ReadEnum(const json& value, const std::array<std::pair<const char*, E>, N>& names, const char* field) {
    if (value.is_string()) {
        const std::string text = value.get<std::string>();
        for (const auto& [name, e] : names)
            if (text == name) return e;
        throw std::invalid_argument(std::string("\"") + field + "\": unknown name \"" + text + "\"");
    }
    if (value.is_number_integer()) {
        // Compared at 64 bits: cut down to 32, 4294967300 would wrap to 4 and pass as DailyReward.
        auto number = value.get<std::int64_t>();
        for (const auto& [name, e] : names)
            if (static_cast<std::int64_t>(e) == number) return e;
        throw std::invalid_argument(std::string("\"") + field + "\": unknown value " + std::to_string(number));
    }
    throw std::invalid_argument(std::string("\"") + field + "\" must be a name");
}

constexpr std::array<std::pair<const char*, ItemRarity>, 5> RarityNames{{{"Usual", ItemRarity::Usual},
                                                                         {"Unusual", ItemRarity::Unusual},
                                                                         {"Rare", ItemRarity::Rare},
                                                                         {"Epic", ItemRarity::Epic},
                                                                         {"Mythical", ItemRarity::Mythical}}};
constexpr std::array<std::pair<const char*, ModelUnlockType>, 4> UnlockNames{
    {{"Disabled", ModelUnlockType::Disabled},
     {"BuyForCurrency", ModelUnlockType::BuyForCurrency},
     {"DailyReward", ModelUnlockType::DailyReward},
     {"ChristmasEvent", ModelUnlockType::ChristmasEvent}}};
constexpr std::array<std::pair<const char*, CostType>, 2> CostNames{{{"Coin", CostType::Coin}, {"Gem", CostType::Gem}}};

// The field's type picks the check at compile time; a type other than bool, int32 or string is
// handled as a list of 32-bit integers.
template <class T>
void Get(const json& object, const char* name, T& field) {
    auto it = object.find(name);
    // The field keeps its default here, so haveDoubleRewardForFirsBuild stays true when the entry
    // doesn't mention it.
    if (it == object.end() || it->is_null()) return;
    if constexpr (std::is_same_v<T, bool>) {
        if (!it->is_boolean()) throw std::invalid_argument(std::string("\"") + name + "\" must be true or false");
        field = it->get<bool>();
    } else if constexpr (std::is_same_v<T, std::int32_t>) {
        // The range is tested on the 64-bit value before narrowing, so 3000000000 throws instead
        // of turning into a negative number.
        if (!it->is_number_integer() || it->get<std::int64_t>() < INT32_MIN || it->get<std::int64_t>() > INT32_MAX)
            throw std::invalid_argument(std::string("\"") + name + "\" must be a 32-bit whole number");
        field = it->get<std::int32_t>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!it->is_string()) throw std::invalid_argument(std::string("\"") + name + "\" must be a string");
        field = it->get<std::string>();
    } else {
        if (!it->is_array()) throw std::invalid_argument(std::string("\"") + name + "\" must be an array");
        // The list replaces the old contents rather than adding to them. If a later element
        // throws, the field holds the elements read before it.
        field.clear();
        for (const auto& element : *it) {
            std::int32_t v = 0;
            if (!element.is_number_integer() || element.get<std::int64_t>() < INT32_MIN ||
                element.get<std::int64_t>() > INT32_MAX)
                throw std::invalid_argument(std::string("\"") + name + "\" must hold 32-bit whole numbers");
            v = element.get<std::int32_t>();
            field.push_back(v);
        }
    }
}

}  // namespace

// The JSON library finds this overload by argument-dependent lookup, so it has to stay in the
// namespace of ModelConfig.
void from_json(const json& j, ModelConfig& c) {
    if (!j.is_object()) throw std::invalid_argument("a model entry must be an object");
    Get(j, "id", c.id);
    Get(j, "name", c.name);
    Get(j, "order", c.order);
    // On a const json, operator[] requires the key to exist, hence the contains test in front of
    // it.
    if (j.contains("rarity") && !j["rarity"].is_null()) c.rarity = ReadEnum(j["rarity"], RarityNames, "rarity");
    if (j.contains("unlockType") && !j["unlockType"].is_null())
        c.unlockType = ReadEnum(j["unlockType"], UnlockNames, "unlockType");
    if (j.contains("costType") && !j["costType"].is_null()) c.costType = ReadEnum(j["costType"], CostNames, "costType");
    Get(j, "price", c.price);
    Get(j, "rewardForBuild", c.rewardForBuild);
    Get(j, "haveDoubleRewardForFirsBuild", c.haveDoubleRewardForFirsBuild);
    Get(j, "bricksCount", c.bricksCount);
    Get(j, "bricksSpawnSequence", c.bricksSpawnSequence);
}

// The names must match those from_json reads: a renamed member would raise no error there, the
// field would just keep its default.
void to_json(json& j, const ModelConfig& c) {
    j = json{{"id", c.id},
             {"name", c.name},
             {"order", c.order},
             {"rarity", Infrastructure::Items::ToString(c.rarity)},
             {"unlockType", ToString(c.unlockType)},
             {"costType", Infrastructure::Items::ToString(c.costType)},
             {"price", c.price},
             {"rewardForBuild", c.rewardForBuild},
             {"haveDoubleRewardForFirsBuild", c.haveDoubleRewardForFirsBuild},
             {"bricksCount", c.bricksCount},
             {"bricksSpawnSequence", c.bricksSpawnSequence}};
}

void from_json(const json& j, AllModelsConfig& c) {
    if (!j.is_object()) throw std::invalid_argument("the models configuration must be an object");
    Get(j, "ConfigName", c.ConfigName);
    Get(j, "ColorStyle", c.ColorStyle);
    // Cleared before the test, so a missing or null list gives an empty catalogue and not the
    // previous one.
    c.ModelsConfigs.clear();
    if (j.contains("ModelsConfigs") && !j["ModelsConfigs"].is_null()) {
        if (!j["ModelsConfigs"].is_array()) throw std::invalid_argument("\"ModelsConfigs\" must be an array");
        for (const auto& entry : j["ModelsConfigs"]) c.ModelsConfigs.push_back(entry.get<ModelConfig>());
    }
}

void to_json(json& j, const AllModelsConfig& c) {
    j = json{{"ConfigName", c.ConfigName}, {"ColorStyle", c.ColorStyle}, {"ModelsConfigs", c.ModelsConfigs}};
}

}  // namespace Kestrum::Meta::Models
