/*
 * Reads the language list from a JSON resource and offers it without repeats. Load rejects the
 * whole resource only when it or its list is missing or the list is not an array; a bad entry
 * costs just itself. Repeats stay in the loaded list and are dropped in SupportedLanguages.
 */
#include "application/localization/LocalizationConfig.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace Kestrum::Infrastructure::Localization {

std::vector<LanguageEntry> LocalizationConfig::SupportedLanguages() const {
    std::vector<LanguageEntry> languages;
    for (auto& entry : _supportedLanguages) {
        // Comparing with the entries already accepted keeps the first title: English, French,
        // English gives English, French.
        if (std::any_of(languages.begin(), languages.end(), [&](auto& e) { return e.Language == entry.Language; })) {
            Engine::Log::Error("[LocalizationConfig] Language {0} is listed twice", entry.Language);
            continue;
        }
        languages.push_back(entry);
    }
    return languages;
}

std::optional<LocalizationConfig> LocalizationConfig::Load() {
    auto json = Engine::Resources::LoadJson(ResourcePath);
    if (!json) {
        Engine::Log::Error("[LocalizationConfig] Missing {0}", ResourcePath);
        return std::nullopt;
    }
    auto list = json->find("_supportedLanguages");
    if (list == json->end() || !list->is_array()) {
        Engine::Log::Error("[LocalizationConfig] {0} has no list of languages", ResourcePath);
        return std::nullopt;
    }
    // An empty array, or one with only broken entries, still yields a config, with no languages in
    // it.
    LocalizationConfig config;
    for (auto& item : *list) {
        if (!item.is_object() || !item.contains("Language") || !item["Language"].is_string()) {
            Engine::Log::Error("[LocalizationConfig] Skipping a broken language entry: {0}", item.dump());
            continue;
        }
        LanguageEntry entry;
        entry.Language = item["Language"].get<std::string>();
        // A missing title falls back to the language name, so the entry still has text to show.
        entry.Title = item.value("Title", entry.Language);
        config._supportedLanguages.push_back(std::move(entry));
    }
    return config;
}

}  // namespace Kestrum::Infrastructure::Localization
