#pragma once
// The item storage as one JSON string entry, "item_storage", written with the type-name adapter.
#include <string>

#include "persistence/items/IItemPrewarmSaver.h"
#include "persistence/items/ItemStorageText.h"
#include "persistence/serialization/IJsonConverter.h"
#include "persistence/storage/IDataStorageService.h"

namespace Kestrum::Infrastructure::Items {

class ItemJsonSerializer : public IItemPrewarmSaver {
public:
    static constexpr const char* ItemStorageKey = "item_storage";

    ItemJsonSerializer(Storage::IDataStorageService& dataStorageService,
                       const Serialization::IJsonConverter& converter);

    /// Writes the storage; only the records marked changed since the last write are written anew.
    void Serialize(const ItemStorage& storage) override;
    void Deserialize(ItemStorage& targetStorage, bool& isSomeLoaded) override;

    /// The stored text ("" when nothing is stored).
    std::string ReadText();

    /// The record of `id` changed: the next Serialize writes it anew.
    void MarkChanged(std::int32_t id) { _text.MarkChanged(id); }
    /// Any record may have changed.
    void MarkAllChanged() { _text.MarkAllChanged(); }

private:
    std::string _itemStorageKey;
    Storage::IDataStorageService& _dataStorageService;
    const Serialization::IJsonConverter& _converter;
    ItemStorageText _text;  // the last text written, record by record
};

}  // namespace Kestrum::Infrastructure::Items
