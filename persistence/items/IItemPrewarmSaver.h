#pragma once
#include "persistence/items/ItemStorage.h"

namespace Kestrum::Infrastructure::Items {

class IItemPrewarmSaver {
public:
    virtual ~IItemPrewarmSaver() = default;
    /// Writes the whole storage under its key.
    virtual void Serialize(const ItemStorage& storage) = 0;
    /// Replaces `targetStorage`'s items with the stored ones; `isSomeLoaded` is false (and the target
    /// unchanged) when nothing is stored. Stored text that cannot be read throws.
    virtual void Deserialize(ItemStorage& targetStorage, bool& isSomeLoaded) = 0;
};

}  // namespace Kestrum::Infrastructure::Items
