#pragma once
// The item storage as one JSON string entry, "item_storage", written with the type-name adapter.
#include <string>

#include "persistence/items/IItemPrewarmSaver.h"
#include "persistence/serialization/IJsonConverter.h"
#include "persistence/storage/IDataStorageService.h"

namespace Kestrum::Infrastructure::Items {

class ItemJsonSerializer : public IItemPrewarmSaver {
public:
    static constexpr const char* ItemStorageKey = "item_storage";

    ItemJsonSerializer(Storage::IDataStorageService& dataStorageService,
                       const Serialization::IJsonConverter& converter);

    void Serialize(const ItemStorage& storage) override;
    void Deserialize(ItemStorage& targetStorage, bool& isSomeLoaded) override;

    /// The stored text ("" when nothing is stored).
    std::string ReadText();

private:
    std::string _itemStorageKey;
    Storage::IDataStorageService& _dataStorageService;
    const Serialization::IJsonConverter& _converter;
    std::string _text;  // the last text written, kept so that saves reuse its memory
};

}  // namespace Kestrum::Infrastructure::Items
