#pragma once
// All player-visible text, looked up by key in the tables under the built-in folder
// "Localization" (comma-separated files, one column per language), with English as the fallback.
#include <string>
#include <string_view>
#include <vector>

#include "application/localization/LocalizationConfig.h"
#include "application/localization/LocalizationTables.h"
#include "engine/core/Event.h"

namespace Kestrum::Infrastructure::Localization {

class LocalizationManager {
public:
    static constexpr const char* TablesFolder = "Localization";
    static constexpr const char* DefaultLanguage = "English";

    /// Raised when the current language changes.
    static inline Engine::Event<> LocalizationChanged;

    /// Reads all tables (once per run; later calls do nothing), then SetupLanguage(language).
    static void Initialize(const std::string& language);
    /// Makes `language` current when it is supported, English otherwise.
    static void SetupLanguage(const std::string& language);

    static const std::string& Language() { return _language; }
    /// A different value becomes current and raises LocalizationChanged; it is not checked against the supported ones.
    static void SetLanguage(const std::string& language);

    /// Languages both configured and present in the tables, in the configuration's order.
    static const std::vector<LanguageEntry>& SupportedLanguages() { return _supportedLanguages; }
    static bool IsSupported(std::string_view language);

    /// The text of `key` (any case) in the current language; English when it has none, "#key" when English has none
    /// either.
    static std::string Localize(std::string_view key);

    static bool IsInitialized() { return _initialized; }
    /// Forgets tables and language (tests only).
    static void ResetForTests();

private:
    static void ReadAllTables();
    static void ReadTable(std::string_view text, std::string_view sourceName);

    static inline LocalizationTables _dictionary;
    static inline std::string _language = DefaultLanguage;
    static inline std::vector<LanguageEntry> _supportedLanguages;
    static inline bool _initialized = false;
};

}  // namespace Kestrum::Infrastructure::Localization
