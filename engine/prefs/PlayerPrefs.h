#pragma once
// The game's preferences: one process-wide PreferenceStore behind static calls. The engine's
// start-up opens it on the data directory; until then (or when that fails) the values live in a
// store in memory, with a warning, so that callers never have to check.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/prefs/PreferenceStore.h"

namespace Kestrum::Engine {

class PlayerPrefs {
public:
    /// Opens "<dataDirectory>/prefs.db" and makes it the process's store. False when only a store in
    /// memory could be had (the error is logged). A store already open is closed first.
    static bool Open(const std::filesystem::path& dataDirectory);
    /// Closes the store; later calls use a fresh store in memory.
    static void Close();
    /// True while a store on disk is open.
    static bool IsOpen();
    /// The store in use (the one on disk, else the one in memory).
    static PreferenceStore& Store();

    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static int GetInt(std::string_view key, int defaultValue = 0) { return Store().GetInt(key, defaultValue); }
    static float GetFloat(std::string_view key, float defaultValue = 0.0f) {
        return Store().GetFloat(key, defaultValue);
    }
    static std::string GetString(std::string_view key, std::string_view defaultValue = {}) {
        return Store().GetString(key, defaultValue);
    }
    static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
    static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
    static void SetString(std::string_view key, std::string_view value) { Store().SetString(key, value); }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    /// Every write is already durable; this folds the write-ahead log into the main file.
    static void Save() { Store().Save(); }

    /// The frame loop wraps each frame in one transaction scope of the open store: the writes of a
    /// frame land in one commit at its end, and a process killed mid-frame leaves the store as the
    /// last whole frame left it. Nothing happens while no store is open. A store opened or closed
    /// inside the frame ends the scope of the old one (its writes are committed then).
    static void BeginFrame();
    static void EndFrame();

    /// PreferenceStore::WriteBeforeCommit on the store in use; at once while none is open.
    static void WriteBeforeCommit(const void* owner, std::function<void()> write);
    /// PreferenceStore::CancelWriteBeforeCommit on the store in use.
    static void CancelWriteBeforeCommit(const void* owner);
};

}  // namespace Kestrum::Engine
