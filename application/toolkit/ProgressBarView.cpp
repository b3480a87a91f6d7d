/*
 * Shows or hides the bar through its object's scale and active flag, and moves the fill either at
 * once or by a tween. Each change first kills the tweens already running on the same transform or
 * image, so the latest call wins.
 */
#include "application/toolkit/ProgressBarView.h"

#include <algorithm>

#include "application/toolkit/UiTweens.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Kestrum::Toolkit {

void ProgressBarView::ToggleInstantly(bool value) {
    Engine::KillTweens(transform());
    // A scale animation cut short may have left the bar part-sized.
    transform().SetLocalScale(glm::vec3(1.0f));
    gameObject().SetActive(value);
}

void ProgressBarView::ToggleAnimated(bool value) {
    // A hide still under way would otherwise switch the object off after it had been shown again.
    Engine::KillTweens(transform());
    if (value) {
        gameObject().SetActive(true);
        transform().SetLocalScale(glm::vec3(0.0f));
        Engine::TweenScale(transform(), 1.0f, ToggleDuration).SetEase(Engine::Ease::OutBack);
        return;
    }
    // The tween's end comes later, so the callback keeps a reference it can test in case the
    // object is gone by then.
    Engine::Ref<Engine::GameObject> object(&gameObject());
    Engine::TweenScale(transform(), 0.0f, ToggleDuration).SetEase(Engine::Ease::InBack).OnComplete([object] {
        if (object) object->SetActive(false);
    });
}

void ProgressBarView::SetValueInstant(float normalized) {
    if (!fillImage) return;
    Engine::Tween::KillTweensOf(fillImage.Get());
    fillImage->SetFillAmount(std::clamp(normalized, 0.0f, 1.0f));
}

Engine::Tween ProgressBarView::SetValueAnimated(float normalized) {
    // Without a fill image the caller gets an empty tween.
    if (!fillImage) return {};
    Engine::Tween::KillTweensOf(fillImage.Get());
    return TweenFillAmount(*fillImage, std::clamp(normalized, 0.0f, 1.0f), FillDuration);
}

void ProgressBarView::SetText(const std::string& text) {
    if (progressText) progressText->SetText(text);
}

}  // namespace Kestrum::Toolkit
