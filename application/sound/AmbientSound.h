#pragma once
// Background music: whenever its source falls silent, plays one clip picked at random from its list.
// Loops named by resource path are decoded one at a time, just before they play, and only while
// sound can be heard: a headless run or a device without audio decodes none.
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "application/sound/AudioTypes.h"
#include "engine/core/RandomSeeds.h"
#include "engine/scene/Component.h"

namespace Kestrum::Infrastructure::Sound {

class AmbientSound final : public Engine::Component {
public:
    static constexpr const char* ClipsFolder = "Sounds/Ambient";

    std::vector<std::shared_ptr<AudioClip>> _clips;
    /// Resource paths of loops decoded when picked (used when `_clips` is empty).
    std::vector<std::string> _clipPaths;
    Engine::Ref<Sound::AudioSource> _audioSource;

    /// Starts the loop (called by the start sequence right after the sound service).
    void Initialize() { _initialized = true; }
    bool isInitialized() const { return _initialized; }

    void Update() override;

    /// The resource path of every clip under the built-in folder "Sounds/Ambient", in name order.
    static std::vector<std::string> ShippedClipPaths();

private:
    bool _initialized = false;
    std::minstd_rand _random{Engine::RandomSeeds::Next("AmbientSound")};
};

}  // namespace Kestrum::Infrastructure::Sound
