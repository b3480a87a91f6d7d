/*
 * Works out the time left from the end date and the current time at each refresh, rather than
 * counting down a number, so slow frames add no drift. SetEndDate refreshes at once and starts the
 * one-second checks; the refresh that finds no whole second left stops them.
 */
#include "application/toolkit/TimeLeftComponent.h"

#include <chrono>

#include "application/links/Links.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/ui/Text.h"

namespace Kestrum::Toolkit {

using Infrastructure::Time::UtcDateTime;

UtcDateTime TimeLeftComponent::CurrentTimeUtc() {
    if (auto* time = Infrastructure::Links::FindLink<Infrastructure::Time::ITimeService>())
        return time->CurrentTimeUtc();
    // The system clock may tick more finely than the microseconds used here.
    return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
}

std::string TimeLeftComponent::FormatTimeLeft(long long seconds) {
    if (seconds < 0) seconds = 0;
    // 93784 seconds give 26:03:04.
    return Engine::Format("{0:00}:{1:00}:{2:00}", seconds / 3600, (seconds / 60) % 60, seconds % 60);
}

void TimeLeftComponent::SetEndDate(UtcDateTime endDate) {
    _endDate = endDate;
    _isStopped = false;
    _nextTimeCheck = 0.0;
    Refresh();
}

void TimeLeftComponent::Update() {
    if (_isStopped || Engine::Time::unscaledTime() < _nextTimeCheck) return;
    Refresh();
}

void TimeLeftComponent::Refresh() {
    // Unscaled time keeps the label running while the game's time is slowed or paused.
    _nextTimeCheck = Engine::Time::unscaledTime() + 1.0;
    // The cast drops the fraction, so 0.9 s left already counts as 0 and stops the countdown
    // without a new text.
    const auto left = std::chrono::duration_cast<std::chrono::seconds>(_endDate - CurrentTimeUtc()).count();
    if (left <= 0) {
        _isStopped = true;
        return;
    }
    if (label) label->SetText(FormatTimeLeft(left));
}

}  // namespace Kestrum::Toolkit
