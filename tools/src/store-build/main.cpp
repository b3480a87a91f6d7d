// Turns the readable store under tools/store into the shop's configuration the game ships
// (content/ScriptableConfigs/StoreConfigCommon.json), after checking every offer the way the game
// checks it when it loads the store: an offer the game would leave out (an unknown item or model,
// a negative amount, a price of nothing, a repeated id or name) fails the build instead.
//   kestrum-store-build <tools/store/store.json> <content folder>
//
// The readable form names things the way a designer thinks of them:
//   {"groups": [{"group": "Coins", "offers": [
//       {"id": 2001, "name": "coins_pack_free", "card": "OfferCard",
//        "gives": [{"coins": 100}, {"gems": 5}, {"model": "Space rocket"}],   // or a model's id
//        "price": {"videos": 1},                                              // or {"coins": N}, {"gems": N}
//        "only while": [{"not owned": "Space rocket"}, {"owned": 60002},
//                       {"from": "2026-12-01", "until": "2027-01-08"}],      // dates in UTC
//        "cooldown": "4h"}]}]}                                                // "90s", "30m", "4h", "2d"
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "meta/offers/OfferConfigReader.h"
#include "persistence/items/ItemIds.h"
#include "persistence/items/ItemsManager.h"
#include "persistence/items/ParametersConverterCache.h"
#include "persistence/serialization/JsonAdapter.h"
#include "persistence/storage/DataStorageService.h"

using nlohmann::json;
namespace Items = Kestrum::Infrastructure::Items;

namespace {

json ReadJson(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("can't read " + path.string());
    return json::parse(in);
}

class StoreTranslator {
public:
    explicit StoreTranslator(const std::filesystem::path& content) {
        const json models = ReadJson(content / "LocalConfigs/ModelsLocalConfig.json");
        for (const json& model : models.value("ModelsConfigs", json::array()))
            _modelIds[model.value("name", "")] = model.value("id", 0);
    }

    json Store(const json& readable) const {
        json groups = json::array();
        for (const json& group : readable.at("groups")) {
            json configs = json::array();
            for (const json& offer : group.at("offers")) configs.push_back(Offer(offer));
            groups.push_back({{"View", group.at("group")}, {"Configs", configs}});
        }
        return {{"_offers", groups}};
    }

private:
    json Offer(const json& offer) const {
        const std::string label = "offer " + offer.value("id", json(nullptr)).dump();
        try {
            json config = {{"Id", offer.at("id")}};
            if (offer.contains("name")) config["Name"] = offer["name"];
            config["View"] = offer.value("card", "OfferCard");
            json items = json::array();
            for (const json& item : offer.at("gives")) items.push_back(Item(item));
            config["Items"] = items;
            config["Price"] = Price(offer.at("price"));
            if (offer.contains("only while")) {
                json conditions = json::array();
                for (const json& condition : offer["only while"]) conditions.push_back(Condition(condition));
                config["Conditions"] = conditions;
            }
            if (offer.contains("cooldown")) config["Cooldown"] = Seconds(offer["cooldown"]);
            return config;
        } catch (const std::exception& e) {
            throw std::runtime_error(label + ": " + e.what());
        }
    }

    json Item(const json& item) const {
        if (item.contains("coins")) return {{"Id", Items::ItemIds::Coins}, {"Amount", item["coins"]}};
        if (item.contains("gems")) return {{"Id", Items::ItemIds::Gems}, {"Amount", item["gems"]}};
        if (item.contains("model")) return {{"Id", Model(item["model"])}};
        throw std::runtime_error("an item is none of coins, gems or model: " + item.dump());
    }

    json Price(const json& price) const {
        if (price.contains("videos")) return {{"Type", "Advertisement"}, {"ViewsPrice", price["videos"]}};
        return {{"Type", "Item"}, {"ItemCost", Item(price)}};
    }

