#pragma once
// Writes 16-bit PCM WAVE files: for tools that make sounds and for tests that need a file.
#include <cstdint>
#include <vector>

#include "engine/audio/AudioData.h"

namespace Kestrum::Engine {

class WavEncoder {
public:
    static std::vector<std::uint8_t> Encode(const AudioData& audio);
};

}  // namespace Kestrum::Engine
