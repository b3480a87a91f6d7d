#pragma once
// The seam from the windows towards the banner service (a platform service, a layer above).
// Registered in ServicesProvider by the code that provides it; FindLink answers null while there
// is none, and windows then open and close without touching the banner.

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
