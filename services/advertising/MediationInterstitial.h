#pragma once
// The interstitial format: done as soon as it is on screen; its later close changes nothing.
#include "services/advertising/MediationAdBlock.h"

namespace Kestrum::Meta::Advertising {

class MediationInterstitial final : public MediationAdBlock {
public:
    explicit MediationInterstitial(Network::AdNetwork& manager);
};

}  // namespace Kestrum::Meta::Advertising
