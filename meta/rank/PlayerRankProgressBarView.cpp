/*
 * Shows rank progress as a filled image, a percentage and an icon, and moves the bar between
 * containers. SetFill applies a value at once and AnimateFill glides to one; both first kill
 * running tweens on the same parts. The image, text and icon are each optional.
 */
#include "meta/rank/PlayerRankProgressBarView.h"

#include <algorithm>
#include <cmath>

#include "application/toolkit/AnimationsHelper.h"
#include "application/toolkit/ResourceSprites.h"
#include "application/toolkit/UiTweens.h"
#include "engine/core/Format.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Kestrum::Features::PlayerRank {

// Clamps, then rounds to the nearest whole: 0.456 gives "46%" and 1.7 gives "100%".
std::string PlayerRankProgressBarView::PercentText(float fill) {
    return Engine::Format("{0}%", static_cast<int>(std::lround(std::clamp(fill, 0.0f, 1.0f) * 100.0f)));
}

void PlayerRankProgressBarView::AttachTo(Engine::RectTransform& container) {
    transform().SetParent(&container.transform(), false);
    auto& rect = Engine::RectTransform::Of(gameObject());
    rect.SetAnchoredPosition({0.0f, 0.0f});
    transform().SetLocalScale(glm::vec3(1.0f));
}

Engine::Tween PlayerRankProgressBarView::MoveTo(Engine::RectTransform& container, float duration) {
    // Keeping the world pose leaves the bar where it was on screen, so the tween to the anchored
    // zero carries it visibly into its new container.
    transform().SetParent(&container.transform(), true);
    return Toolkit::TweenAnchorPos(Engine::RectTransform::Of(gameObject()), {0.0f, 0.0f}, duration)
        .SetEase(Engine::Ease::Linear);
}

void PlayerRankProgressBarView::SetIcon(const std::string& resourcePath) {
    _iconPath = resourcePath;
    if (icon) icon->SetSprite(resourcePath.empty() ? nullptr : Toolkit::ResourceSprites::Load(resourcePath));
}

void PlayerRankProgressBarView::SetFill(float fill) {
    if (fillImage) {
        // A tween left running would overwrite the new value on its next step.
        Engine::Tween::KillTweensOf(fillImage.Get());
        fillImage->SetFillAmount(std::clamp(fill, 0.0f, 1.0f));
    }
    if (percentText) {
        Engine::Tween::KillTweensOf(percentText.Get());
        percentText->SetText(PercentText(fill));
    }
}

// The text counts between the given percentages, independently of the fill, so callers must pass
// matching values, such as 0.5 with 50. The returned tween covers the fill alone; without a fill
// image it is empty, though the text still counts.
Engine::Tween PlayerRankProgressBarView::AnimateFill(float to, int fromPercent, int toPercent, float duration) {
    if (percentText) {
        Engine::Tween::KillTweensOf(percentText.Get());
        Toolkit::AnimationsHelper::PlayTextCounter(*percentText, fromPercent, toPercent, duration, "%");
    }
    if (!fillImage) return {};
    Engine::Tween::KillTweensOf(fillImage.Get());
    return Toolkit::TweenFillAmount(*fillImage, std::clamp(to, 0.0f, 1.0f), duration).SetEase(Engine::Ease::Linear);
}

float PlayerRankProgressBarView::Fill() const { return fillImage ? fillImage->fillAmount() : 0.0f; }

}  // namespace Kestrum::Features::PlayerRank
