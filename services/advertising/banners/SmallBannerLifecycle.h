#pragma once
// The small banner's per-scene rules, and its eye on the engine's scene changes: a scene that
// unloads starts a transition (the banner hides), a scene that becomes active is the banner's new
// scene. One instance, kept across scene loads.
#include <string>
#include <vector>

#include "services/advertising/banners/BannerSceneRule.h"
#include "services/advertising/banners/BaseBannerLifecycle.h"

namespace Kestrum::Meta::Advertising::Banners {

class SmallBannerLifecycle final : public BaseBannerLifecycle {
public:
    /// The rules; empty by default (the banner shows in every scene).
    std::vector<BannerSceneRule> _sceneRules;
    bool _showDuringFadeScreens = false;
    Network::BannerPosition _fadePosition = Network::BannerPosition::BottomCenter;

    static SmallBannerLifecycle* Instance() { return _instance; }
    /// The instance: the one set, one found in the loaded scenes, or a new hidden object.
    static SmallBannerLifecycle& EnsureInstance();

    /// Replaces the rules with a copy and applies them to the current scene.
    void SetSceneRules(const std::vector<BannerSceneRule>& rules);
    /// The first rule with that (non-empty) scene name, ignoring case.
    bool TryGetSceneRule(const std::string& sceneName, BannerSceneRule& rule) const;

    bool IsVisibleOnScene(const std::string& sceneName) const override;
    Network::BannerPosition GetPositionOnScene(const std::string& sceneName) const override;
    Network::BannerPosition GetPositionOnScreenFade() const override { return _fadePosition; }
    bool IsVisibleOnScreenFade() const override { return _showDuringFadeScreens; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    static inline SmallBannerLifecycle* _instance = nullptr;
    bool _listening = false;
};

}  // namespace Kestrum::Meta::Advertising::Banners
