#pragma once
// The install-time entry as the desktop keeps it: any stored text (and, after a 0 byte, any check
// text) gives the time that text says, or a refusal with a reason that leaves the text as it is. Bit 0 of the
// first byte adds an encrypted-looking entry, which must keep a refusal from writing anything.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/prefs/PreferenceStore.h"
#include "persistence/encryption/FirstRunTimestamp.h"
#include "persistence/encryption/StoringHelpers.h"

namespace Kestrum::Tests::Fuzz {

inline int FuzzInstallTime(const std::uint8_t* data, std::size_t size) {
    using Infrastructure::Encryption::FirstRunTimestamp;
    if (size == 0) return 0;
    const bool withEntries = (data[0] & 1) != 0;
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto split = rest.find('\0');
    const std::string text(rest.substr(0, split));
    auto store = Engine::PreferenceStore::OpenInMemory();
    store->SetString(FirstRunTimestamp::Key, text);
    if (split != std::string_view::npos)
        store->SetString(FirstRunTimestamp::CheckKey, std::string(rest.substr(split + 1)));
    if (withEntries) store->SetString("AAAAAAAAAAAAAAAAAAAAAA==", "x");
    const auto keysBefore = store->Keys();

    FirstRunTimestamp source(*store);
    std::int64_t milliseconds = 0;
    std::string error;
    if (source.TryGetFirstInstallTime(milliseconds, error)) {
        if (FirstRunTimestamp::Parse(text) != milliseconds) __builtin_trap();
    } else {
        if (error.empty()) __builtin_trap();
        if (withEntries && store->Keys() != keysBefore) __builtin_trap();  // a refusal replaces nothing
        if (store->GetString(FirstRunTimestamp::Key) != text) __builtin_trap();
    }
    Infrastructure::Encryption::StoringHelpers::DeriveMasterKeyFromInstallTimeOrFallback(source);
    return 0;
}

}  // namespace Kestrum::Tests::Fuzz
