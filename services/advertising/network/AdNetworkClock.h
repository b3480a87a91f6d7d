#pragma once
// Drives the ad network's clock once a frame, from the object the network keeps across scenes.
#include "engine/scene/Component.h"

namespace Kestrum::Meta::Advertising::Network {

class AdNetwork;

class AdNetworkClock final : public Engine::Component {
public:
    /// Cleared by the network when it goes.
    AdNetwork* network = nullptr;

    void Update() override;
};

}  // namespace Kestrum::Meta::Advertising::Network
