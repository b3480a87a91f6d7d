#pragma once
// The small banner: one banner view of the ad SDK, shown or hidden by a set of rules applied on
// every change of their inputs: the advertising configuration's switch, a manual hide during
// full-screen ads, a hide during scene transitions, and the per-scene rules of the banner
// lifecycle (visible or not, and where). Calls before the SDK is initialised only store values.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "services/advertising/AdTypes.h"
#include "services/advertising/network/BannerPosition.h"
#include "services/config/AdvertisementConfig.h"

namespace Kestrum::Meta::Advertising {
namespace Network {
class AdNetwork;
class BannerView;
}  // namespace Network
}  // namespace Kestrum::Meta::Advertising

namespace Kestrum::Meta::Advertising::Banners {

class SmallBannerService {
public:
    using BannerPosition = Network::BannerPosition;

    static void Initialize(Network::AdNetwork* manager);
    /// Forgets `manager` and its view (the SDK is going away).
    static void Shutdown(Network::AdNetwork* manager);
    static void RecreateBannerView();
    static void ApplyCurrentRules();

    static void ShowSmallBanner();
    static void ShowSmallBanner(BannerPosition position);
    static void HideSmallBanner();
    static void RefreshSmallBannerForCurrentScene();
    /// Applies at once only while the banner is visible.
    static void SetBannerPosition(BannerPosition position);
    static void SetBannerSize(Config::BannerSize size);
    static void ApplySizeOnInit(Config::BannerSize size);
    static void SetGlobalEnabled(bool enabled);

    static void OnSceneTransitionStart();
    static void OnSceneTransitionEnd(const std::string& sceneName);
    static void OnSceneChanged(const std::string& sceneName);
    /// Windows opening and closing: the rules are applied again (an open window does not hide the banner).
    static void PushOverlayHide();
    static void PopOverlayHide();

    static bool GetBannerVisible() { return State().bannerVisible; }
    static Config::BannerSize GetAdSize() { return State().bannerSize; }
    /// The position last applied.
    static BannerPosition GetAdPos() { return State().currentPosition; }
    static glm::vec2 GetBannerSizeInPX() { return GetBannerSizeInPX(State().bannerSize); }
    /// Width and height in density-independent pixels, as the game lays them out.
    static glm::vec2 GetBannerSizeInPX(Config::BannerSize size);
    static bool IsAdReady(AdTypeKestrum type);

    /// The view on screen, or null (for screenshots and tests).
    static Network::BannerView* View() { return State().bannerView.get(); }
    static Engine::Event<>& OnBannerShown() { return State().shown; }
    static Engine::Event<>& OnBannerHidden() { return State().hidden; }

    /// Back to the start values, without a view or manager (between tests and runs of an engine).
    static void Reset();

private:
    struct Data {
        Config::BannerSize bannerSize = Config::BannerSize::ThinBanner;
        Network::AdNetwork* manager = nullptr;
        std::unique_ptr<Network::BannerView> bannerView;
        BannerPosition desiredPosition = BannerPosition::BottomCenter;
        BannerPosition currentPosition = BannerPosition::BottomCenter;
        std::string currentSceneName;
        bool bannerVisible = false;
        bool manualHidden = false;
        bool globalEnabled = true;
        bool inSceneTransition = false;
        Engine::RoutineHandle waitRoutine;
        Engine::Event<> shown, hidden;
    };
    static Data& State();
    static void SetVisible(bool visible);
    static void StopWaitRoutine();
    static std::string ActiveSceneName();
    static Engine::Routine WaitForLoad();
};

}  // namespace Kestrum::Meta::Advertising::Banners
