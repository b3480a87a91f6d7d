#pragma once
// Configuration "advertisement" (also the remote value "AdsConfigs"): advertising pacing and banners.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "persistence/serialization/Json.h"

namespace Kestrum::Config {

/// Where an interstitial may show.
enum class AdsPlacementType : std::int32_t {
    StartBuilding = 0,
    StageCompleted = 1,
    ExitToLobbyInProgress = 2,
    ExitToLobbyOnComplete = 3,
};

/// The ad SDK's banner size kinds.
enum class BannerSize : std::int32_t {
    Banner = 1,
    AdaptiveBanner = 2,
    SmartBanner = 3,
    Leaderboard = 4,
    MediumRectangle = 5,
    AdaptiveFullWidth = 6,
    ThinBanner = 7,
};

std::string ToString(AdsPlacementType placement);
std::string ToString(BannerSize size);
/// A name (any case) or a number of a defined member; nullopt otherwise.
std::optional<AdsPlacementType> ParseAdsPlacementType(const Infrastructure::Serialization::Json& value);
std::optional<BannerSize> ParseBannerSize(const Infrastructure::Serialization::Json& value);

struct AdvertisementConfig {
    /// Descriptive name ("configName"); not read by the game.
    std::string ConfigName;
    /// Placements at which an interstitial may show; empty: none.
    std::vector<AdsPlacementType> InterstitialsPoints;
    /// Number of completed models to the interval (seconds) from that many on.
    std::map<std::int32_t, float> InterstitialsIntervalsOnCompletedModels;
    float InterstitialsDefaultInterval = 30.0f;
    /// Only a shown interstitial restarts the interval (false: a rewarded video does too).
    bool SaveLastShowTimeOnInterstitialsOnly = true;
    /// Play without an internet connection is blocked.
    bool DisallowPlayOffline = false;
    /// A completed model may be rebuilt after a rewarded video.
    bool RebuildByAd = false;
    /// The ad-break window shows before the interstitial after a completed stage.
    bool ShowAdBreakWindow = false;
    /// Ads are loaded only on request.
    bool ManualLoadAd = false;
    bool BannerEnabled = true;
    Config::BannerSize BannerSize = Config::BannerSize::ThinBanner;
    /// On the completion screen the banner moves to the top centre as a medium rectangle.
    bool EnableMRecBannerTopOnComplete = true;
    /// Seconds before the completion screen's lobby button shows; 0 or less shows it at once.
    float LobbyButtonDelay = 3.0f;
};

/// Missing members keep their defaults; a member of the wrong kind, an unknown placement or
/// banner size throws.
void from_json(const Infrastructure::Serialization::Json& j, AdvertisementConfig& config);
/// Placements and the banner size are written as names.
void to_json(Infrastructure::Serialization::Json& j, const AdvertisementConfig& config);
/// Why a downloaded "advertisement" may not replace the one in use (not this configuration, or
/// intervals outside 0 to a day, a lobby button delay outside -600 to 600 seconds); nothing when it may.
std::optional<std::string> CheckDownload(const Infrastructure::Serialization::Json& j,
                                         const AdvertisementConfig& config);

}  // namespace Kestrum::Config
