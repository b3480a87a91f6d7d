#pragma once
// The install time on Android: the package manager's firstInstallTime.
#include <cstdint>
#include <string>

#include "persistence/encryption/IInstallTimeSource.h"

namespace Kestrum::Infrastructure::Encryption {

class AndroidHelpers : public IInstallTimeSource {
public:
    /// "packageInfo is null" or the platform error's message when it fails.
    static bool TryGetFirstInstallTimeFromPackage(std::int64_t& milliseconds, std::string& errorMessage);

    bool TryGetFirstInstallTime(std::int64_t& milliseconds, std::string& errorMessage) override {
        return TryGetFirstInstallTimeFromPackage(milliseconds, errorMessage);
    }
};

}  // namespace Kestrum::Infrastructure::Encryption
