/*
 * Joins the storage's JSON text from record texts kept by id. A first pass has
 * ItemStorageJsonWriter write the texts that are absent and adds up the length; a second pass
 * joins them in the storage's order. A parameter changed without MarkChanged for its item keeps
 * its old text.
 */
#include "persistence/items/ItemStorageText.h"

#include "persistence/items/ItemStorageJsonWriter.h"

namespace Kestrum::Infrastructure::Items {

const std::string& ItemStorageText::Write(const ItemStorage& storage) {
    std::size_t length = ItemStorageJsonWriter::Opening.size() + ItemStorageJsonWriter::Closing.size();
    for (const auto id : storage.Ids()) {
        auto found = _records.find(id);
        if (found == _records.end()) {
            found = _records.try_emplace(id).first;
            ItemStorageJsonWriter::AppendRecord(*storage.Find(id), found->second);
        }
        // The extra 1 is for the separator: two records of 100 characters reserve 14 + 202 = 216.
        length += found->second.size() + 1;
    }
    _text.clear();
    _text.reserve(length);
    _text += ItemStorageJsonWriter::Opening;
    bool first = true;
    for (const auto id : storage.Ids()) {
        if (!first) _text += ItemStorageJsonWriter::Separator;
        first = false;
        _text += _records.find(id)->second;
    }
    _text += ItemStorageJsonWriter::Closing;
    return _text;
}

}  // namespace Kestrum::Infrastructure::Items
