#pragma once
// Silent stand-ins for the engine's audio clip and source (same names and members): a clip
// knows its length, a source "plays" it for that long on the frame's unscaled clock.
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"

namespace Kestrum::Infrastructure::Sound::AudioStandIn {

class AudioClip {
public:
    AudioClip(std::string name, float seconds) : _name(std::move(name)), _length(seconds) {}
    /// A clip of the given length (tests and tools).
    static std::shared_ptr<AudioClip> Create(std::string name, float seconds) {
        return std::make_shared<AudioClip>(std::move(name), seconds);
    }
    /// A built-in resource ("Sounds/Click" finds Sounds/Click.ogg); its length is read from the
    /// Ogg stream. Null when missing or unreadable.
    static std::shared_ptr<AudioClip> Load(std::string_view resourcePath);

    const std::string& name() const { return _name; }
    float length() const { return _length; }

private:
    std::string _name;
    float _length;
};

class AudioSource : public Engine::Component {
public:
    AudioSource() = default;
    AudioSource(const AudioSource& other)
        : Component(other), _clip(other._clip), _volume(other._volume), _pitch(other._pitch), _mute(other._mute),
          _loop(other._loop) {}

    const std::shared_ptr<AudioClip>& clip() const { return _clip; }
    void SetClip(std::shared_ptr<AudioClip> clip) {
        Stop();
        _clip = std::move(clip);
    }
    float volume() const { return _volume; }
    void SetVolume(float value) { _volume = value < 0 ? 0 : (value > 1 ? 1 : value); }
    float pitch() const { return _pitch; }
    void SetPitch(float value) { _pitch = value < 0.01f ? 0.01f : (value > 3 ? 3 : value); }
    bool mute() const { return _mute; }
    void SetMute(bool value) { _mute = value; }
    bool loop() const { return _loop; }
    void SetLoop(bool value) { _loop = value; }

    void Play();
    void Stop() { _playing = false; }
    bool isPlaying() const;

    void OnDisable() override { Stop(); }

private:
    std::shared_ptr<AudioClip> _clip;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    bool _mute = false;
    bool _loop = false;
    bool _playing = false;
    double _startedAt = 0.0;
};

}  // namespace Kestrum::Infrastructure::Sound::AudioStandIn
