#pragma once
// Item storage JSON: the converter either reads the text or raises a JSON error, and what it
// reads writes back stably, the same by the adapter and by the direct writer; the items manager starts on any stored
// text and always owns the initial items afterwards.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "persistence/items/ItemIds.h"
#include "persistence/items/ItemStorage.h"
#include "persistence/items/ItemStorageJsonWriter.h"
#include "persistence/items/ItemsManager.h"
#include "persistence/serialization/JsonAdapter.h"
#include "persistence/serialization/JsonSerializationException.h"
#include "tests/common/MemoryDataStorage.h"

namespace Kestrum::Tests::Fuzz {

inline int FuzzItemStorageJson(const std::uint8_t* data, std::size_t size) {
    using namespace Infrastructure;
    static const Serialization::JsonAdapter adapter(Serialization::JsonAdapter::TypeNameSettings());
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        auto storage = adapter.Deserialize<Items::ItemStorage>(text);
        const std::string once = adapter.Serialize(storage);
        const std::string twice = adapter.Serialize(adapter.Deserialize<Items::ItemStorage>(once));
        if (once != twice) __builtin_trap();
        // The direct writer that saves use gives exactly the adapter's text.
        if (Items::ItemStorageJsonWriter::Write(storage) != once) __builtin_trap();
    } catch (const nlohmann::ordered_json::exception&) {
    } catch (const Serialization::JsonSerializationException&) {}

    MemoryDataStorage stored;
    stored.SetString(Items::ItemJsonSerializer::ItemStorageKey, text);
    Items::ItemsManager manager(stored, adapter);
    if (!manager.HasItem(Items::ItemIds::Coins) || !manager.HasItem(Items::ItemIds::Gems) ||
        !manager.HasItem(Items::ItemIds::FirstModel))
        __builtin_trap();
    return 0;
}

}  // namespace Kestrum::Tests::Fuzz
