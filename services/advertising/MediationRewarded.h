#pragma once
// The rewarded video format: watched to the end when the SDK reports the reward earned; a close
// before that reports the video aborted.
#include "services/advertising/MediationAdBlock.h"

namespace Kestrum::Meta::Advertising {

class MediationRewarded final : public MediationAdBlock {
public:
    explicit MediationRewarded(Network::AdNetwork& manager);
};

}  // namespace Kestrum::Meta::Advertising
