#pragma once
// The look of a slot's model picture: a greyscale tone laid over it with an intensity (1: fully
// grey, 0: in colour) and a soft glow behind it. Presets set both at once; the tweener fades the
// greyscale away, which is how a model that was just bought comes into colour.
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/tween/Tween.h"

namespace Kestrum::Engine {
class Image;
}

namespace Kestrum::ApplicationState::LobbyState::Shelves {

struct SlotImageEffectPreset {
    float greyscale = 0.0f;
    /// Opacity of the glow behind the picture.
    float glow = 0.0f;
};

class SlotImageEffect final : public Engine::Component {
public:
    SlotImageEffect() = default;
    SlotImageEffect(const SlotImageEffect&) = delete;

    /// The greyscale copy of the picture, drawn over it (same rectangle and fill).
    Engine::Ref<Engine::Image> greyscaleImage;
    Engine::Ref<Engine::Image> glowImage;
    /// Seconds the tweener takes to fade the greyscale away.
    float tweenerDuration = 0.6f;

    void SetGreyscale(float intensity);
    float Greyscale() const { return _greyscale; }
    float Glow() const { return _glow; }
    void LoadPreset(const SlotImageEffectPreset& preset);
    /// No effect: in colour, no glow.
    void Clear() { LoadPreset({}); }
    /// Plays the tweener from the current intensity to none.
    void RestartTweener();
    bool IsTweening() const { return _tweener.IsActive(); }

private:
    void SetGlow(float opacity);

    float _greyscale = 0.0f;
    float _glow = 0.0f;
    Engine::Tween _tweener;
};

}  // namespace Kestrum::ApplicationState::LobbyState::Shelves
