#pragma once
// Writes Ogg Vorbis files (libvorbisenc): for tools that make sounds and for tests that need a file.
#include <cstdint>
#include <vector>

#include "engine/audio/AudioData.h"

namespace Kestrum::Engine {

class OggVorbisEncoder {
public:
    /// `quality` from -0.1 (smallest) to 1.0 (best); empty when the encoder refuses the settings.
    static std::vector<std::uint8_t> Encode(const AudioData& audio, float quality = 0.4f);
};

}  // namespace Kestrum::Engine
