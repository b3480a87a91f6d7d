#pragma once
// Holds the item storage, stores it after every change and re-raises its changes.
// Construction loads the stored items and adds the initial ones a new player owns (coins, gems
// and the first model) where they are missing; no change event is raised for those.
//
// Saving: the storage is one encrypted entry. Inside a transaction scope of the preferences (the
// frame loop opens one per frame) every change only marks it, and it is written once, just before
// the scope commits, with the text of the unchanged records reused. Outside a scope it is written
// at once.
#include <memory>
#include <vector>

#include "persistence/items/IItemsManager.h"
#include "persistence/items/ItemJsonSerializer.h"
#include "persistence/items/ItemStorage.h"

namespace Kestrum::Infrastructure::Items {

class ItemsManager : public IItemsManager {
public:
    /// Where stored item text that could not be read is kept, so that no player data is lost.
    static constexpr const char* UnreadableStorageKey = "item_storage_unreadable";

    /// `converter`: the type-name adapter.
    ItemsManager(Storage::IDataStorageService& dataStorageService, const Serialization::IJsonConverter& converter);
    ~ItemsManager() override;
    ItemsManager(const ItemsManager&) = delete;
    ItemsManager& operator=(const ItemsManager&) = delete;

    /// The last constructed manager (null once it is destroyed).
    static ItemsManager* Instance();

    /// What a new player owns: 10001 and 20001 with amount 0, 60002 with an empty progress.
    static std::vector<ItemParameters> InitialItems();

    Engine::Event<std::int32_t>& ItemChangedEvent() override { return _itemChangedEvent; }
    bool TrySpendItem(const ItemParameters& itemProperty) override;
    bool TryAddItem(const ItemParameters& itemProperty) override;
    bool HasItem(std::int32_t id) const override;
    bool HasAmount(std::int32_t id, std::int32_t amount) const override;
    bool TryGetItemModel(std::int32_t id, ItemParameters& itemParameters) const override;
    void SaveStorage(ItemType type) override;
    void SaveItem(std::int32_t id) override;

    const ItemStorage& Storage() const { return _storage; }

private:
    /// Marks the storage for writing and asks for the write before the open scope commits.
    void RequestWrite();
    /// Writes the storage when a write was asked for.
    void WriteIfRequested();

    Storage::IDataStorageService& _dataStorageService;
    bool _writeRequested = false;
    std::unique_ptr<ItemJsonSerializer> _serializer;
    ItemStorage _storage;
    Engine::Event<std::int32_t> _itemChangedEvent;
};

}  // namespace Kestrum::Infrastructure::Items
