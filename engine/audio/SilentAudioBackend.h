#pragma once
// The backend of headless runs and devices without audio: nothing sounds, but every voice runs
// on a clock by its clip's length and pitch, so game logic that waits for sounds behaves the same.
#include <unordered_map>

#include "engine/audio/AudioBackend.h"

namespace Kestrum::Engine {

class SilentAudioBackend final : public AudioBackend {
public:
    const char* name() const override { return "silent"; }
    bool Start(VoiceId id, const std::shared_ptr<AudioClip>& clip, const VoiceSettings& settings,
               double offsetSeconds) override;
    void Update(VoiceId id, const VoiceSettings& settings) override;
    void Stop(VoiceId id) override { _voices.erase(id); }
    void SetPaused(VoiceId id, bool paused) override;
    bool IsActive(VoiceId id) const override { return _voices.count(id) > 0; }
    double Position(VoiceId id) const override;
    void SetListener(const glm::vec3&, const glm::quat&, float) override {}
    void Advance(double seconds) override;

private:
    struct Voice {
        double length = 0.0;
        double position = 0.0;
        VoiceSettings settings;
        bool paused = false;
    };
    std::unordered_map<VoiceId, Voice> _voices;
};

}  // namespace Kestrum::Engine
