/*
 * Places a set of images around a centre from the time elapsed since Play, either as a turning
 * ring or as a single outward burst. Play resets the clock and shows the object, Update advances
 * the clock, and Apply works out each image afresh from it, so no state is kept per image. A burst
 * ends itself through Stop; a ring runs until Stop is called.
 */
#include "lobby/shelves/SlotSparkles.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Kestrum::ApplicationState::LobbyState::Shelves {

namespace {
constexpr float Tau = 6.2831853f;
}

void SlotSparkles::Play() {
    _time = 0.0f;
    _playing = true;
    gameObject().SetActive(true);
    // Places the images at once, so they do not show where the last run left them.
    Apply();
}

void SlotSparkles::Stop() {
    _playing = false;
    gameObject().SetActive(false);
}

void SlotSparkles::Update() {
    if (!_playing) return;
    _time += Engine::Time::deltaTime();
    if (mode == Mode::Burst && _time >= duration) {
        Stop();
        return;
    }
    Apply();
}

void SlotSparkles::Apply() {
    const auto count = static_cast<float>(sparkles.size());
    for (std::size_t i = 0; i < sparkles.size(); ++i) {
        Engine::Image* image = sparkles[i].Get();
        if (!image) continue;
        const float share = static_cast<float>(i) / count;
        float angle = 0.0f, distance = 0.0f, opacity = 0.0f, scale = 1.0f;
        if (mode == Mode::Ring) {
            // Each star twinkles on its own beat while the ring turns slowly.
            const float phase = std::fmod(_time / duration + share * 1.7f, 1.0f);
            // A full turn takes four cycles, 9.6 s at a duration of 2.4. The distance swings
            // between 0.7 and 1 times the radius.
            angle = Tau * (share + _time / (duration * 4.0f));
            distance = radius * (0.85f + 0.15f * std::sin(Tau * phase));
            // The opacity is 0 at both ends of the phase, so each star is invisible when its phase
            // wraps from 1 to 0.
            opacity = std::sin(3.14159265f * phase);
            scale = 0.6f + 0.4f * opacity;
        } else {
            const float t = duration > 0.0f ? _time / duration : 1.0f;
            angle = Tau * share;
            // Fast at first, then slowing: at t = 0.5 a sparkle has covered 0.75 of the radius,
            // 97.5 of 130.
            distance = radius * (1.0f - (1.0f - t) * (1.0f - t));
            opacity = 1.0f - t;
            scale = 1.2f - 0.6f * t;
        }
        auto& rect = Engine::RectTransform::Of(image->gameObject());
        rect.SetAnchoredPosition({std::cos(angle) * distance, std::sin(angle) * distance});
        rect.transform().SetLocalScale(glm::vec3(scale));
        glm::vec4 colour = image->color();
        colour.a = opacity;
        image->SetColor(colour);
    }
}

}  // namespace Kestrum::ApplicationState::LobbyState::Shelves
