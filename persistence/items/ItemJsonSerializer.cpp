/*
 * Keeps the whole item storage as one text entry in the data storage service. Writing goes through
 * _text, which holds the last text record by record, while reading goes through the converter.
 */
#include "persistence/items/ItemJsonSerializer.h"

namespace Kestrum::Infrastructure::Items {

ItemJsonSerializer::ItemJsonSerializer(Storage::IDataStorageService& dataStorageService,
                                       const Serialization::IJsonConverter& converter)
    : _itemStorageKey(ItemStorageKey), _dataStorageService(dataStorageService), _converter(converter) {}

void ItemJsonSerializer::Serialize(const ItemStorage& storage) {
    // The same text as _converter.Serialize(storage), written without building a JSON tree.
    _dataStorageService.SetString(_itemStorageKey, _text.Write(storage));
}

std::string ItemJsonSerializer::ReadText() { return _dataStorageService.GetStringOrDefault(_itemStorageKey, ""); }

void ItemJsonSerializer::Deserialize(ItemStorage& targetStorage, bool& isSomeLoaded) {
    isSomeLoaded = false;
    const std::string text = ReadText();
    if (text.empty()) return;
    auto loaded = _converter.Deserialize<ItemStorage>(text);
    // Parsing is finished before this point, so text that throws leaves the target unchanged.
    targetStorage.ReplaceContents(std::move(loaded));
    // The kept record texts predate the replacement; without this the next Serialize could write
    // them again.
    _text.MarkAllChanged();
    isSomeLoaded = true;
}

}  // namespace Kestrum::Infrastructure::Items
