/*
 * Keeps a list of window templates and a lookup map made from it on demand. Loading fills the map
 * once, adding an entry discards it, and a lookup loads first, so it sees entries added since the
 * last one.
 */
#include "application/windows/WindowReferences.h"

#include "engine/core/Log.h"
#include "engine/scene/Template.h"

namespace Kestrum::Infrastructure::Windows {

const char* ToString(WindowType type) {
    switch (type) {
        case WindowType::NewbeeMarathon: return "NewbeeMarathon";
        case WindowType::RateGame: return "RateGame";
        case WindowType::NoInternet: return "NoInternet";
        case WindowType::ShowAdsError: return "ShowAdsError";
        case WindowType::Settings: return "Settings";
        case WindowType::AdsLoading: return "AdsLoading";
        case WindowType::ChristmasEventInfo: return "ChristmasEventInfo";
        case WindowType::ChristmasEventReward: return "ChristmasEventReward";
    }
    return "Unknown";
}

void WindowReferences::Add(WindowType type, std::shared_ptr<const Engine::Template> window) {
    _references.push_back({type, std::move(window)});
    // The next load rebuilds the map from the whole list, and so reports the list's errors again.
    _windowsByType.reset();
}

void WindowReferences::Load() const {
    if (_windowsByType) return;
    _windowsByType.emplace();
    for (const WindowReference& reference : _references) {
        // Skipped before the map is touched, so an entry without a template does not claim its
        // type: if Settings is listed with null and then with a template, the second is kept.
        if (!reference.window) {
            Engine::Log::Error("[WindowReferences] Window {0} has no template", ToString(reference.type));
            continue;
        }
        if (!_windowsByType->try_emplace(reference.type, reference.window).second)
            Engine::Log::Error("[WindowReferences] Window {0} is listed twice; the first template is kept",
                               ToString(reference.type));
    }
}

const Engine::Template* WindowReferences::TryGetWindow(WindowType type) const {
    Load();
    auto it = _windowsByType->find(type);
    return it == _windowsByType->end() ? nullptr : it->second.get();
}

}  // namespace Kestrum::Infrastructure::Windows
