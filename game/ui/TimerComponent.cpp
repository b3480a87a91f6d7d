/*
 * Adds up frame time while active and rewrites the running label when the whole second changes,
 * with negative times shown as zero.
 */
#include "game/ui/TimerComponent.h"

#include <cmath>
#include <cstdint>

#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace Kestrum::ApplicationState::GameState::UI {

namespace {

std::int64_t WholeSeconds(float seconds) { return static_cast<std::int64_t>(std::floor(std::max(0.0f, seconds))); }

}  // namespace

std::string TimerComponent::FormatTime(float seconds) {
    const std::int64_t total = WholeSeconds(seconds);
    // Hours drop out: 3725 s is 62 minutes and 5 seconds, and 62 % 60 leaves 2, so the text is
    // "02:05".
    return Engine::Format("{0:00}:{1:00}", (total / 60) % 60, total % 60);
}

void TimerComponent::SetEndgameTimer() {
    if (textEndGameTimer) textEndGameTimer->SetText(FormatTime(sec));
}

void TimerComponent::Update() {
    if (!isActive) return;
    sec += Engine::Time::deltaTime();
    Engine::Text* label = textTimer.Get();
    if (!label) return;
    const std::int64_t second = WholeSeconds(sec);
    if (second == shownSecond && label == shownIn) return;
    label->SetText(FormatTime(sec));
    shownSecond = second;
    shownIn = label;
}

}  // namespace Kestrum::ApplicationState::GameState::UI
