/*
 * Holds the one constant set of default settings, built on first use.
 */
#include "persistence/encryption/EncryptionSettings.h"

namespace Kestrum::Infrastructure::Encryption {

const EncryptionSettings& EncryptionSettings::Default() {
    static const EncryptionSettings settings{};
    return settings;
}

}  // namespace Kestrum::Infrastructure::Encryption
