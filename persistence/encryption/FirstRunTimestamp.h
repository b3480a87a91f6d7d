#pragma once
// The install time on desktop: a first-run time stamp kept as a plain entry of the same preference
// store, written once. Keys and the data they unlock live in one file, so copying or removing the
// data directory keeps them together.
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

private:
    Engine::PreferenceStore& Store();

    Engine::PreferenceStore* _store;
    std::optional<std::int64_t> _known;
};

}  // namespace Kestrum::Infrastructure::Encryption
