#pragma once
// Writes the catalogue from layered descriptions: each model's entry in
// "LocalConfigs/ModelsLocalConfig" (brick count taken from the model itself), its assets record
// under "AssetsConfig/Models" (icon "ItemsIcons/<id>", template "Models/<id>") and its item visual
// parameters (name key "item_name_model_<id>", rarity).
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "LayeredModel.h"

namespace Kestrum::Tools::ModelTool {

struct CatalogueModel {
    CatalogueInfo info;
    std::string name;
    int bricksCount = 0;
};

/// The spawn sequence of catalogue model `id` in "LocalConfigs/ModelsLocalConfig" (the content the
/// tool reads), or nullopt when the catalogue has no such entry.
std::optional<std::vector<int>> CatalogueSpawnSequence(int id);
/// The model id a model file is named after ("Models/60002.json"), or nullopt.
std::optional<int> ModelIdOf(const std::filesystem::path& modelFile);

/// Updates the three files under `content` for `models` (entries of other ids stay). False with
/// `error` when a file can't be read or written.
bool WriteCatalogue(const std::filesystem::path& content, const std::vector<CatalogueModel>& models,
                    std::string& error);

}  // namespace Kestrum::Tools::ModelTool
