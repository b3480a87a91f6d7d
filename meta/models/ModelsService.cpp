/*
 * Builds the catalogue once, in the constructor, then serves the selection and each model's
 * building state. The configuration is parsed, filtered and sorted, and gives two lists:
 * _allModelsId with the remaining entries and _models with those offered to this player. The
 * selection is an index into _models, resolved from storage on first use, or the separate
 * _unlistedSelection. Building state lives in the item's progress parameter, read through
 * OwnedProgress and changed through WriteProgress, while completed ids are also kept in a stored
 * list cached in _completedModels.
 */
#include "meta/models/ModelsService.h"

#include <algorithm>

#include "application/links/Links.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "persistence/itemconfigs/IItemVisualParameters.h"
#include "persistence/itemconfigs/IRarityColorsStorage.h"
#include "persistence/itementities/VisualParameterComponent.h"
#include "persistence/items/AmountLimits.h"
#include "persistence/items/ItemParameterType.h"
#include "persistence/items/ItemType.h"
#include "persistence/storage/StoreTransaction.h"

namespace Kestrum::Meta::Models {

using Infrastructure::ItemEntities::VisualParameterComponent;
using Infrastructure::Items::ItemParameters;
using Infrastructure::Items::ItemParameterType;
using Infrastructure::Items::ItemType;
using Infrastructure::Items::ProgressParameter;
using Infrastructure::Links::FindLink;

// Syntax errors and the exceptions thrown by from_json both end here, so one bad entry discards
// the whole text. For the remote value, nullopt makes the constructor turn to the shipped default.
std::optional<AllModelsConfig> ModelsService::ParseConfig(const std::string& text, const std::string& source) {
    try {
        return nlohmann::json::parse(text).get<AllModelsConfig>();
    } catch (const std::exception& e) {
        Engine::Log::Error("[ModelService] The models configuration from {0} can't be read: {1}", source, e.what());
        return std::nullopt;
    }
}

void ModelsService::LeaveOutEntriesOutOfRange(AllModelsConfig& config) {
    using Infrastructure::Items::AmountLimits;
    // The remaining entries keep their relative order, which the stable sort in the constructor
    // later relies on for ties.
    std::erase_if(config.ModelsConfigs, [](const ModelConfig& entry) {
        const std::pair<const char*, std::int32_t> amounts[] = {
            {"price", entry.price}, {"rewardForBuild", entry.rewardForBuild}, {"bricksCount", entry.bricksCount}};
        for (const auto& [name, value] : amounts) {
            // The first amount out of range decides; further bad amounts of the same entry are not
            // logged.
            if (AmountLimits::IsContentAmount(value)) continue;
            Engine::Log::Error(
                "[ModelService] Model {0} is left out of the catalogue: \"{1}\" is {2}, outside 0 to {3}", entry.id,
                name, value, AmountLimits::MaxContentAmount);
            return true;
        }
        return false;
    });
}

// The steps depend on their order: filtering and sorting come before the lists are filled, because
// _currentModel and GetNumberSelectedModel work with positions in them.
ModelsService::ModelsService(Infrastructure::Items::IItemsManager& itemsService,
                             Infrastructure::ItemEntities::IItemEntityFactory& itemEntityFactory,
                             Infrastructure::Storage::IDataStorageService& localDataStorageService,
                             const Infrastructure::Serialization::IJsonConverter& jsonConverter)
    : _itemsService(itemsService),
      _itemEntityFactory(itemEntityFactory),
      _localDataStorageService(localDataStorageService),
      _jsonConverter(jsonConverter) {
    std::optional<AllModelsConfig> config;
    if (auto* remote = FindLink<Infrastructure::Links::IRemoteConfigLink>())
        if (auto text = remote->GetString(ConfigKey))
            config = ParseConfig(*text, std::string("remote value ") + ConfigKey);
    if (!config) {
        // The remote value is absent (or unusable): the default shipped with the game.
        if (auto text = Engine::Resources::LoadText(LocalConfigPath))
            config = ParseConfig(*text, LocalConfigPath);
        else
            Engine::Log::Error("[ModelService] The models configuration {0} is missing", LocalConfigPath);
    }
    // When neither source can be read, _config stays as constructed: no models and colour style 0.
    // The service still works, with an empty list and a null selection.
    if (config) _config = std::move(*config);
    LeaveOutEntriesOutOfRange(_config);

    // Without a registered link the event counts as disabled.
    auto* christmas = FindLink<Infrastructure::Links::IChristmasEventLink>();
    const bool eventEnabled = christmas && christmas->IsFeatureEnabled();

    // Entries with equal order keep their sequence from the configuration: ids 10, 11, 12 with
    // orders 2, 1, 2 become 11, 10, 12.
    std::stable_sort(_config.ModelsConfigs.begin(), _config.ModelsConfigs.end(),
                     [](const ModelConfig& a, const ModelConfig& b) { return a.order < b.order; });

    for (const ModelConfig& entry : _config.ModelsConfigs) {
        // Added before the checks below, so models that are not offered still take up a place in
        // the numbering.
        _allModelsId.push_back(entry.id);
        if (entry.unlockType == ModelUnlockType::Disabled) continue;
        // A seasonal model the player already owns stays listed after the event. Ownership is
        // tested only at this point, so gaining one later does not add it to _models during this
        // run.
        if (entry.unlockType == ModelUnlockType::ChristmasEvent && !eventEnabled && !_itemsService.HasItem(entry.id))
            continue;
        _models.push_back(MakeEntity(entry));
    }
    Engine::Log::Info("[ModelService] {0} models listed of {1}", _models.size(), _config.ModelsConfigs.size());
}

// Serves listed models and the unlisted selection alike, so GetSelectedModelComponent finds the
// same components on either.
IModelsService::ItemEntity ModelsService::MakeEntity(const ModelConfig& entry) const {
    ItemEntity entity(entry.id, ItemType::Model, {});
    entity.AddComponent(std::make_shared<ModelParametersComponent>(entry));
    entity.AddComponent(std::make_shared<VisualParameterComponent>(entry.id, ItemLooks()));
    return entity;
}

Infrastructure::ItemEntities::ItemEntityContext ModelsService::ItemLooks() {
    // Looked up when used: the visual parameters are registered after the models in the start sequence.
    return {[] { return FindLink<Infrastructure::ItemConfigs::IItemVisualParameters>(); },
            [] { return FindLink<Infrastructure::ItemConfigs::IRarityColorsStorage>(); }};
}

// Ownership is asked on each call: a DailyReward model is missing until the player holds it and
// appears in the next result. The returned entities are copies, separate from _models.
std::vector<IModelsService::ItemEntity> ModelsService::GetModelForSelectionVariantA() const {
    std::vector<ItemEntity> out;
    for (const ItemEntity& model : _models) {
        const auto* parameters = model.GetComponent<ModelParametersComponent>();
        if ((parameters && parameters->Data.unlockType == ModelUnlockType::BuyForCurrency) ||
            _itemsService.HasItem(model.Id))
            out.push_back(model);
    }
    return out;
}

// Looks at the unlisted selection first, then the cached index, then storage. A pointer into
// _models stays good because the list is not changed after construction; one to the unlisted
// selection must not be kept across a change of selection, which resets or replaces it.
const IModelsService::ItemEntity* ModelsService::GetSelectedModel() {
    if (_unlistedSelection) return &*_unlistedSelection;
    if (_currentModel >= 0) return &_models[static_cast<std::size_t>(_currentModel)];
    if (_models.empty()) return nullptr;
    std::int32_t stored = _localDataStorageService.GetIntOrDefault(SelectedModelKey, 0);
    // The first listed model is the fallback when the stored id is absent or not listed. The
    // fallback is cached but not written, so the stored id survives.
    _currentModel = 0;
    for (std::size_t i = 0; i < _models.size(); ++i) {
        if (_models[i].Id == stored) {
            _currentModel = static_cast<int>(i);
            break;
        }
    }
    return &_models[static_cast<std::size_t>(_currentModel)];
}

const ModelParametersComponent* ModelsService::GetSelectedModelComponent() {
    const ItemEntity* model = GetSelectedModel();
    return model ? model->GetComponent<ModelParametersComponent>() : nullptr;
}

// Works from the stored id, not from _currentModel, so it can differ from GetSelectedModel after a
// fallback. With sorted ids 11, 10, 12 a stored 12 gives 3; a stored id outside the catalogue
// gives 0 although the first listed model is selected.
std::int32_t ModelsService::GetNumberSelectedModel() const {
    std::int32_t stored = _localDataStorageService.GetIntOrDefault(SelectedModelKey, 0);
    auto it = std::find(_allModelsId.begin(), _allModelsId.end(), stored);
    return it == _allModelsId.end() ? 0 : static_cast<std::int32_t>(it - _allModelsId.begin()) + 1;
}

void ModelsService::SetModelSelected(std::int32_t modelId) {
    // GetSelectedModel prefers the unlisted selection, so leaving it set would hide the new
    // choice.
    _unlistedSelection.reset();
    for (std::size_t i = 0; i < _models.size(); ++i) {
        if (_models[i].Id == modelId) {
            _currentModel = static_cast<int>(i);
            _localDataStorageService.SetInt(SelectedModelKey, modelId);
            return;
        }
    }
    Engine::Log::Error("[ModelService] Model id {0} not found", modelId);
    // The stored id is untouched, so the next GetSelectedModel resolves the selection from storage
    // again.
    _currentModel = -1;
}

// Listed models are tried first, so the unlisted route is taken only for entries that _models
// lacks.
bool ModelsService::SelectCatalogueModel(std::int32_t modelId) {
    for (const ItemEntity& model : _models)
        if (model.Id == modelId) {
            SetModelSelected(modelId);
            return true;
        }
    for (const ModelConfig& entry : _config.ModelsConfigs)
        if (entry.id == modelId) {
            // Drops the cached index, so that once the unlisted selection is reset no earlier
            // choice comes back by itself.
            _currentModel = -1;
            _unlistedSelection = MakeEntity(entry);
            // Only the id outlasts the run. If the model is still not listed next time,
            // GetSelectedModel falls back to the first listed one.
            _localDataStorageService.SetInt(SelectedModelKey, modelId);
            Engine::Log::Info(
                "[ModelService] Model {0} is not offered to this player ({1}); selected for building all the same",
                modelId, ToString(entry.unlockType));
            return true;
        }
    Engine::Log::Error("[ModelService] Model id {0} not found", modelId);
    return false;
}

// Null has two meanings for the readers below: the item is not held, or it is held but has no
// progress parameter. They answer both with an empty list, false or 0, so a time of 0 does not
// prove that the model is owned.
std::shared_ptr<ProgressParameter> ModelsService::OwnedProgress(std::int32_t id) const {
    ItemParameters item;
    if (!_itemsService.TryGetItemModel(id, item)) return nullptr;
    return item.Get<ProgressParameter>(ItemParameterType::Progress);
}

std::vector<std::int32_t> ModelsService::GetModelProgress(std::int32_t modelItemID) const {
    auto progress = OwnedProgress(modelItemID);
    return progress ? progress->Value : std::vector<std::int32_t>{};
}

bool ModelsService::IsModelRebuild(std::int32_t modelItemID) const {
    auto progress = OwnedProgress(modelItemID);
    return progress && progress->Rebuild;
}

std::int32_t ModelsService::GetModelTime(std::int32_t modelItemID) const {
    auto progress = OwnedProgress(modelItemID);
    return progress ? progress->Time : 0;
}

std::int32_t ModelsService::GetModelRecordTime(std::int32_t modelItemID) const {
    auto progress = OwnedProgress(modelItemID);
    return progress ? progress->RecordTime : 0;
}

// Common path of the setters: a held item has its progress changed in place and saved, and an item
// not held is created with the change already applied. The result tells SetModelCompleted whether
// it may count the model; the other setters ignore it, leaving just the error line.
bool ModelsService::WriteProgress(std::int32_t id, const std::function<void(ProgressParameter&)>& apply,
                                  bool freshTimeZero) {
    // A model that is not held yet is unlocked by this write: the new item and its state land together.
    Infrastructure::Storage::StoreTransaction transaction;
    ItemParameters item;
    if (_itemsService.TryGetItemModel(id, item)) {
        auto progress = item.Get<ProgressParameter>(ItemParameterType::Progress);
        if (!progress) {
            // An item that is not a model (a currency id): there is no building state to write.
            Engine::Log::Error("[ModelService] Item {0} has no progress to write", id);
            return false;
        }
        apply(*progress);
        // SaveItem receives only the id, so this relies on progress being the manager's own
        // object, reached through the shared pointer.
        _itemsService.SaveItem(id);
        return true;
    }
    // Adding the item stores it, with its state.
    auto progress = std::make_shared<ProgressParameter>();
    apply(*progress);
    // Comes after apply so that zero wins over anything set before. It concerns new items only: a
    // held item keeps its time when a rebuild is marked.
    if (freshTimeZero) progress->Time = 0;
    if (!_itemsService.TryAddItem(ItemParameters(id, {progress}))) {
        Engine::Log::Error("[ModelService] The building state of model {0} can't be stored", id);
        return false;
    }
    return true;
}

// Replaces the whole list of installed bricks, so callers pass the full state and not just the
// newly placed ones.
void ModelsService::SetModelProgress(std::int32_t modelItemID, const std::vector<std::int32_t>& progress) {
    WriteProgress(modelItemID, [&](ProgressParameter& p) { p.Value = progress; });
}

void ModelsService::SetModelRebuild(std::int32_t modelItemID) {
    WriteProgress(
        modelItemID, [](ProgressParameter& p) { p.Rebuild = true; }, true);
}

void ModelsService::SetModelTime(std::int32_t modelItemID, std::int32_t time) {
    WriteProgress(modelItemID, [&](ProgressParameter& p) { p.Time = time; });
}

// Stores the value without comparing it to the earlier record: 90 written after 60 leaves 90.
// Deciding whether a time is a record is up to the caller.
void ModelsService::SetModelRecordTime(std::int32_t modelItemID, std::int32_t recordTime) {
    WriteProgress(modelItemID, [&](ProgressParameter& p) { p.RecordTime = recordTime; });
}

void ModelsService::SetModelCompleted(std::int32_t modelItemID, bool completed) {
    // Spans the progress write and the list write below; WriteProgress opens its own transaction
    // inside this one.
    Infrastructure::Storage::StoreTransaction transaction;
    // A completion whose state was not written is not counted: pacing reads the completed count.
    if (!WriteProgress(modelItemID, [&](ProgressParameter& p) { p.Completed = completed; })) return;
    // Clearing the flag leaves the id in the completed list, so GetCompletedModelsCount does not
    // go down when a model is marked not completed.
    if (!completed) return;
    // A copy, so the cached list stays as it was until SaveCompletedModels replaces it.
    std::vector<std::int32_t> list = CompletedModels();
    // Keeps ids unique: completing model 7 twice counts it once.
    if (std::find(list.begin(), list.end(), modelItemID) != list.end()) return;
    list.push_back(modelItemID);
    SaveCompletedModels(list);
}

bool ModelsService::IsModelCompleted(std::int32_t modelItemID) const {
    auto progress = OwnedProgress(modelItemID);
    return progress && progress->Completed;
}

std::int32_t ModelsService::GetCompletedModelsCount() { return static_cast<std::int32_t>(CompletedModels().size()); }

// Reads storage on the first call and answers from the cache afterwards, so text stored under this
// key by other code later in the run would go unnoticed.
std::vector<std::int32_t>& ModelsService::CompletedModels() {
    if (_completedModels) return *_completedModels;
    std::string text = _localDataStorageService.GetStringOrDefault(CompletedModelsKey, "");
    // Created before the parsing, so that the empty text and the error path both have a list to
    // return or fill. An empty text is cached as "nothing completed".
    _completedModels.emplace();
    if (text.empty()) return *_completedModels;
    try {
        *_completedModels = _jsonConverter.Deserialize<std::vector<std::int32_t>>(text);
    } catch (const std::exception& e) {
        // Rebuilt from the models that say they are completed; the stored text stays until the next completion.
        Engine::Log::Error("[ModelService] \"{0}\" can't be read ({1}); taken from the models' progress",
                           CompletedModelsKey, e.what());
        // The list is still empty here, since the assignment above happens only once Deserialize
        // has returned. The rebuilt list follows catalogue order and includes models that are not
        // offered; completed ids the catalogue no longer holds are not recovered.
        for (std::int32_t id : _allModelsId) {
            auto progress = OwnedProgress(id);
            if (progress && progress->Completed) _completedModels->push_back(id);
        }
    }
    return *_completedModels;
}

// An empty list is ignored, leaving both the cache and the stored text as they are. Otherwise the
// two are updated together so that later counts match what is stored.
void ModelsService::SaveCompletedModels(const std::vector<std::int32_t>& list) {
    if (list.empty()) return;
    _completedModels = list;
    _localDataStorageService.SetString(CompletedModelsKey, _jsonConverter.Serialize(list));
}

}  // namespace Kestrum::Meta::Models
