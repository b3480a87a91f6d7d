#pragma once
// The pop-up windows the window service opens by type. Values are fixed: they are written in
// configuration and analytics.
#include <cstdint>

namespace Kestrum::Infrastructure::Windows {

enum class WindowType : std::uint8_t {
    NewbeeMarathon = 1,
    RateGame = 2,
    NoInternet = 3,
    ShowAdsError = 5,
    Settings = 8,
    AdsLoading = 9,
    ChristmasEventInfo = 10,
    ChristmasEventReward = 11,
};

const char* ToString(WindowType type);

}  // namespace Kestrum::Infrastructure::Windows
