#pragma once
// The install time on desktop: a first-run time stamp kept as a plain entry of the same preference
// store, written once with a check beside it. Keys and the data they unlock live in one file, so
// copying or removing the data directory keeps them together. A time stamp that went missing or
// was changed while encrypted entries exist is never replaced: the entries written with it stay
// untouched (an error names the cause) and the run falls back to the key without an install time.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/prefs/PreferenceStore.h"
#include "persistence/encryption/IInstallTimeSource.h"

namespace Kestrum::Infrastructure::Encryption {

class FirstRunTimestamp : public IInstallTimeSource {
public:
    /// The plain entry: milliseconds since the Unix epoch in decimal.
    static constexpr const char* Key = "FirstInstallTime";
    /// The plain entry beside it that tells a changed time stamp: Base64 of a keyed hash of its text.
    static constexpr const char* CheckKey = "FirstInstallTimeCheck";

    /// Over the process's preferences.
    FirstRunTimestamp();
    /// Over one store; a read-only store is never written.
    explicit FirstRunTimestamp(Engine::PreferenceStore& store);

    /// The recorded time; on the first run (no entry yet) records the current time and answers it.
    bool TryGetFirstInstallTime(std::int64_t& milliseconds, std::string& errorMessage) override;
    /// Writes the time this run uses back, so that values written after a clear stay readable.
    void OnPreferencesCleared() override;

    /// A stored text as milliseconds: decimal digits only, in range.
    static std::optional<std::int64_t> Parse(const std::string& text);
    /// The check entry's text for a time stamp's text.
    static std::string CheckOf(const std::string& text);
    /// Entries whose names are encrypted keys (Base64 of whole cipher blocks), as the encrypted store writes them.
    static int CountEncryptedEntries(const Engine::PreferenceStore& store);

private:
    Engine::PreferenceStore& Store();
    /// Fails with `cause`, and with an error line when encrypted entries depend on the lost time stamp.
    bool Refuse(const std::string& cause, std::string& errorMessage);

    Engine::PreferenceStore* _store;
    std::optional<std::int64_t> _known;
};

}  // namespace Kestrum::Infrastructure::Encryption
