/*
 * Forwards each map operation to a preference store, which is either the one given at construction
 * or the process's own. Writes go straight to that store, and Save is a separate call.
 */
#include "persistence/encryption/PrefsMap.h"

#include "engine/prefs/PlayerPrefs.h"

namespace Kestrum::Infrastructure::Encryption {

PrefsMap::PrefsMap() : _store(nullptr) {}

PrefsMap::PrefsMap(Engine::PreferenceStore& store) : _store(&store) {}

PrefsMap& PrefsMap::Default() {
    static PrefsMap map;
    return map;
}

// Resolved anew on each call, so a map without its own store follows whatever PlayerPrefs
// currently returns.
Engine::PreferenceStore& PrefsMap::Store() { return _store ? *_store : Engine::PlayerPrefs::Store(); }

void PrefsMap::Set(const std::string& key, const std::string& value) { Store().SetString(key, value); }

bool PrefsMap::ContainsKey(const std::string& key) { return Store().HasKey(key); }

bool PrefsMap::TryGetValue(const std::string& key, std::string& value) {
    // Cleared first, so a missing key leaves an empty string instead of the caller's old value.
    value.clear();
    auto stored = Store().TryGetString(key);
    if (!stored) return false;
    value = std::move(*stored);
    return true;
}

bool PrefsMap::Remove(const std::string& key) {
    Store().DeleteKey(key);
    return true;
}

void PrefsMap::Save() { Store().Save(); }

void PrefsMap::Clear() { Store().DeleteAll(); }

}  // namespace Kestrum::Infrastructure::Encryption
