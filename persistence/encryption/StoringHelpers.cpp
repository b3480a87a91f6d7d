/*
 * Derives the 32-byte master key by asking an install-time source for a time and running it
 * through PBKDF2 together with the salt and iteration count from the settings. When the source
 * fails, the same derivation runs without a time. The same time and settings give the same key, so
 * a change to the byte layout, salt or iteration count makes data encrypted under the old key
 * undecryptable.
 */
#include "persistence/encryption/StoringHelpers.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/crypto/Pbkdf2.h"
#include "engine/crypto/SecureMemory.h"
#include "persistence/encryption/AndroidHelpers.h"
#include "persistence/encryption/FirstRunTimestamp.h"

namespace Kestrum::Infrastructure::Encryption {

IInstallTimeSource& StoringHelpers::PlatformInstallTimeSource() {
#ifdef __ANDROID__
    // Created on the first call and kept until the process ends, so the returned reference stays
    // valid.
    static AndroidHelpers source;
#else
    static FirstRunTimestamp source;
#endif
    return source;
}

StoringHelpers::MasterKey StoringHelpers::DeriveMasterKeyFromInstallTimeOrFallback() {
    return DeriveMasterKeyFromInstallTimeOrFallback(PlatformInstallTimeSource());
}

StoringHelpers::MasterKey StoringHelpers::DeriveMasterKeyFromInstallTimeOrFallback(IInstallTimeSource& source,
                                                                                   const EncryptionSettings& settings) {
    std::int64_t milliseconds = 0;
    std::string error;
    if (source.TryGetFirstInstallTime(milliseconds, error)) return DeriveMasterKey(milliseconds, settings);
    Engine::Log::Warning("[StoringHelpers] Install time unavailable ({0}); using the fallback key", error);
    // No time goes in here, so this key depends on the settings alone.
    return DeriveMasterKey(std::nullopt, settings);
}

StoringHelpers::MasterKey StoringHelpers::DeriveMasterKey(std::optional<std::int64_t> installTimeMilliseconds,
                                                          const EncryptionSettings& settings) {
    std::array<std::uint8_t, 8> password{};
    std::size_t passwordLength = 0;
    if (installTimeMilliseconds) {
        const auto v = static_cast<std::uint64_t>(*installTimeMilliseconds);
        // Lowest byte first, whatever the machine's byte order: 258 is stored as 02 01 followed by
        // six zero bytes.
        for (std::size_t i = 0; i < 8; ++i) password[i] = static_cast<std::uint8_t>(v >> (8 * i));
        passwordLength = 8;
    }
    MasterKey key{};
    Engine::Pbkdf2::DeriveHmacSha1({password.data(), passwordLength}, settings.MasterKeySalt,
                                   settings.KeyDerivationIterations, key);
    // Wipes the local copy of the password once the key exists.
    Engine::SecureMemory::Zero(password);
    return key;
}

}  // namespace Kestrum::Infrastructure::Encryption
