#pragma once
// How the small banner behaves in one scene.
#include <string>

#include "services/advertising/network/BannerPosition.h"

namespace Kestrum::Meta::Advertising::Banners {

struct BannerSceneRule {
    /// The engine's scene name, compared ignoring case.
    std::string SceneName;
    bool Visible = true;
    /// Use Position instead of the position the game asked for.
    bool OverridePosition = false;
    Network::BannerPosition Position = Network::BannerPosition::BottomCenter;
};

}  // namespace Kestrum::Meta::Advertising::Banners
