/*
 * Runs a tooltip through pop-in, a timed stay and pop-out. Show and Hide flip the visible flag at
 * once and leave fade and scale tweens to catch up, while Update counts the stay down and calls
 * Hide. The flag, not the object's active state, tells whether the tooltip counts as shown.
 */
#include "application/toolkit/TooltipView.h"

#include "application/toolkit/UiTweens.h"
#include "engine/core/Time.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Kestrum::Toolkit {

TooltipView::TooltipView(const TooltipView& other) : Engine::Component(other), TooltipViewSettings(other) {}

void TooltipView::VisitReferences(Engine::ReferenceVisitor& references) { references(canvasGroup, root, text); }

void TooltipView::Init() {
    StopTweens();
    _isVisible = false;
    if (canvasGroup) canvasGroup->SetAlpha(0.0f);
    if (root) root->transform().SetLocalScale(glm::vec3(0.0f));
    gameObject().SetActive(false);
}

void TooltipView::StopTweens() {
    if (canvasGroup) Engine::Tween::KillTweensOf(canvasGroup.Get());
    if (root) Engine::Tween::KillTweensOf(&root->transform());
}

void TooltipView::Show() {
    // Refilled before the early return, so a repeated call extends the stay: shown again after 2
    // seconds, it stays up for 5 in all.
    _autoHideTimer = VisibleSeconds;
    if (_isVisible) return;
    _isVisible = true;
    gameObject().SetActive(true);
    // A pop-out may still be running on the same group and transform and would pull against the
    // new tweens.
    StopTweens();
    if (canvasGroup) {
        canvasGroup->SetAlpha(0.0f);
        TweenFade(*canvasGroup, 1.0f, AnimationDuration).SetLink(gameObject());
    }
    if (root) {
        root->transform().SetLocalScale(glm::vec3(0.0f));
        Engine::TweenScale(root->transform(), 1.0f, AnimationDuration)
            .SetEase(Engine::Ease::OutBack)
            .SetLink(gameObject());
    }
}

void TooltipView::Hide() {
    _isVisible = false;
    StopTweens();
    Engine::Ref<Engine::GameObject> self(&gameObject());
    if (canvasGroup) TweenFade(*canvasGroup, 0.0f, AnimationDuration).SetLink(gameObject());
    if (root) {
        Engine::TweenScale(root->transform(), 0.0f, AnimationDuration)
            .SetEase(Engine::Ease::InBack)
            .SetLink(gameObject())
            .OnComplete([this, self] {
                // Show may have run again during the pop-out; the flag then keeps the object
                // active.
                if (self && !_isVisible) self->SetActive(false);
            });
    } else {
        gameObject().SetActive(false);
    }
}

void TooltipView::SetText(const std::string& value) {
    if (text) text->SetText(value);
}

void TooltipView::Update() {
    if (!_isVisible) return;
    _autoHideTimer -= Engine::Time::deltaTime();
    if (_autoHideTimer <= 0.0f) Hide();
}

}  // namespace Kestrum::Toolkit