    json Condition(const json& condition) const {
        if (condition.contains("owned"))
            return {{"Type", "Own"}, {"ItemId", Model(condition["owned"])}, {"ShouldOwn", true}};
        if (condition.contains("not owned"))
            return {{"Type", "Own"}, {"ItemId", Model(condition["not owned"])}, {"ShouldOwn", false}};
        if (condition.contains("from") || condition.contains("until")) {
            json time = {{"Type", "Time"}};
            if (condition.contains("from")) time["Start"] = Date(condition["from"]);
            if (condition.contains("until")) time["End"] = Date(condition["until"]);
            return time;
        }
        throw std::runtime_error("a condition is none of owned, not owned, from or until: " + condition.dump());
    }

    /// A model by its catalogue name, or its id as it stands.
    json Model(const json& model) const {
        if (!model.is_string()) return model;
        auto found = _modelIds.find(model.get<std::string>());
        if (found == _modelIds.end()) throw std::runtime_error("no model of the catalogue is called " + model.dump());
        return found->second;
    }

    /// "2026-12-01" is that day's midnight in UTC; a full date-time passes as it stands.
    static json Date(const json& date) {
        const std::string text = date.is_string() ? date.get<std::string>() : "";
        return text.size() == 10 ? json(text + "T00:00:00Z") : date;
    }

    static json Seconds(const json& span) {
        if (!span.is_string()) return span;
        const std::string text = span.get<std::string>();
        static const std::map<char, long long> units = {{'s', 1}, {'m', 60}, {'h', 3600}, {'d', 86400}};
        std::size_t digits = 0;
        while (digits < text.size() && std::isdigit(static_cast<unsigned char>(text[digits]))) ++digits;
        auto unit = digits > 0 && digits + 1 == text.size() ? units.find(text.back()) : units.end();
        if (unit == units.end()) throw std::runtime_error("the cooldown " + text + " is not like 90s, 30m, 4h or 2d");
        return std::stoll(text.substr(0, digits)) * unit->second;
    }

    std::map<std::string, int> _modelIds;
};

/// The offers the game would keep of `store`; every one left out is an error line of the reader.
std::size_t OffersTheGameKeeps(const json& store, const std::filesystem::path& content) {
    std::set<std::int32_t> known;
    const json visuals = ReadJson(content / "ScriptableConfigs/ItemsVisualParameters.json");
    for (const json& item : visuals.value("_parameters", json::array())) known.insert(item.value("Id", 0));
    Items::ParametersConverterCache::Instance().Initialize();
    // The reader's own lines (what it leaves out) are the ones to show; a store in memory says nothing.
    Kestrum::Engine::Log::SetConsole(true, Kestrum::Engine::LogLevel::Error);
    Kestrum::Infrastructure::Storage::DataStorageService storage;
    Kestrum::Infrastructure::Serialization::JsonAdapter typeNames(
        Kestrum::Infrastructure::Serialization::JsonAdapter::TypeNameSettings());
    Items::ItemsManager items(storage, typeNames);
    Kestrum::Meta::Offers::OfferConfigReader reader(items, [&known](std::int32_t id) { return known.contains(id); });
    std::size_t kept = 0;
    for (const auto& group : reader.Read(store["_offers"])) kept += group.Offers.size();
    return kept;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: kestrum-store-build <store.json> <content folder>\n";
        return 2;
    }
    const std::filesystem::path source = argv[1], content = argv[2];
    try {
        const json store = StoreTranslator(content).Store(ReadJson(source));
        std::size_t authored = 0;
        for (const json& group : store["_offers"]) authored += group["Configs"].size();
        const std::size_t kept = OffersTheGameKeeps(store, content);
        if (kept != authored) {
            std::cerr << source.string() << ": the game would leave out " << authored - kept
                      << " of its offers (see the lines above); nothing written\n";
            return 1;
        }
        const auto target = content / "ScriptableConfigs/StoreConfigCommon.json";
        std::ofstream(target, std::ios::binary | std::ios::trunc) << store.dump(1) << "\n";
        std::cout << source.string() << " -> " << target.string() << " (" << kept << " offers)\n";
    } catch (const std::exception& e) {
        std::cerr << source.string() << ": " << e.what() << "; nothing written\n";
        return 1;
    }
    return 0;
}
