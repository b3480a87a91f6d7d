/*
 * Keeps the items and applies adds and spends to their amounts: the checks come first, then the
 * new amount is stored, then the change event is raised, so a refused call changes nothing. A list
 * of ids holds the order and a map holds the records. Insert, Clear and ReplaceContents change the
 * two together, so an id in the list has a record in the map. Reading JSON fills the storage
 * through Insert and raises no event.
 */
#include "persistence/items/ItemStorage.h"

#include <charconv>
#include <limits>
#include <string>

#include "persistence/items/AmountParameter.h"
#include "persistence/serialization/JsonFields.h"
#include "persistence/serialization/JsonSerializationException.h"

namespace Kestrum::Infrastructure::Items {

using Serialization::Json;

namespace {

bool FitsInt32(std::int64_t value) {
    return value >= std::numeric_limits<std::int32_t>::min() && value <= std::numeric_limits<std::int32_t>::max();
}

std::int32_t ParseId(const std::string& text) {
    std::int32_t id = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    // from_chars stops at the first character that is no digit, so without the end check "12a"
    // would pass as 12.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        throw Serialization::JsonSerializationException("Item id \"" + text + "\" is not a 32-bit integer.");
    return id;
}

}  // namespace

bool ItemStorage::HasNegativeAmount(const ItemParameters& itemProperty) {
    auto amount = itemProperty.Get<AmountParameter>(ItemParameterType::Amount);
    return amount && amount->Count() < 0;
}

const ItemParameters* ItemStorage::Find(std::int32_t id) const {
    auto found = _itemParameters.find(id);
    return found == _itemParameters.end() ? nullptr : &found->second;
}

void ItemStorage::Insert(ItemParameters item) {
    const auto id = item.Id;
    auto [it, inserted] = _itemParameters.insert_or_assign(id, std::move(item));
    (void)it;
    // A replaced record keeps its place; listing the id twice would make Count too high and write
    // the item twice.
    if (inserted) _order.push_back(id);
}

bool ItemStorage::TryAddItem(const ItemParameters& itemProperty) {
    const auto id = itemProperty.Id;
    if (HasNegativeAmount(itemProperty)) return false;
    if (const auto* stored = Find(id)) {
        auto storedAmount = stored->Get<AmountParameter>(ItemParameterType::Amount);
        auto givenAmount = itemProperty.Get<AmountParameter>(ItemParameterType::Amount);
        if (!storedAmount || !givenAmount) return false;
        // Widened to 64 bits before adding so that overflow is seen: 2147483647 + 1 gives
        // 2147483648, which is refused, and the stored amount stays as it was.
        const std::int64_t sum = static_cast<std::int64_t>(storedAmount->Count()) + givenAmount->Count();
        if (!FitsInt32(sum)) return false;
        storedAmount->Value = Values::EncryptedInt(static_cast<std::int32_t>(sum));
    } else {
        // The stored copy shares the caller's parameter objects, so passing the same record again
        // adds its amount to itself: 5 becomes 10, in the caller's record too.
        Insert(itemProperty);
    }
    onItemChanged.Raise(id);
    return true;
}

bool ItemStorage::TrySpendItem(const ItemParameters& itemProperty) {
    const auto id = itemProperty.Id;
    const auto* stored = Find(id);
    if (stored == nullptr) return false;
    auto storedAmount = stored->Get<AmountParameter>(ItemParameterType::Amount);
    auto requestedAmount = itemProperty.Get<AmountParameter>(ItemParameterType::Amount);
    if (!storedAmount || !requestedAmount) return false;
    const std::int32_t have = storedAmount->Count();
    const std::int32_t want = requestedAmount->Count();
    // Past this line the rest lies between 0 and have: 5 less 3 leaves 2, and 5 less 5 leaves 0
    // with the item still stored.
    if (want < 0 || have < want) return false;
    const std::int64_t rest = static_cast<std::int64_t>(have) - want;
    if (!FitsInt32(rest)) return false;
    storedAmount->Value = Values::EncryptedInt(static_cast<std::int32_t>(rest));
    onItemChanged.Raise(id);
    return true;
}

void ItemStorage::Clear() {
    _order.clear();
    _itemParameters.clear();
}

void ItemStorage::ReplaceContents(ItemStorage&& other) {
    _order = std::move(other._order);
    _itemParameters = std::move(other._itemParameters);
    // A moved-from container may hold anything, so the order and the map of the other storage are
    // both emptied.
    other.Clear();
}

void to_json(Json& json, const ItemStorage& storage) {
    json = Json::object();
    Json items = Json::object();
    for (auto id : storage._order) items[std::to_string(id)] = storage._itemParameters.at(id);
    json["storage"] = std::move(items);
}

void from_json(const Json& json, ItemStorage& storage) {
    Serialization::JsonFields::RequireObject(json, "ItemStorage");
    storage.Clear();
    auto found = json.find("storage");
    if (found == json.end() || found->is_null()) return;
    if (!found->is_object()) throw Serialization::JsonSerializationException("\"storage\" must be an object.");
    for (const auto& [key, value] : found->items()) {
        // The key is checked before a null record is skipped, so a bad key throws even then. Items
        // read before a throw stay in the storage.
        const std::int32_t id = ParseId(key);
        if (value.is_null()) continue;
        ItemParameters item;
        from_json(value, item);
        // The dictionary key names the item, whatever its record says.
        item.Id = id;
        storage.Insert(std::move(item));
    }
}

}  // namespace Kestrum::Infrastructure::Items
