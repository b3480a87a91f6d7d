#pragma once
// RIFF WAVE files: integer PCM of 8, 16, 24 or 32 bits and float PCM of 32 or 64 bits, mono or
// stereo (also in the extensible header), turned into 16-bit samples.
#include <cstdint>
#include <span>
#include <string>

#include "engine/audio/AudioData.h"

namespace Kestrum::Engine {

class WavDecoder {
public:
    /// True for bytes that start like a WAVE file.
    static bool Recognizes(std::span<const std::uint8_t> bytes);
    /// False with a reason in `error` when the file is broken or of a kind we do not play.
    static bool Decode(std::span<const std::uint8_t> bytes, AudioData& out, std::string& error);
};

}  // namespace Kestrum::Engine
