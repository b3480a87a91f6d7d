#pragma once
// Windows tell the small banner when they open and close, through the seam the window layer declares.
#include "application/links/AdvertisingLinks.h"
#include "services/advertising/banners/SmallBannerService.h"

namespace Kestrum::Meta::Advertising::Banners {

class OverlayBannerLink final : public Infrastructure::Links::IOverlayBannerLink {
public:
    void PushOverlayHide() override { SmallBannerService::PushOverlayHide(); }
    void PopOverlayHide() override { SmallBannerService::PopOverlayHide(); }
};

}  // namespace Kestrum::Meta::Advertising::Banners
