#pragma once
// The master key of the encrypted store, derived from the app's first-install time.
#include <array>
#include <cstdint>
#include <optional>

#include "persistence/encryption/EncryptionSettings.h"
#include "persistence/encryption/IInstallTimeSource.h"

namespace Kestrum::Infrastructure::Encryption {

class StoringHelpers {
public:
    using MasterKey = std::array<std::uint8_t, 32>;

    /// The install-time source of this platform: the package manager on Android, the first-run
    /// time stamp in the preferences elsewhere.
    static IInstallTimeSource& PlatformInstallTimeSource();

    /// PBKDF2-HMAC-SHA1 of the install time (8 bytes, little-endian) with salt A, or of an empty
    /// password when the install time is unavailable.
    static MasterKey DeriveMasterKeyFromInstallTimeOrFallback();
    static MasterKey DeriveMasterKeyFromInstallTimeOrFallback(
        IInstallTimeSource& source, const EncryptionSettings& settings = EncryptionSettings::Default());
    /// The derivation itself; nullopt stands for the unavailable install time.
    static MasterKey DeriveMasterKey(std::optional<std::int64_t> installTimeMilliseconds,
                                     const EncryptionSettings& settings = EncryptionSettings::Default());
};

}  // namespace Kestrum::Infrastructure::Encryption
