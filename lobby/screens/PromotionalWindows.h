#pragma once
// The one promotional window a lobby start may open on its own: the rate prompt for a player who
// has built a few models in a long enough session, else the newcomers' daily marathon while it
// has a reward waiting, each no more often than its interval.
#include <cstdint>
#include <functional>

namespace Kestrum::Infrastructure::Storage {
class IDataStorageService;
}
namespace Kestrum::Meta::Marathon {
class IDailyMarathonAvailability;
}

namespace Kestrum::ApplicationState::LobbyState::Screens {

enum class PromotionalWindow { None, RateGame, NewbeeMarathon };

class PromotionalWindows {
public:
    static constexpr const char* RateLastShowKey = "rate_window_last_show";
    static constexpr const char* AlreadyRatedKey = "already_rate_game";
    static constexpr const char* MarathonLastShowKey = "marathon_newbee_last_show";
    static constexpr std::int64_t RateInterval = 86400;
    static constexpr std::int64_t MarathonInterval = 10800;
    static constexpr std::int32_t RateMinCompletedModels = 3;
    static constexpr float RateMinSessionSeconds = 60.0f;
    static constexpr std::int32_t MarathonMinCompletedModels = 4;
    static constexpr std::int32_t NewbeeMarathonId = 1;

    struct Situation {
        /// Whole seconds since 1970.
        std::int64_t now = 0;
        std::int32_t completedModels = 0;
        float sessionSeconds = 0.0f;
        /// Null: there is no marathon to offer.
        const Meta::Marathon::IDailyMarathonAvailability* marathon = nullptr;
    };

    /// Picks the window that is due (first match wins), asks `open` to open it and, when it
    /// opened, stores `now` under that window's key. Answers the window opened, or None.
    static PromotionalWindow TryShow(Infrastructure::Storage::IDataStorageService& storage, const Situation& situation,
                                     const std::function<bool(PromotionalWindow)>& open);

private:
    /// When a window last shown at `lastShow` may show again; 0 when it never showed.
    static std::int64_t DueAt(std::int64_t lastShow, std::int64_t interval) {
        return lastShow > 0 ? lastShow + interval : 0;
    }
};

}  // namespace Kestrum::ApplicationState::LobbyState::Screens
