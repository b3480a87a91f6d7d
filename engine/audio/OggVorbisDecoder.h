#pragma once
// Ogg Vorbis files (libvorbisfile), mono or stereo, turned into 16-bit samples.
#include <cstdint>
#include <span>
#include <string>

#include "engine/audio/AudioData.h"

namespace Kestrum::Engine {

class OggVorbisDecoder {
public:
    /// True for bytes that start like an Ogg stream.
    static bool Recognizes(std::span<const std::uint8_t> bytes);
    /// False with a reason in `error` when the stream is broken or not Vorbis.
    static bool Decode(std::span<const std::uint8_t> bytes, AudioData& out, std::string& error);
};

}  // namespace Kestrum::Engine
