/*
 * Merges models into the content folder's JSON files by id, so entries of other ids stay as they
 * were. WriteCatalogue goes through the catalogue, then one assets record per model, then the
 * visual parameters. The two shared files are read, changed in memory and written back, while an
 * assets record is built anew. It stops at the first failure, and files written before that keep
 * their new content. The two lookups at the namespace level, by file name and by id, don't take
 * part in writing.
 */
#include "Catalogue.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "ModelFile.h"
#include "engine/resources/Resources.h"

namespace Kestrum::Tools::ModelTool {

namespace {

// A file that can't be opened counts as an empty object, which lets a first run create it. Text
// that opens but doesn't hold an object is an error, so it isn't overwritten.
bool ReadJson(const std::filesystem::path& path, OrderedJson& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        out = OrderedJson::object();
        return true;  // a new file
    }
    std::ostringstream text;
    text << in.rdbuf();
    // The last argument turns exceptions off: bad text gives a discarded value, tested on the next
    // line.
    out = OrderedJson::parse(text.str(), nullptr, false);
    if (out.is_discarded() || !out.is_object()) {
        error = path.string() + ": not a JSON object";
        return false;
    }
    return true;
}

// The result of creating the folder is not looked at, because a missing folder shows up as a
// failed write below.
bool WriteText(const std::filesystem::path& path, const std::string& text, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    // Flushing before the test matters, since buffered text may fail to reach the disk only at
    // this point.
    if (!out.flush()) {
        error = path.string() + ": can't be written";
        return false;
    }
    return true;
}

// The number is the position in the list: "Epic" gives 3. An unknown name gives 0, the same as
// "Usual".
int RarityNumber(const std::string& rarity) {
    const char* names[] = {"Usual", "Unusual", "Rare", "Epic", "Mythical"};
    for (int i = 0; i < 5; ++i)
        if (rarity == names[i]) return i;
    return 0;
}

// Used for both the catalogue and the assets record, which keeps the two copies of a model's entry
// equal.
OrderedJson Entry(const CatalogueModel& model) {
    OrderedJson e = OrderedJson::object();
    e["id"] = model.info.id;
    e["name"] = model.name;
    e["order"] = model.info.order;
    e["rarity"] = model.info.rarity;
    e["unlockType"] = model.info.unlockType;
    e["costType"] = model.info.costType;
    e["price"] = model.info.price;
    e["rewardForBuild"] = model.info.rewardForBuild;
    e["haveDoubleRewardForFirsBuild"] = model.info.haveDoubleRewardForFirsBuild;
    e["bricksCount"] = model.bricksCount;
    e["bricksSpawnSequence"] = model.info.bricksSpawnSequence;
    return e;
}

/// Replaces the element whose `key` is `id`, or appends; keeps the list sorted by `key` when asked.
void Upsert(OrderedJson& list, const char* key, int id, OrderedJson element) {
    // A match is replaced whole and keeps its position, so fields found only in the old element
    // are lost. Sorting is left to the caller.
    for (auto& existing : list)
        if (existing.is_object() && existing.value(key, -1) == id) {
            existing = std::move(element);
            return;
        }
    list.push_back(std::move(element));
}

}  // namespace

std::optional<std::vector<int>> CatalogueSpawnSequence(int id) {
    auto config = Engine::Resources::LoadJson("LocalConfigs/ModelsLocalConfig");
    if (!config || !config->is_object() || !config->contains("ModelsConfigs") || !(*config)["ModelsConfigs"].is_array())
        return std::nullopt;
    for (const auto& entry : (*config)["ModelsConfigs"]) {
        if (!entry.is_object() || entry.value("id", 0) != id) continue;
        std::vector<int> sequence;
        if (entry.contains("bricksSpawnSequence") && entry["bricksSpawnSequence"].is_array())
            for (const auto& n : entry["bricksSpawnSequence"])
                if (n.is_number_integer()) sequence.push_back(n.get<int>());
        // An entry without a sequence gives an empty vector, distinct from the nullopt of a
        // missing entry.
        return sequence;
    }
    return std::nullopt;
}

std::optional<int> ModelIdOf(const std::filesystem::path& modelFile) {
    std::string stem = modelFile.stem().string();
    int id = 0;
    auto [end, ec] = std::from_chars(stem.data(), stem.data() + stem.size(), id);
    // The whole stem must be the number: "60002" passes, "60002b" doesn't, nor does a value too
    // large for int.
    if (ec != std::errc() || end != stem.data() + stem.size()) return std::nullopt;
    return id;
}

bool WriteCatalogue(const std::filesystem::path& content, const std::vector<CatalogueModel>& models,
                    std::string& error) {
    // The catalogue.
    const auto configPath = content / "LocalConfigs" / "ModelsLocalConfig.json";
    OrderedJson config;
    if (!ReadJson(configPath, config, error)) return false;
    if (!config.contains("ConfigName")) config["ConfigName"] = "Models local config";
    if (!config.contains("ColorStyle")) config["ColorStyle"] = 0;
    if (!config.contains("ModelsConfigs") || !config["ModelsConfigs"].is_array())
        config["ModelsConfigs"] = OrderedJson::array();
    for (const auto& model : models) Upsert(config["ModelsConfigs"], "id", model.info.id, Entry(model));
    // Stable, so entries of equal order keep their relative places from run to run. A missing
    // order counts as 0.
    std::stable_sort(
        config["ModelsConfigs"].begin(), config["ModelsConfigs"].end(),
        [](const OrderedJson& a, const OrderedJson& b) { return a.value("order", 0) < b.value("order", 0); });
    if (!WriteText(configPath, WriteContentJson(config, {"ModelsConfigs"}), error)) return false;

    // Each model's assets with its entry.
    for (const auto& model : models) {
        OrderedJson assets = OrderedJson::object();
        assets["modelConfig"] = Entry(model);
        OrderedJson links = OrderedJson::object();
        links["id"] = model.info.id;
        links["modelIconSprite"] = "ItemsIcons/" + std::to_string(model.info.id);
        links["gameModelTemplate"] = "Models/" + std::to_string(model.info.id);
        assets["modelAssets"] = std::move(links);
        if (!WriteText(content / "AssetsConfig" / "Models" / (std::to_string(model.info.id) + ".json"),
                       assets.dump(2) + "\n", error))
            return false;
    }

    // Names and rarities as the interface shows them.
    const auto visualPath = content / "ScriptableConfigs" / "ItemsVisualParameters.json";
    OrderedJson visual;
    if (!ReadJson(visualPath, visual, error)) return false;
    if (!visual.contains("_parameters") || !visual["_parameters"].is_array())
        visual["_parameters"] = OrderedJson::array();
    for (const auto& model : models) {
        OrderedJson p = OrderedJson::object();
        p["Id"] = model.info.id;
        p["NameLKey"] = "item_name_model_" + std::to_string(model.info.id);
        p["ItemRarity"] = RarityNumber(model.info.rarity);
        Upsert(visual["_parameters"], "Id", model.info.id, std::move(p));
    }
    return WriteText(visualPath, WriteContentJson(visual, {"_parameters"}), error);
}

}  // namespace Kestrum::Tools::ModelTool
