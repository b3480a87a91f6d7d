#pragma once
// Seams towards the advertisement manager's rewarded videos and banner rules and towards the
// banner service, for the screens that offer a video or move the banner (the completion screen).
// Registered in ServicesProvider by the code that provides them; FindLink answers null while
// there is none, and the screens then go on without the offer's video or the banner switch.
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "services/config/AdvertisementConfig.h"

namespace Kestrum::Infrastructure::Links {

class IRewardedAdvertisementLink {
public:
    virtual ~IRewardedAdvertisementLink() = default;
    /// Shows a rewarded video; `onSuccess(aborted)` runs when it ends (the reward is due only when
    /// `aborted` is false), `onFailed` when none could be shown.
    virtual bool TryShowRewarded(std::function<void(bool aborted)> onSuccess, std::function<void()> onFailed,
                                 const std::string& placement) = 0;
    /// The integration is ready and banners are enabled.
    virtual bool CanShowBanner() = 0;
    /// The advertisement configuration in force, or null when none has been read.
    virtual const Config::AdvertisementConfig* AdvertisementConfig() = 0;
};

/// The banner positions of the ad SDK.
enum class BannerPosition : std::int32_t {
    TopCenter = 0,
    TopLeft = 1,
    TopRight = 2,
    BottomCenter = 3,
    BottomLeft = 4,
    BottomRight = 5,
    MiddleCenter = 6,
    MiddleLeft = 7,
    MiddleRight = 8,
    Undefined = 9,
};

class IBannerLink {
public:
    virtual ~IBannerLink() = default;
    virtual void SetBannerPosition(BannerPosition position) = 0;
    virtual void SetBannerSize(Config::BannerSize size) = 0;
    /// Width and height in density-independent pixels of a banner of that size.
    virtual glm::vec2 GetBannerSizeInPX(Config::BannerSize size) = 0;
};

/// The small banner's rules about open windows: each opened pop-up window pushes, each closed one
/// pops (the banner re-applies its rules each time).
class IOverlayBannerLink {
public:
    virtual ~IOverlayBannerLink() = default;
    virtual void PushOverlayHide() = 0;
    virtual void PopOverlayHide() = 0;
};

}  // namespace Kestrum::Infrastructure::Links
