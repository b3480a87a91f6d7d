#pragma once
// The item storage's JSON text kept record by record: a save writes again only the records marked
// changed since the last one and joins the others' text as it was. The text is exactly what
// ItemStorageJsonWriter::Write writes for the storage.
#include <cstdint>
#include <string>
#include <unordered_map>

#include "persistence/items/ItemStorage.h"

namespace Kestrum::Infrastructure::Items {

class ItemStorageText {
public:
    /// The record of `id` is written again by the next Write.
    void MarkChanged(std::int32_t id) { _records.erase(id); }
    /// Every record is written again by the next Write (after a load, or a change of unknown reach).
    void MarkAllChanged() { _records.clear(); }

    /// The whole storage's text; valid until the next call.
    const std::string& Write(const ItemStorage& storage);

private:
    /// The text of each record written since it last changed.
    std::unordered_map<std::int32_t, std::string> _records;
    std::string _text;
};

}  // namespace Kestrum::Infrastructure::Items
