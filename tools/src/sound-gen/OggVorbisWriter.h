#pragma once
// Encodes mono samples as an Ogg Vorbis file (variable bit rate).
#include <cstdint>
#include <filesystem>
#include <string>

#include "Synth.h"

namespace Kestrum::Tools::SoundGen {

/// `quality` from -0.1 (smallest) to 1 (best). The stream serial is fixed so that the same
/// samples always give the same file. False with `error` set when the file cannot be written.
bool WriteOggVorbis(const std::filesystem::path& path, const Samples& samples, float quality, std::uint32_t serial,
                    std::string& error);

}  // namespace Kestrum::Tools::SoundGen
