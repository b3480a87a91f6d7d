#pragma once
// The string-to-string map over the engine's preferences.
#include <string>

#include "engine/prefs/PreferenceStore.h"
#include "persistence/encryption/IPreferenceMap.h"

namespace Kestrum::Infrastructure::Encryption {

class PrefsMap : public IPreferenceMap {
public:
    /// Over the process's preferences (PlayerPrefs).
    PrefsMap();
    /// Over one given store, e.g. a store a tool opened read-only.
    explicit PrefsMap(Engine::PreferenceStore& store);

    /// The shared instance over the process's preferences.
    static PrefsMap& Default();

    void Set(const std::string& key, const std::string& value) override;
    bool ContainsKey(const std::string& key) override;
    bool TryGetValue(const std::string& key, std::string& value) override;
    /// Deletes the entry; answers true whether or not it was there.
    bool Remove(const std::string& key) override;

    void Save() override;
    /// Deletes every entry of the preferences, the unencrypted ones too.
    void Clear() override;

private:
    Engine::PreferenceStore& Store();

    Engine::PreferenceStore* _store;  // null: the process's current store
};

}  // namespace Kestrum::Infrastructure::Encryption
