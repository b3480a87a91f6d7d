#pragma once
// The ad formats of the in-process ad network.
#include <string>

namespace Kestrum::Meta::Advertising::Network {

enum class AdFormat { Interstitial, Rewarded, Banner };

/// "interstitial", "rewarded", "banner".
std::string ToString(AdFormat format);

}  // namespace Kestrum::Meta::Advertising::Network
