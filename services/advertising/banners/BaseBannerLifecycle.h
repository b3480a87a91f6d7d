/*
 * Splits banner rules into overridable answers and fixed, non-virtual questions that forward to
 * them. A derived class must decide visibility and position per scene, while the screen-fade
 * answers have defaults.
 */
#pragma once
// The per-scene rules of a banner, asked by the banner service whenever it applies its rules.
#include <string>

#include "engine/scene/Component.h"
#include "services/advertising/network/BannerPosition.h"

namespace Kestrum::Meta::Advertising::Banners {

class BaseBannerLifecycle : public Engine::Component {
public:
    virtual bool IsVisibleOnScene(const std::string& sceneName) const = 0;
    virtual Network::BannerPosition GetPositionOnScene(const std::string& sceneName) const = 0;
    // Unless overridden, the banner is hidden during a fade, and this position matters only to a
    // class that also makes it visible then.
    virtual Network::BannerPosition GetPositionOnScreenFade() const { return Network::BannerPosition::TopCenter; }
    virtual bool IsVisibleOnScreenFade() const { return false; }

    bool ShouldShowOnScene(const std::string& sceneName) const { return IsVisibleOnScene(sceneName); }
    Network::BannerPosition ResolvePositionOnScene(const std::string& sceneName) const {
        return GetPositionOnScene(sceneName);
    }
    bool ShouldShowOnScreenFade() const { return IsVisibleOnScreenFade(); }
    Network::BannerPosition ResolvePositionOnScreenFade() const { return GetPositionOnScreenFade(); }
};

}  // namespace Kestrum::Meta::Advertising::Banners
