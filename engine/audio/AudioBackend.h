#pragma once
// Where voices sound: OpenAL Soft on a device, or a silent clock when there is none. A voice is
// one playing clip; the audio system gives each a number.
#include <cstdint>
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Kestrum::Engine {

class AudioClip;

using VoiceId = std::uint32_t;

struct VoiceSettings {
    float volume = 1.0f;  ///< gain, mute already applied
    float pitch = 1.0f;
    bool loop = false;
    /// Positioned in the world (true) or played flat, at the listener (false).
    bool spatial = false;
    glm::vec3 position{0.0f};
};

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual const char* name() const = 0;
    /// Starts `clip` at `offsetSeconds`; false when it cannot (no free voice).
    virtual bool Start(VoiceId id, const std::shared_ptr<AudioClip>& clip, const VoiceSettings& settings,
                       double offsetSeconds) = 0;
    virtual void Update(VoiceId id, const VoiceSettings& settings) = 0;
    virtual void Stop(VoiceId id) = 0;
    virtual void SetPaused(VoiceId id, bool paused) = 0;
    /// Sounding or paused; false once it reached its end (not looping) or was stopped.
    virtual bool IsActive(VoiceId id) const = 0;
    /// Seconds into the clip.
    virtual double Position(VoiceId id) const = 0;
    virtual void SetListener(const glm::vec3& position, const glm::quat& rotation, float gain) = 0;
    /// Once per frame with the real time that passed.
    virtual void Advance(double seconds) = 0;
};

}  // namespace Kestrum::Engine
