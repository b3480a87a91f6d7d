#pragma once
// The ears of the scene: spatial sources are heard from this object's pose. One is active at a
// time (the most recently enabled); the global volume scales every sound.
#include "engine/scene/Component.h"

namespace Kestrum::Engine {

class AudioListener : public Component {
public:
    AudioListener() = default;
    AudioListener(const AudioListener& other) : Component(other) {}

    /// 0 .. 1 for everything that plays.
    static float volume() { return _volume; }
    static void SetVolume(float value);
    /// The listener in use, or null.
    static AudioListener* active();

    void OnEnable() override;
    void OnDisable() override;

private:
    static inline float _volume = 1.0f;
};

}  // namespace Kestrum::Engine
