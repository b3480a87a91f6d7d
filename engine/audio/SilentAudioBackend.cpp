/*
 * Keeps one map entry per playing voice: Start adds it, Update and SetPaused change it, and
 * Advance moves its position and erases it once a clip that does not loop has run out. An ended
 * voice is simply absent, so Update and SetPaused ignore its id and Position answers 0.
 */
#include "engine/audio/SilentAudioBackend.h"

#include <cmath>

#include "engine/audio/AudioClip.h"

namespace Kestrum::Engine {

bool SilentAudioBackend::Start(VoiceId id, const std::shared_ptr<AudioClip>& clip, const VoiceSettings& settings,
                               double offsetSeconds) {
    double length = clip ? clip->data().seconds() : 0.0;
    // An offset at or past the end is refused even for a looping voice; it is not wrapped.
    if (length <= 0.0 || offsetSeconds >= length) return false;
    _voices[id] = Voice{length, std::max(0.0, offsetSeconds), settings, false};
    return true;
}

void SilentAudioBackend::Update(VoiceId id, const VoiceSettings& settings) {
    if (auto it = _voices.find(id); it != _voices.end()) it->second.settings = settings;
}

void SilentAudioBackend::SetPaused(VoiceId id, bool paused) {
    if (auto it = _voices.find(id); it != _voices.end()) it->second.paused = paused;
}

double SilentAudioBackend::Position(VoiceId id) const {
    auto it = _voices.find(id);
    return it == _voices.end() ? 0.0 : it->second.position;
}

void SilentAudioBackend::Advance(double seconds) {
    for (auto it = _voices.begin(); it != _voices.end();) {
        Voice& v = it->second;
        if (!v.paused) v.position += seconds * std::max(0.0f, v.settings.pitch);
        // A frame clock in floats: allow for rounding so that 6 frames of 1/60 s end a 0.1 s clip.
        if (v.position >= v.length - 1e-6) {
            if (v.settings.loop) {
                // fmod keeps the overshoot, so a 1 s loop that reaches 2.25 s goes on at 0.25 s.
                v.position = std::fmod(v.position, v.length);
                if (v.position > v.length - 1e-6) v.position = 0.0;
            } else {
                it = _voices.erase(it);
                continue;
            }
        }
        ++it;
    }
}

}  // namespace Kestrum::Engine
