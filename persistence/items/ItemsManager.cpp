/*
 * Loads the items at construction, adds the initial ones that are absent and has later changes
 * written. An accepted add or spend changes the storage, which raises the event; then the record
 * is marked in the serializer and a write is requested. A request sets a flag and registers a
 * callback, and the first callback to run clears the flag, so several requests before a commit
 * lead to one write.
 */
#include "persistence/items/ItemsManager.h"

#include <exception>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "persistence/items/AmountParameter.h"
#include "persistence/items/ItemIds.h"
#include "persistence/items/ParametersConverterCache.h"
#include "persistence/items/ProgressParameter.h"

namespace Kestrum::Infrastructure::Items {
namespace {
ItemsManager* s_instance = nullptr;
}

// Each call makes new parameter objects; shared ones would let an add in one storage change the
// amounts of another.
std::vector<ItemParameters> ItemsManager::InitialItems() {
    std::vector<ItemParameters> items;
    items.emplace_back(ItemIds::Coins,
                       std::vector<std::shared_ptr<BaseItemParameter>>{std::make_shared<AmountParameter>(0)});
    items.emplace_back(ItemIds::Gems,
                       std::vector<std::shared_ptr<BaseItemParameter>>{std::make_shared<AmountParameter>(0)});
    items.emplace_back(ItemIds::FirstModel,
                       std::vector<std::shared_ptr<BaseItemParameter>>{std::make_shared<ProgressParameter>()});
    return items;
}

ItemsManager::ItemsManager(Storage::IDataStorageService& dataStorageService,
                           const Serialization::IJsonConverter& converter)
    : _dataStorageService(dataStorageService) {
    ParametersConverterCache::Instance().EnsureInitialized();
    const auto initialItems = InitialItems();
    _serializer = std::make_unique<ItemJsonSerializer>(dataStorageService, converter);

    bool isSomeLoaded = false;
    try {
        _serializer->Deserialize(_storage, isSomeLoaded);
    } catch (const std::exception& e) {
        // The player's items must not be overwritten by the initial ones: the unreadable text is
        // kept under its own key for a maintainer before this run starts from the initial items.
        const std::string text = _serializer->ReadText();
        Engine::Log::Error(
            "[ItemsManager] The stored items cannot be read ({0}); they are kept under {1} and the "
            "initial items are used",
            e.what(), UnreadableStorageKey);
        _dataStorageService.SetString(UnreadableStorageKey, text);
        // A read that fails midway can leave the items read so far in the storage.
        _storage.Clear();
        isSomeLoaded = false;
    }

    _serializer->MarkAllChanged();
    if (!isSomeLoaded) {
        _storage.Clear();
        for (const auto& item : initialItems) TryAddItem(item);
    } else {
        for (const auto& item : initialItems)
            if (!_storage.HasItem(item.Id)) TryAddItem(item);
    }

    // Subscribing earlier would pass the adds above on as changes.
    _storage.onItemChanged.Subscribe(this, [this](std::int32_t id) { _itemChangedEvent.Raise(id); });
    s_instance = this;
}

ItemsManager::~ItemsManager() {
    // A write still waiting for its scope is made now; it joins the scope's commit.
    if (_writeRequested) {
        // The registered callback captures this, so it is withdrawn before the object goes away.
        Engine::PlayerPrefs::CancelWriteBeforeCommit(this);
        WriteIfRequested();
    }
    // A manager constructed later may hold the slot by now, and destroying an older one must not
    // clear it.
    if (s_instance == this) s_instance = nullptr;
}

void ItemsManager::RequestWrite() {
    // Set before registering: outside a scope the write happens within the call below, and
    // WriteIfRequested does nothing while the flag is false.
    _writeRequested = true;
    Engine::PlayerPrefs::WriteBeforeCommit(this, [this] { WriteIfRequested(); });
}

void ItemsManager::WriteIfRequested() {
    if (!_writeRequested) return;
    _writeRequested = false;
    _serializer->Serialize(_storage);
}

ItemsManager* ItemsManager::Instance() { return s_instance; }

bool ItemsManager::TrySpendItem(const ItemParameters& itemProperty) {
    // The storage refuses a negative amount as well, but without a log entry.
    if (ItemStorage::HasNegativeAmount(itemProperty)) {
        Engine::Log::Error("[ItemsManager] Refused to spend a negative amount of item {0}", itemProperty.Id);
        return false;
    }
    if (!_storage.TrySpendItem(itemProperty)) return false;
    // Marked before the request, because the write may happen at once and would reuse the record's
    // old text.
    _serializer->MarkChanged(itemProperty.Id);
    RequestWrite();
    return true;
}

bool ItemsManager::TryAddItem(const ItemParameters& itemProperty) {
    if (ItemStorage::HasNegativeAmount(itemProperty)) {
        Engine::Log::Error("[ItemsManager] Refused to add a negative amount of item {0}", itemProperty.Id);
        return false;
    }
    if (!_storage.TryAddItem(itemProperty)) return false;
    _serializer->MarkChanged(itemProperty.Id);
    RequestWrite();
    return true;
}

bool ItemsManager::HasItem(std::int32_t id) const { return _storage.HasItem(id); }

bool ItemsManager::HasAmount(std::int32_t id, std::int32_t amount) const {
    const auto* item = _storage.Find(id);
    if (item == nullptr) return false;
    auto parameter = item->Get<AmountParameter>(ItemParameterType::Amount);
    // An item without an amount parameter gives false even when 0 is asked for.
    return parameter && parameter->Count() >= amount;
}

bool ItemsManager::TryGetItemModel(std::int32_t id, ItemParameters& itemParameters) const {
    const auto* item = _storage.Find(id);
    if (item == nullptr) return false;
    // The copy shares the stored parameter objects. A caller that changes them has to call
    // SaveItem for the record to be written again, and no change event is raised for that.
    itemParameters = *item;
    return true;
}

void ItemsManager::SaveStorage(ItemType) {
    // The type makes no difference, since the items of both types are stored in one entry.
    _serializer->MarkAllChanged();
    RequestWrite();
}

void ItemsManager::SaveItem(std::int32_t id) {
    _serializer->MarkChanged(id);
    RequestWrite();
}

}  // namespace Kestrum::Infrastructure::Items
