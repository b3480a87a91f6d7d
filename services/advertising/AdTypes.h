#pragma once
// The game's ad kinds and failure kinds.
#include <cstdint>
#include <string>

namespace Kestrum::Meta::Advertising {

enum class AdTypeKestrum : std::int32_t { None = 0, Interstitial = 1, RewardedVideo = 2, Banner = 3 };

/// Why a show failed: an error, or no ad loaded yet.
enum class AdFailTypeKestrum : std::int32_t { Error = 1, Loading = 2 };

/// "Interstitial", "RewardedVideo", ...
std::string ToString(AdTypeKestrum type);
std::string ToString(AdFailTypeKestrum type);

}  // namespace Kestrum::Meta::Advertising
