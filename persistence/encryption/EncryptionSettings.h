#pragma once
// The fixed parameters of the preference encryption. The salts are part of the stored format:
// changing either makes every value written before unreadable, so the defaults never change.
#include <array>
#include <cstdint>

namespace Kestrum::Infrastructure::Encryption {

struct EncryptionSettings {
    /// Salt A: only for deriving the master key from the install time.
    std::array<std::uint8_t, 8> MasterKeySalt{0x6B, 0x1F, 0xD2, 0x47, 0x9A, 0x30, 0xE5, 0x8C};
    /// Salt B: only for deriving the key and IV that turn logical keys into entry names.
    std::array<std::uint8_t, 8> EntryNameSalt{0x2E, 0xB8, 0x74, 0x05, 0xC9, 0x63, 0x1A, 0xF0};
    /// PBKDF2 iterations of both derivations.
    int KeyDerivationIterations = 1;

    /// The settings every build uses.
    static const EncryptionSettings& Default();
};

}  // namespace Kestrum::Infrastructure::Encryption
