/*
 * Builds the storage's JSON text by appending to one string, record after record in the order of
 * the ids. Amount, rarity and progress parameters are written by hand, with their kind names taken
 * from the type cache; other parameters go through ParametersConverter and are dumped from a JSON
 * tree. Write produces the whole text, while AppendRecord adds a single record, so that callers
 * can also keep records apart and join them themselves.
 */
#include "persistence/items/ItemStorageJsonWriter.h"

#include <charconv>
#include <typeindex>
#include <unordered_map>

#include "persistence/items/AmountParameter.h"
#include "persistence/items/ParametersConverter.h"
#include "persistence/items/ParametersConverterCache.h"
#include "persistence/items/ProgressParameter.h"
#include "persistence/items/RarityParameter.h"
#include "persistence/serialization/Json.h"

namespace Kestrum::Infrastructure::Items {
namespace {

void AppendInt(std::string& out, std::int64_t value) {
    // The longest 64-bit integer takes 20 characters with its sign, so the buffer is large enough
    // and to_chars cannot fail.
    char digits[24];
    auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    (void)error;
    out.append(digits, static_cast<std::size_t>(end - digits));
}

void AppendBool(std::string& out, bool value) { out += value ? "true" : "false"; }

/// A string as the JSON library writes it (escapes, U+FFFD for invalid UTF-8). Kind names repeat
/// for every item, so their quoted forms are remembered.
void AppendString(std::string& out, const std::string& text) {
    static thread_local std::unordered_map<std::string, std::string> quoted;
    auto found = quoted.find(text);
    if (found == quoted.end()) {
        // Bounds the cache: it is emptied when a new text arrives while it holds 65. Clearing
        // invalidates the iterator, which is set again by the emplace below.
        if (quoted.size() > 64) quoted.clear();
        found = quoted
                    .emplace(text, Serialization::Json(text).dump(-1, ' ', false,
                                                                  Serialization::Json::error_handler_t::replace))
                    .first;
    }
    out += found->second;
}

void AppendParameter(std::string& out, const std::shared_ptr<BaseItemParameter>& parameter) {
    const BaseItemParameter* object = parameter.get();
    // typeid of the dereferenced pointer gives the object's own class, which is what makes the
    // static_casts below valid. A class derived from AmountParameter does not match and takes the
    // general path.
    const std::type_index type = object ? std::type_index(typeid(*object)) : std::type_index(typeid(void));
    const auto* info = object ? ParametersConverterCache::Instance().FindByType(type) : nullptr;
    // The member names and their order in these branches have to match what ParametersConverter
    // gives for the same class. A member added to the JSON of one of these classes must be added
    // here too.
    if (info != nullptr && type == typeid(AmountParameter)) {
        const auto& amount = static_cast<const AmountParameter&>(*parameter);
        out += "{\"type\":";
        AppendString(out, info->Name());
        out += ",\"value\":";
        if (amount.Value)
            AppendInt(out, amount.Value->Value());
        else
            out += "null";
        out += '}';
    } else if (info != nullptr && type == typeid(RarityParameter)) {
        out += "{\"type\":";
        AppendString(out, info->Name());
        out += ",\"value\":";
        AppendInt(out, static_cast<int>(static_cast<const RarityParameter&>(*parameter).Value));
        out += '}';
    } else if (info != nullptr && type == typeid(ProgressParameter)) {
        const auto& progress = static_cast<const ProgressParameter&>(*parameter);
        out += "{\"type\":";
        AppendString(out, info->Name());
        out += ",\"value\":[";
        // The values 4, 0 and 2 give [4,0,2]; an empty list gives [].
        for (std::size_t i = 0; i < progress.Value.size(); ++i) {
            if (i) out += ',';
            AppendInt(out, progress.Value[i]);
        }
        out += "],\"completed\":";
        AppendBool(out, progress.Completed);
        out += ",\"rebuild\":";
        AppendBool(out, progress.Rebuild);
        out += ",\"time\":";
        AppendInt(out, progress.Time);
        out += ",\"record_time\":";
        AppendInt(out, progress.RecordTime);
        out += '}';
    } else {
        // Any other parameter class (or none) takes the general path.
        out +=
            ParametersConverter::Write(parameter).dump(-1, ' ', false, Serialization::Json::error_handler_t::replace);
    }
}

}  // namespace

std::string ItemStorageJsonWriter::Write(const ItemStorage& storage) {
    std::string out;
    Write(storage, out);
    return out;
}

void ItemStorageJsonWriter::Write(const ItemStorage& storage, std::string& out) {
    // FindByType does not fill the cache itself. On an empty cache it finds nothing, and the
    // parameter would take the slower general path.
    ParametersConverterCache::Instance().EnsureInitialized();
    out.clear();
    // Room for the usual record and about eight characters per installed brick: one allocation.
    std::size_t estimate = 64;
    for (const auto id : storage.Ids()) {
        // Three items, one of them with 100 progress values, reserve 64 + 480 + 800 = 1344
        // characters. A low estimate costs a further allocation, not correctness.
        estimate += 160;
        for (const auto& parameter : storage.Find(id)->Parameters)
            if (auto* progress = dynamic_cast<const ProgressParameter*>(parameter.get()))
                estimate += 8 * progress->Value.size();
    }
    out.reserve(estimate);
    out += Opening;
    bool first = true;
    for (const auto id : storage.Ids()) {
        if (!first) out += Separator;
        first = false;
        AppendRecord(*storage.Find(id), out);
    }
    out += Closing;
}

void ItemStorageJsonWriter::AppendRecord(const ItemParameters& item, std::string& out) {
    ParametersConverterCache::Instance().EnsureInitialized();
    // The id is written twice, as a quoted key and as a number: item 7 without parameters gives
    // "7":{"id":7,"parameters":[]}.
    out += '"';
    AppendInt(out, item.Id);
    out += "\":{\"id\":";
    AppendInt(out, item.Id);
    out += ",\"parameters\":[";
    for (std::size_t i = 0; i < item.Parameters.size(); ++i) {
        if (i) out += ',';
        AppendParameter(out, item.Parameters[i]);
    }
    out += "]}";
}

}  // namespace Kestrum::Infrastructure::Items
