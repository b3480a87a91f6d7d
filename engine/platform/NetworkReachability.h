#pragma once
// Whether the device has some network: a connected interface other than loopback. It says
// nothing about whether a server answers; callers that need that make a request.
#include <optional>

namespace Kestrum::Engine {

enum class NetworkReachability {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2
};

class Network {
public:
    /// What the device reports now (the test override, when set, instead).
    static NetworkReachability internetReachability();
    /// Makes internetReachability answer `value` (nullopt: the device again); for tests and testers.
    static void SetReachabilityOverride(std::optional<NetworkReachability> value) { _override = value; }

private:
    static inline std::optional<NetworkReachability> _override;
};

}  // namespace Kestrum::Engine
