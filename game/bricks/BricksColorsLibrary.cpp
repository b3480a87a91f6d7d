/*
 * Reads a colour library from JSON and answers lookups by colour name. Instance() picks the
 * library through the colour style on first use and keeps both the library and its path in
 * function-local statics, which ResetForTests empties together. Load drops entries it can't use
 * and keeps the rest, so one bad entry doesn't cost the whole library. Lookups scan the entries in
 * file order.
 */
#include "game/bricks/BricksColorsLibrary.h"

#include "application/links/Links.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "meta/models/IModelsService.h"

namespace Kestrum::ApplicationState::GameState::Bricks {

glm::vec4 BricksColorsLibrary::GetColor(const std::string& colorName) const {
    if (const ColorEntry* entry = FindEntry(colorName)) return entry->Color;
    Engine::Log::Error("There is no color in library: {0}", colorName);
    return ErrorColor;
}

// Compares case and all, and logs nothing on a miss. With duplicate names the earlier entry wins,
// since Load keeps both. The pointer refers into Colors, so changing that vector can invalidate
// it.
const ColorEntry* BricksColorsLibrary::FindEntry(const std::string& colorName) const {
    for (const ColorEntry& entry : Colors)
        if (entry.Name == colorName) return &entry;
    return nullptr;
}

std::string BricksColorsLibrary::NameKey(const std::string& colorName) {
    std::string key = "color_";
    for (std::size_t i = 0; i < colorName.size(); ++i) {
        const char c = colorName[i];
        const bool upper = c >= 'A' && c <= 'Z';
        // A word break adds an underscore unless the key already ends in one: "DarkRed" and
        // "Dark_Red" both give "color_dark_red". Capitals in a row are split, so "ABC" gives
        // "color_a_b_c".
        if (upper && i > 0 && key.back() != '_') key += '_';
        key += upper ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return key;
}

std::unique_ptr<BricksColorsLibrary>& BricksColorsLibrary::Slot() {
    static std::unique_ptr<BricksColorsLibrary> instance;
    return instance;
}

std::string& BricksColorsLibrary::LoadedPathSlot() {
    static std::string path;
    return path;
}

const std::string& BricksColorsLibrary::LoadedPath() { return LoadedPathSlot(); }

void BricksColorsLibrary::ResetForTests() {
    Slot().reset();
    LoadedPathSlot().clear();
}

const BricksColorsLibrary& BricksColorsLibrary::Instance() {
    auto& slot = Slot();
    if (!slot) {
        // The models configuration's colour style; without the models service, the standard library.
        auto* models = Infrastructure::Links::FindLink<Meta::Models::IModelsService>();
        int style = models ? models->GetColorConfig() : 0;
        // A failed load still fills the slot with an empty library, so it isn't tried again: every
        // colour is then ErrorColor, and LoadedPath() names the resource that failed.
        LoadedPathSlot() = PathForStyle(style);
        slot = std::make_unique<BricksColorsLibrary>(Load(LoadedPathSlot()));
    }
    return *slot;
}

BricksColorsLibrary BricksColorsLibrary::Load(const std::string& resourcePath) {
    BricksColorsLibrary library;
    auto json = Engine::Resources::LoadJson(resourcePath);
    if (!json) {
        Engine::Log::Error("[BricksColorsLibrary] The colour library {0} is missing", resourcePath);
        return library;
    }
    const auto* colors = json->is_object() && json->contains("Colors") ? &(*json)["Colors"] : nullptr;
    if (!colors || !colors->is_array()) {
        Engine::Log::Error("[BricksColorsLibrary] {0}: \"Colors\" must be an array", resourcePath);
        return library;
    }
    for (std::size_t i = 0; i < colors->size(); ++i) {
        const auto& item = (*colors)[i];
        const auto* c = item.is_object() && item.contains("Color") ? &item["Color"] : nullptr;
        // The type checks must come before the reads below, which expect a string name and exactly
        // four elements.
        if (!item.is_object() || !item.contains("Name") || !item["Name"].is_string() || !c || !c->is_array() ||
            c->size() != 4) {
            Engine::Log::Error("[BricksColorsLibrary] {0}: Colors[{1}] needs a \"Name\" and a \"Color\" of 4 numbers",
                               resourcePath, i);
            continue;
        }
        ColorEntry entry;
        entry.Name = item["Name"].get<std::string>();
        bool numbers = true;
        for (int k = 0; k < 4; ++k) {
            if (!(*c)[static_cast<std::size_t>(k)].is_number())
                numbers = false;
            else
                entry.Color[k] = (*c)[static_cast<std::size_t>(k)].get<float>();
        }
        // One component that isn't a number discards the entry, rather than leaving a colour
        // partly at its default of 1.
        if (!numbers) {
            Engine::Log::Error("[BricksColorsLibrary] {0}: Colors[{1}].Color must hold 4 numbers", resourcePath, i);
            continue;
        }
        // Id and Code are optional: when absent or not integers they stay -1.
        if (item.contains("Id") && item["Id"].is_number_integer()) entry.Id = item["Id"].get<int>();
        if (item.contains("Code") && item["Code"].is_number_integer()) entry.Code = item["Code"].get<int>();
        if (item.contains("Family") && item["Family"].is_string())
            entry.Family = ParseColorFamily(item["Family"].get<std::string>());
        // A missing family is logged but the entry is still added, so its colour keeps working.
        if (!entry.Family)
            Engine::Log::Error("[BricksColorsLibrary] {0}: {1} names no known \"Family\"; its studs show no symbol",
                               resourcePath, entry.Name);
        library.Colors.push_back(std::move(entry));
    }
    return library;
}

}  // namespace Kestrum::ApplicationState::GameState::Bricks
