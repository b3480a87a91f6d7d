#pragma once
// The building game's analytics events: one event with its text, number and flag parameters,
// sent to the analytics service when there is one.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Kestrum::ApplicationState::GameState::Controller {

void SendGameEvent(const std::string& name, const std::vector<std::pair<std::string, std::string>>& text,
                   const std::vector<std::pair<std::string, std::int64_t>>& numbers,
                   const std::vector<std::pair<std::string, bool>>& flags = {});

}  // namespace Kestrum::ApplicationState::GameState::Controller
