#pragma once
// Writes Ogg Vorbis files (libvorbisenc): for tools that make sounds and for tests that need a file.
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioData.h"

namespace Kestrum::Engine {

class OggVorbisEncoder {
public:
    struct Settings {
        /// From -0.1 (smallest) to 1.0 (best).
        float quality = 0.4f;
        /// The Ogg stream serial; a fixed one makes the same samples always give the same file.
        std::uint32_t serial = 0x4b42;
        /// Comment tags (name, value) written into the header.
        std::vector<std::pair<std::string, std::string>> tags;
    };

    /// `quality` from -0.1 (smallest) to 1.0 (best); empty when the encoder refuses the settings.
    static std::vector<std::uint8_t> Encode(const AudioData& audio, float quality = 0.4f);
    /// Interleaved samples from -1 to 1, `channels` per frame; empty when the encoder refuses the settings.
    static std::vector<std::uint8_t> EncodeSamples(std::span<const float> samples, int channels, int frequency,
                                                   const Settings& settings);
};

}  // namespace Kestrum::Engine
