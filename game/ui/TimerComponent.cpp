#include "game/ui/TimerComponent.h"

#include <cmath>
#include <cstdint>

#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace Kestrum::ApplicationState::GameState::UI {

std::string TimerComponent::FormatTime(float seconds) {
    const auto total = static_cast<std::int64_t>(std::floor(std::max(0.0f, seconds)));
    return Engine::Format("{0:00}:{1:00}", (total / 60) % 60, total % 60);
}

void TimerComponent::SetEndgameTimer() {
    if (textEndGameTimer) textEndGameTimer->SetText(FormatTime(sec));
}

void TimerComponent::Update() {
    if (!isActive) return;
    sec += Engine::Time::deltaTime();
    if (textTimer) textTimer->SetText(FormatTime(sec));
}

}  // namespace Kestrum::ApplicationState::GameState::UI
