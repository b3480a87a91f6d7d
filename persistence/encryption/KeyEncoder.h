#pragma once
// Logical key plus type code to entry name: Base64 of the deterministic encryption of the 4-byte
// big-endian type code followed by the key's UTF-8 bytes.
#include <string>
#include <string_view>

#include "persistence/encryption/DeterministicEncryption.h"

namespace Kestrum::Infrastructure::Encryption {

class KeyEncoder {
public:
    explicit KeyEncoder(DeterministicEncryption& deterministicEncryption);

    std::string Encode(std::string_view key, int typeCode);

private:
    DeterministicEncryption& _deterministicEncryption;
};

}  // namespace Kestrum::Infrastructure::Encryption
