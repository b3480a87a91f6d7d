/*
 * Counts a label towards a new number over several frames. Animate records the start and target
 * and arms the count, Update advances it by frame time, and both put text and colour on the label
 * through Write.
 */
#include "application/itemviews/AnimateAmountChange.h"

#include <cmath>
#include <string>

#include "application/links/Links.h"
#include "application/sound/SoundPlayerService.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace Kestrum::Infrastructure::ItemViews {

void AnimateAmountChange::Animate(int value, Engine::Text& label) {
    _label = &label;
    const int previous = _target;
    _target = value;
    // The first value has nothing to count from, since the initial target of 0 was never shown, so
    // it is written directly.
    if (!_hasValue) {
        _hasValue = true;
        _animating = false;
        Write(value, _defColor);
        return;
    }
    if (previous == 0 && value == 0) {
        Write(0, _defColor);
        return;
    }
    if (previous == value) return;
    _previous = previous;
    _elapsed = 0.0f;
    _animating = true;
}

void AnimateAmountChange::Write(int value, const glm::vec4& color) {
    if (!_label) return;
    _label->SetText(std::to_string(value));
    _label->SetColor(color);
}

void AnimateAmountChange::Update() {
    if (!_animating) return;
    _elapsed += Engine::Time::deltaTime();
    // The duration test also keeps a zero or negative duration from reaching the division below.
    if (_elapsed >= _animationDuration || _animationDuration <= 0.0f) {
        Write(_target, _defColor);
        _animating = false;
        _elapsed = 0.0f;
        return;
    }
    const float t = _elapsed / _animationDuration;
    if (_target > _previous) {
        // Rounding up makes the first step visible early: from 10 to 15 at t = 0.25, ceil(1.25) =
        // 2 gives 12. Falling from 15 to 10 gives 13.
        Write(_previous + static_cast<int>(std::ceil(static_cast<float>(_target - _previous) * t)), _increaseColor);
        if (auto* sound = Links::FindLink<Sound::SoundPlayerService>()) sound->Play(Sound::SoundType::GetCoins);
    } else {
        Write(_previous - static_cast<int>(std::ceil(static_cast<float>(_previous - _target) * t)), _decreaseColor);
    }
}

}  // namespace Kestrum::Infrastructure::ItemViews
