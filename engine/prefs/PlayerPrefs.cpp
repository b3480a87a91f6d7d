#include "engine/prefs/PlayerPrefs.h"

#include <cstdlib>

#include "engine/core/Log.h"

namespace Kestrum::Engine {
namespace {

struct State {
    std::unique_ptr<PreferenceStore> store;
    bool onDisk = false;
    /// The store whose frame scope is open, or null.
    PreferenceStore* frameStore = nullptr;
};

State& Current() {
    static State state;
    return state;
}

/// Ends the frame scope of the store about to be replaced and runs its waiting writes, while it is
/// still the store in use.
void ReleaseStore(State& state) {
    if (!state.store) return;
    if (state.frameStore == state.store.get()) state.store->EndTransaction();
    state.frameStore = nullptr;
    state.store->RunWritesBeforeCommit();
    state.store.reset();
}

}  // namespace

bool PlayerPrefs::Open(const std::filesystem::path& dataDirectory) {
    auto& state = Current();
    ReleaseStore(state);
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
    ReleaseStore(state);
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

void PlayerPrefs::BeginFrame() {
    auto& state = Current();
    if (!state.store || state.frameStore) return;
    state.frameStore = state.store.get();
    state.frameStore->BeginTransaction();
}

void PlayerPrefs::EndFrame() {
    auto& state = Current();
    if (!state.frameStore) return;
    PreferenceStore* store = state.frameStore;
    state.frameStore = nullptr;
    store->EndTransaction();
}

void PlayerPrefs::WriteBeforeCommit(const void* owner, std::function<void()> write) {
    auto& state = Current();
    if (state.store)
        state.store->WriteBeforeCommit(owner, std::move(write));
    else
        write();
}

void PlayerPrefs::CancelWriteBeforeCommit(const void* owner) {
    auto& state = Current();
    if (state.store) state.store->CancelWriteBeforeCommit(owner);
}

}  // namespace Kestrum::Engine
