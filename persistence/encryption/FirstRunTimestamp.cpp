#include "persistence/encryption/FirstRunTimestamp.h"

#include <charconv>
#include <chrono>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"

namespace Kestrum::Infrastructure::Encryption {

FirstRunTimestamp::FirstRunTimestamp() : _store(nullptr) {}

FirstRunTimestamp::FirstRunTimestamp(Engine::PreferenceStore& store) : _store(&store) {}

Engine::PreferenceStore& FirstRunTimestamp::Store() { return _store ? *_store : Engine::PlayerPrefs::Store(); }

std::optional<std::int64_t> FirstRunTimestamp::Parse(const std::string& text) {
    if (text.empty() || text.size() > 19) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    std::int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

bool FirstRunTimestamp::TryGetFirstInstallTime(std::int64_t& milliseconds, std::string& errorMessage) {
    milliseconds = 0;
    auto& store = Store();
    if (auto text = store.TryGetString(Key)) {
        auto parsed = Parse(*text);
        if (!parsed) {
            // Not overwritten: the values written so far were keyed without it and stay readable.
            errorMessage = "the first-run time stamp is not a number";
            return false;
        }
        _known = *parsed;
        milliseconds = *parsed;
        return true;
    }
    if (store.HasKey(Key)) {
        errorMessage = "the first-run time stamp is not a text entry";
        return false;
    }
    if (store.IsReadOnly()) {
        errorMessage = "no first-run time stamp";
        return false;
    }
    const auto now =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    if (!store.SetString(Key, std::to_string(now))) {
        errorMessage = "the first-run time stamp could not be written";
        return false;
    }
    Engine::Log::Info("[FirstRunTimestamp] First run: recorded {0}", now);
    _known = now;
    milliseconds = now;
    return true;
}

void FirstRunTimestamp::OnPreferencesCleared() {
    auto& store = Store();
    if (_known && !store.IsReadOnly()) store.SetString(Key, std::to_string(*_known));
}

}  // namespace Kestrum::Infrastructure::Encryption
