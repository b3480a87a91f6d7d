#pragma once
// Writes an item storage's JSON text straight into a string, skipping the JSON tree: a save with a
// hundred models stays well under a millisecond. The text is exactly what the JSON adapter writes
// for the storage (tests and the fuzz target hold the two to each other).
#include <string>
#include <string_view>

#include "persistence/items/ItemStorage.h"

namespace Kestrum::Infrastructure::Items {

class ItemStorageJsonWriter {
public:
    static std::string Write(const ItemStorage& storage);
    /// Writes into `out`, reusing its storage.
    static void Write(const ItemStorage& storage, std::string& out);
    /// Appends one record as the storage's text holds it: `"<id>":{"id":<id>,"parameters":[...]}`.
    static void AppendRecord(const ItemParameters& item, std::string& out);
    /// The storage's text around its records: the opening, the separator and the closing.
    static constexpr std::string_view Opening = "{\"storage\":{";
    static constexpr char Separator = ',';
    static constexpr std::string_view Closing = "}}";
};

}  // namespace Kestrum::Infrastructure::Items
