/*
 * Imitates playback without producing sound. A clip's length is worked out from its Ogg bytes, and
 * a source counts as playing until that much time, scaled by pitch, has passed since Play. No
 * event marks the end; isPlaying compares the clock on each call.
 */
#include "application/sound/AudioStandIn.h"

#include <cstdint>
#include <fstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"

namespace Kestrum::Infrastructure::Sound::AudioStandIn {

namespace {

// Works from the last byte down, so the first ends up lowest: hex 44 AC 00 00 gives 0xAC44, or
// 44100.
std::uint64_t ReadLittleEndian(const unsigned char* p, int bytes) {
    std::uint64_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
    return v;
}

/// Seconds of an Ogg Vorbis stream: the last page's granule position over the identification header's rate.
float OggVorbisSeconds(const std::vector<unsigned char>& bytes) {
    const std::string_view data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    const auto id = data.find("\x01vorbis");
    if (id == std::string_view::npos || id + 16 > data.size()) return 0.0f;
    // The rate follows the 7-byte packet mark, 4 bytes of version and 1 of channel count, hence
    // offset 12.
    const auto rate = ReadLittleEndian(bytes.data() + id + 12, 4);
    const auto lastPage = data.rfind("OggS");
    if (lastPage == std::string_view::npos || lastPage + 14 > data.size() || rate == 0) return 0.0f;
    const auto granule = ReadLittleEndian(bytes.data() + lastPage + 6, 8);
    // A last granule position of 441000 at a rate of 44100 gives 10 seconds.
    return static_cast<float>(static_cast<double>(granule) / static_cast<double>(rate));
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view resourcePath) {
    auto file = Engine::Resources::Find(resourcePath, {".ogg"});
    if (!file) return nullptr;
    std::ifstream in(*file, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const float seconds = OggVorbisSeconds(bytes);
    if (seconds <= 0.0f) {
        Engine::Log::Error("[AudioClip] {0} is not an Ogg Vorbis stream", file->string());
        return nullptr;
    }
    return Create(std::string(resourcePath), seconds);
}

void AudioSource::Play() {
    if (!_clip || !isActiveAndEnabled()) return;
    _playing = true;
    _startedAt = Engine::Time::unscaledTime();
}

bool AudioSource::isPlaying() const {
    if (!_playing || !_clip) return false;
    if (_loop) return true;
    // At pitch 2 a 3-second clip ends after 1.5 seconds. A pitch change midway also rescales the
    // time already elapsed.
    return (Engine::Time::unscaledTime() - _startedAt) * _pitch < _clip->length();
}

}  // namespace Kestrum::Infrastructure::Sound::AudioStandIn
