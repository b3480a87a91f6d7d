/*
 * Merges an event's text, number and flag pairs into one parameter map and hands it to the linked
 * analytics service; with no service linked the event is dropped without an error.
 */
#include "game/controller/GameAnalytics.h"

#include "application/links/Links.h"
#include "services/analytics/IAnalyticService.h"

namespace Kestrum::ApplicationState::GameState::Controller {

void SendGameEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& text,
                   const std::vector<std::pair<std::string, std::int64_t>>& numbers,
                   const std::vector<std::pair<std::string, bool>>& flags) {
    auto* analytics = Infrastructure::Links::FindLink<Meta::Analytics::IAnalyticService>();
    if (!analytics) return;
    Meta::Analytics::AnalyticParameters parameters;
    // All three lists write to one map, so a key used twice keeps the later value.
    for (const auto& [key, value] : text) parameters[key] = value;
    for (const auto& [key, value] : numbers) parameters[key] = value;
    for (const auto& [key, value] : flags) parameters[key] = value;
    analytics->SendCustomData(name, parameters);
}

}  // namespace Kestrum::ApplicationState::GameState::Controller
