#pragma once
// Sparkles drawn by the UI around a slot's model: a slow ring of twinkling stars while the slot is
// selected (looping), or one burst flying outwards when a model is unlocked. The lobby is a UI
// scene without a world camera, so these are UI images moved every frame rather than particles.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Object.h"

namespace Kestrum::Engine {
class Image;
}

namespace Kestrum::ApplicationState::LobbyState::Shelves {

class SlotSparkles final : public Engine::Component {
public:
    enum class Mode { Ring, Burst };

    SlotSparkles() = default;
    SlotSparkles(const SlotSparkles&) = delete;

    Mode mode = Mode::Ring;
    /// One cycle in seconds; a burst ends after one.
    float duration = 2.4f;
    /// Distance from the centre, in UI units (a burst flies from the centre out to it).
    float radius = 130.0f;
    /// The sparkle images, children of this object.
    std::vector<Engine::Ref<Engine::Image>> sparkles;

    void Play();
    void Stop();
    bool IsPlaying() const { return _playing; }

    void Update() override;

private:
    void Apply();

    bool _playing = false;
    float _time = 0.0f;
};

}  // namespace Kestrum::ApplicationState::LobbyState::Shelves
