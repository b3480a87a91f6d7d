/*
 * Limits samples to the range -1 to 1, encodes them in memory and writes the result in one go,
 * reporting failure through the return value and a message.
 */
#include "OggVorbisWriter.h"

#include <algorithm>
#include <fstream>

#include "engine/audio/OggVorbisEncoder.h"

namespace Kestrum::Tools::SoundGen {

bool WriteOggVorbis(const std::filesystem::path& path, const Samples& samples, float quality, std::uint32_t serial,
                    std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "can't open " + path.string();
        return false;
    }

    Samples clamped(samples.size());
    // Works on a copy because the caller's samples are const; 1.3 becomes 1.0.
    std::transform(samples.begin(), samples.end(), clamped.begin(), [](float s) { return std::clamp(s, -1.0f, 1.0f); });
    Engine::OggVorbisEncoder::Settings settings;
    settings.quality = quality;
    settings.serial = serial;
    settings.tags = {{"ENCODER", "kestrum-sound-gen"}};
    const auto bytes = Engine::OggVorbisEncoder::EncodeSamples(clamped, 1, SampleRate, settings);
    if (bytes.empty()) {
        error = "the encoder refuses these settings";
        return false;
    }

    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffered bytes, so the check below also catches errors that surface only
    // then.
    out.close();
    if (out.fail()) {
        error = "can't write " + path.string();
        return false;
    }
    return true;
}

}  // namespace Kestrum::Tools::SoundGen
