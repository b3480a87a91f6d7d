#pragma once
// Plays clips on its object: one main clip (Play, loop) and any number of one-shots on top.
// Disabling or destroying the source stops everything it plays; enabling it plays the clip when
// playOnAwake is set.
#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace Kestrum::Engine {

/// Settings of AudioSource: what a copy made by Instantiate keeps.
class AudioSourceSettings {
protected:
    std::shared_ptr<AudioClip> _clip;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    bool _mute = false;
    bool _loop = false;
    bool _playOnAwake = true;
    float _spatialBlend = 0.0f;
};

class AudioSource : public Component, public AudioSourceSettings {
public:
    AudioSource() = default;
    /// Copies the settings; the copy plays nothing until told.
    AudioSource(const AudioSource& other);

    const std::shared_ptr<AudioClip>& clip() const { return _clip; }
    /// Changing the clip stops the main clip.
    void SetClip(std::shared_ptr<AudioClip> clip);
    float volume() const { return _volume; }
    void SetVolume(float value);
    /// Speed and pitch together, 0.01 .. 3.
    float pitch() const { return _pitch; }
    void SetPitch(float value);
    bool mute() const { return _mute; }
    void SetMute(bool value);
    bool loop() const { return _loop; }
    void SetLoop(bool value);
    bool playOnAwake() const { return _playOnAwake; }
    void SetPlayOnAwake(bool value) { _playOnAwake = value; }
    /// 0: flat (UI sounds), 1: positioned at this object.
    float spatialBlend() const { return _spatialBlend; }
    void SetSpatialBlend(float value);

    /// Starts the clip from the beginning (a playing one restarts).
    void Play();
    /// Plays `clip` once on top of whatever plays, at volume × volumeScale.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
    /// Stops the clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    /// The clip or a one-shot is sounding (paused does not count).
    bool isPlaying() const;
    /// Sound reaches a device: false without an audio system and on the silent backend.
    static bool CanBeHeard();
    /// Seconds into the main clip.
    float time() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    struct OneShot {
        VoiceId voice;
        float volumeScale;
    };
    VoiceSettings Settings(float volumeScale, bool loop) const;
    void PushSettings();

    bool _paused = false;
    VoiceId _voice = 0;
    std::vector<OneShot> _oneShots;
};

}  // namespace Kestrum::Engine
