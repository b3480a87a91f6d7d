#pragma once
// Localization tables: any file text is read or refused with an error, and whatever was read
// has lower-case, non-empty keys and no marker left in its texts' place of a quote or comma.
#include <cstddef>
#include <cstdint>
#include <string>

#include "application/localization/LocalizationTables.h"

namespace Kestrum::Tests::Fuzz {

inline int FuzzLocalizationCsv(const std::uint8_t* data, std::size_t size) {
    using namespace Infrastructure::Localization;
    const std::string text(reinterpret_cast<const char*>(data), size);
    LocalizationTables tables;
    const auto result = LocalizationCsvReader::Read(text, tables);
    if (!result.ok && result.error.empty()) __builtin_trap();
    for (const auto& [language, table] : tables) {
        for (const auto& [key, value] : table) {
            if (key.empty()) __builtin_trap();
            for (char c : key)
                if (c >= 'A' && c <= 'Z') __builtin_trap();
            if (value.find(LocalizationCsvReader::CommaMarker) != std::string::npos &&
                text.find(LocalizationCsvReader::CommaMarker) == std::string::npos)
                __builtin_trap();
        }
    }
    return 0;
}

}  // namespace Kestrum::Tests::Fuzz
