#include "engine/prefs/PlayerPrefs.h"

#include <cstdlib>

#include "engine/core/Log.h"

namespace Kestrum::Engine {
namespace {

struct State {
    std::unique_ptr<PreferenceStore> store;
    bool onDisk = false;
};

State& Current() {
    static State state;
    return state;
}

}  // namespace

bool PlayerPrefs::Open(const std::filesystem::path& dataDirectory) {
    auto& state = Current();
    state.store.reset();
    state.onDisk = false;
    state.store = PreferenceStore::Open(dataDirectory, PreferenceStore::Access::ReadWrite);
    if (state.store) {
        state.onDisk = true;
        return true;
    }
    Log::Error("[PlayerPrefs] Preferences in {0} are unavailable; this run keeps them in memory only",
               dataDirectory.string());
    state.store = PreferenceStore::OpenInMemory();
    return false;
}

void PlayerPrefs::Close() {
    auto& state = Current();
    state.store.reset();
    state.onDisk = false;
}

bool PlayerPrefs::IsOpen() { return Current().onDisk; }

PreferenceStore& PlayerPrefs::Store() {
    auto& state = Current();
    if (!state.store) {
        if (!state.onDisk) Log::Warning("[PlayerPrefs] Preferences used before Open; they are kept in memory only");
        state.store = PreferenceStore::OpenInMemory();
        // SQLite in memory only fails without memory; nothing sensible is left then.
        if (!state.store) std::abort();
    }
    return *state.store;
}

}  // namespace Kestrum::Engine
