#pragma once
// The stored "completed_models" text: the models service counts what it can read (or falls back
// to the models' own state), and a completion afterwards leaves that model listed and readable.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "meta/models/ModelsService.h"
#include "persistence/itementities/ItemEntityFactory.h"
#include "persistence/items/ItemIds.h"
#include "persistence/items/ItemsManager.h"
#include "persistence/serialization/JsonAdapter.h"
#include "tests/common/MemoryDataStorage.h"

namespace Kestrum::Tests::Fuzz {

inline int FuzzCompletedModels(const std::uint8_t* data, std::size_t size) {
    using namespace Infrastructure;
    static const Serialization::JsonAdapter plain;
    static const Serialization::JsonAdapter typeNames(Serialization::JsonAdapter::TypeNameSettings());
    static ItemEntities::ItemEntityFactory factory;
    MemoryDataStorage storage;
    storage.SetString(Meta::Models::ModelsService::CompletedModelsKey,
                      std::string(reinterpret_cast<const char*>(data), size));
    Items::ItemsManager items(storage, typeNames);
    Meta::Models::ModelsService models(items, factory, storage, plain);
    const std::int32_t before = models.GetCompletedModelsCount();
    if (before < 0) __builtin_trap();
    models.SetModelCompleted(Items::ItemIds::FirstModel, true);
    const auto list = plain.Deserialize<std::vector<std::int32_t>>(
        storage.GetStringOrDefault(Meta::Models::ModelsService::CompletedModelsKey, "[]"));
    if (std::count(list.begin(), list.end(), Items::ItemIds::FirstModel) < 1) __builtin_trap();
    if (models.GetCompletedModelsCount() < 1) __builtin_trap();
    return 0;
}

}  // namespace Kestrum::Tests::Fuzz
