/*
 * Sets the strength of a greyscale overlay and a glow through the alpha of their images, and fades
 * the overlay out with a tween. The setters clamp and remember each value, and the fade starts
 * from the remembered one.
 */
#include "lobby/shelves/SlotImageEffect.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace Kestrum::ApplicationState::LobbyState::Shelves {

namespace {

void SetOpacity(Engine::Image* image, float opacity) {
    if (!image) return;
    glm::vec4 colour = image->color();
    colour.a = opacity;
    image->SetColor(colour);
    // An image that is practically invisible is switched off rather than left enabled at zero
    // alpha.
    image->SetEnabled(opacity > 0.001f);
}

}  // namespace

void SlotImageEffect::SetGreyscale(float intensity) {
    _greyscale = std::clamp(intensity, 0.0f, 1.0f);
    SetOpacity(greyscaleImage.Get(), _greyscale);
}

void SlotImageEffect::SetGlow(float opacity) {
    _glow = std::clamp(opacity, 0.0f, 1.0f);
    SetOpacity(glowImage.Get(), _glow);
}

void SlotImageEffect::LoadPreset(const SlotImageEffectPreset& preset) {
    // A fade still running would overwrite the preset's greyscale on its next step.
    _tweener.Kill();
    SetGreyscale(preset.greyscale);
    SetGlow(preset.glow);
}

void SlotImageEffect::RestartTweener() {
    _tweener.Kill();
    // The tween's callbacks hold this reference and test it, so they do nothing once the component
    // is gone. The glow is not part of the fade.
    Engine::Ref<SlotImageEffect> self(this);
    _tweener = Engine::Tween::To<float>([self] { return self ? self->_greyscale : 0.0f; },
                                        [self](float value) {
                                            if (self) self->SetGreyscale(value);
                                        },
                                        0.0f, tweenerDuration)
                   .SetLink(*this);
}

}  // namespace Kestrum::ApplicationState::LobbyState::Shelves
