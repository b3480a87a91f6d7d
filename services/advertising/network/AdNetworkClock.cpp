/*
 * Passes the real time since startup to the network on each update while one is attached.
 */
#include "services/advertising/network/AdNetworkClock.h"

#include "engine/core/Time.h"
#include "services/advertising/network/AdNetwork.h"

namespace Kestrum::Meta::Advertising::Network {

void AdNetworkClock::Update() {
    if (network) network->Tick(Engine::Time::realtimeSinceStartup());
}

}  // namespace Kestrum::Meta::Advertising::Network
