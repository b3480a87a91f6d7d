#pragma once
// The languages the game offers: built-in resource "Localization/LocalizationConfig",
// {"_supportedLanguages": [{"Language": "English", "Title": "English"}, ...]}.
#include <optional>
#include <string>
#include <vector>

namespace Kestrum::Infrastructure::Localization {

struct LanguageEntry {
    /// The language as the engine names system languages ("English").
    std::string Language;
    /// The name shown to the player in the language list, in that language.
    std::string Title;
};

class LocalizationConfig {
public:
    static constexpr const char* ResourcePath = "Localization/LocalizationConfig";

    std::vector<LanguageEntry> _supportedLanguages;

    /// The configured languages in their order; a language listed twice keeps its first entry (with an error line).
    std::vector<LanguageEntry> SupportedLanguages() const;

    /// The shipped asset, or nullopt (with an error line) when it is missing or broken.
    static std::optional<LocalizationConfig> Load();
};

}  // namespace Kestrum::Infrastructure::Localization
