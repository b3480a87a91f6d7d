#pragma once
// Where the app's first-install time comes from: the master key of the encrypted store is
// derived from it, so each installation has its own keys.
#include <cstdint>
#include <string>

namespace Kestrum::Infrastructure::Encryption {

class IInstallTimeSource {
public:
    virtual ~IInstallTimeSource() = default;
    /// Milliseconds since the Unix epoch; false with a reason when unavailable.
    virtual bool TryGetFirstInstallTime(std::int64_t& milliseconds, std::string& errorMessage) = 0;
    /// Called after every preference entry was deleted, for sources that keep the time among them.
    virtual void OnPreferencesCleared() {}
};

}  // namespace Kestrum::Infrastructure::Encryption
