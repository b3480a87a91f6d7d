#pragma once
// A pooled object that carries one audio source for the sound service.
#include "application/sound/AudioTypes.h"
#include "engine/scene/Component.h"

namespace Kestrum::Infrastructure::Sound {

class AudioSourcePoolObject final : public Engine::Component {
public:
    AudioSourcePoolObject() = default;
    AudioSourcePoolObject(const AudioSourcePoolObject& other) : Component(other) {}

    /// The audio source on the same object.
    Sound::AudioSource* AudioSource() {
        if (!_source) _source = GetComponent<Sound::AudioSource>();
        return _source.Get();
    }

private:
    Engine::Ref<Sound::AudioSource> _source;
};

}  // namespace Kestrum::Infrastructure::Sound
