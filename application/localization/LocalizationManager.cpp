/*
 * Loads all translation tables into one dictionary and answers key lookups in the current
 * language. Initialize reads the tables, then derives the supported languages from them, and only
 * then chooses the language, because that choice checks the supported list. Localize falls back
 * from the current language to the default one and then to a marked key.
 */
#include "application/localization/LocalizationManager.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace Kestrum::Infrastructure::Localization {

using Engine::Log;

void LocalizationManager::Initialize(const std::string& language) {
    // Later calls do nothing, even with another language; SetLanguage is the way to switch.
    if (_initialized) return;
    _initialized = true;
    ReadAllTables();
    SetupLanguage(language);
}

void LocalizationManager::ReadAllTables() {
    const auto folder = Engine::Resources::ContentDirectory() / TablesFolder;
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    // The error code overloads report failures without throwing, so an absent folder simply leaves
    // the list empty.
    for (auto it = std::filesystem::directory_iterator(folder, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".csv") files.push_back(it->path());
    // Directory order is unspecified; sorting makes the tables load in the same order on each run.
    std::sort(files.begin(), files.end());
    if (files.empty()) Log::Error("[LocalizationManager] No localization tables under {0}", folder.string());

    for (auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        ReadTable(text.str(), file.filename().string());
    }

    _supportedLanguages.clear();
    if (auto config = LocalizationConfig::Load())
        for (auto& entry : config->SupportedLanguages())
            if (_dictionary.count(entry.Language)) _supportedLanguages.push_back(entry);
}

void LocalizationManager::ReadTable(std::string_view text, std::string_view sourceName) {
    auto result = LocalizationCsvReader::Read(text, _dictionary);
    // A broken file keeps what was read before the fault; the game goes on with the rest.
    if (!result.ok) Log::Error("[LocalizationManager] Table {0} is broken: {1}", sourceName, result.error);
}

void LocalizationManager::SetupLanguage(const std::string& language) {
    SetLanguage(IsSupported(language) ? language : std::string(DefaultLanguage));
}

void LocalizationManager::SetLanguage(const std::string& language) {
    // Setting the current language again raises no event. The new value is stored before the
    // event, so a handler that calls Localize already gets the new language.
    if (language == _language) return;
    _language = language;
    LocalizationChanged.Raise();
}

bool LocalizationManager::IsSupported(std::string_view language) {
    return std::any_of(_supportedLanguages.begin(), _supportedLanguages.end(),
                       [&](auto& entry) { return entry.Language == language; });
}

std::string LocalizationManager::Localize(std::string_view rawKey) {
    const std::string key = ToLowerKey(rawKey);
    if (_dictionary.empty()) {
        Log::Error("Localization not initialized!");
        return key;
    }
    auto table = _dictionary.find(_language);
    if (table == _dictionary.end()) {
        // Only a language written without a table gets here; the English text still serves.
        Log::Error("Language not found: {0}", _language);
    } else if (auto it = table->second.find(key); it != table->second.end() && !it->second.empty()) {
        return it->second;
    }
    Log::Warning("Translation not found: {0} ({1}).", key, _language);
    if (auto english = _dictionary.find(DefaultLanguage); english != _dictionary.end())
        if (auto it = english->second.find(key); it != english->second.end()) return it->second;
    // The mark makes an untranslated key visible on screen: "ui_play" becomes "#ui_play". With no
    // tables loaded at all, the key comes back unmarked.
    return "#" + key;
}

void LocalizationManager::ResetForTests() {
    _dictionary.clear();
    _language = DefaultLanguage;
    _supportedLanguages.clear();
    _initialized = false;
    // Subscribers are dropped without being told of the reset language, and the cleared flag lets
    // Initialize read the tables again.
    LocalizationChanged.Clear();
}

}  // namespace Kestrum::Infrastructure::Localization
