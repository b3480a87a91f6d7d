#pragma once
// The seam from the window layer to the small banner, which lives in the platform services above
// it: each opened pop-up window pushes, each closed one pops (the banner re-applies its rules each
// time). Registered in ServicesProvider by the start sequence; FindLink answers null while there is none.
#include "application/links/Links.h"

namespace Kestrum::Infrastructure::Links {

/// The small banner's rules about open windows: each opened pop-up window pushes, each closed one
/// pops (the banner re-applies its rules each time).
class IOverlayBannerLink {
public:
    virtual ~IOverlayBannerLink() = default;
    virtual void PushOverlayHide() = 0;
    virtual void PopOverlayHide() = 0;
};

}  // namespace Kestrum::Infrastructure::Links
