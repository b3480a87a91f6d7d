#pragma once
// How the in-process ad network behaves: how long each format takes to load, and switches that make
// loads or shows fail or hang, so tests and testers can walk the failure paths.
// Read from the built-in resource "Settings/AdNetwork"; environment variables, when set, win:
//   KESTRUM_ADS_LOAD_DELAY   seconds every format takes to load
//   KESTRUM_ADS_FAIL_LOAD, KESTRUM_ADS_HANG_LOAD, KESTRUM_ADS_FAIL_SHOW, KESTRUM_ADS_HANG_SHOW
//                            formats, comma-separated: "interstitial", "rewarded", "banner", "all"
//                            (an empty value or "none" switches the failure off for every format)
#include <array>
#include <string>

#include "services/advertising/network/AdFormat.h"

namespace Kestrum::Meta::Advertising::Network {

struct AdFormatSettings {
    /// Seconds from a load request to the loaded (or failed) callback.
    float loadDelaySeconds = 1.0f;
    /// Loads end with "failed to load".
    bool failLoad = false;
    /// Loads never end.
    bool hangLoad = false;
    /// Shows end with "failed to show" (full-screen formats).
    bool failShow = false;
    /// Shows never appear and never end (full-screen formats).
    bool hangShow = false;
};

struct AdNetworkSettings {
    /// The app's key at the mediation service (48 hexadecimal characters).
    std::string appKey;
    std::array<AdFormatSettings, 3> formats{};
    /// Seconds before an interstitial's close button appears.
    float interstitialCloseAfterSeconds = 3.0f;
    /// Seconds a rewarded video runs before its reward is earned.
    float rewardedLengthSeconds = 8.0f;
    /// Seconds before a rewarded video can be closed early (the reward is then lost).
    float rewardedSkipAfterSeconds = 2.0f;
    /// Seconds after a failed load before the network tries again by itself (automatic loading).
    float retryAfterSeconds = 10.0f;

    AdFormatSettings& operator[](AdFormat format) { return formats[static_cast<std::size_t>(format)]; }
    const AdFormatSettings& operator[](AdFormat format) const { return formats[static_cast<std::size_t>(format)]; }

    /// The shipped settings with the environment's overrides applied; defaults when the file is broken.
    static AdNetworkSettings Load();
    /// Applies the environment variables above to `settings`.
    static void ApplyEnvironment(AdNetworkSettings& settings);
};

}  // namespace Kestrum::Meta::Advertising::Network
