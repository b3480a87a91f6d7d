#pragma once
// Whether the device can reach the network, as the platform tells. A phone asks its connectivity
// service; a desktop has no such service, so there reachability means that a configured address
// answers (any HTTP answer counts; no answer within the time-out does not). Without an address the
// desktop counts as connected to its local network. A check runs on the web client's worker and
// completes on the main thread; `Current` answers the last result at once.
#include <optional>
#include <string>

#include "engine/net/WebRequest.h"
#include "engine/platform/NetworkReachability.h"

namespace Kestrum::Engine {

std::string ToString(NetworkReachability reachability);

class Reachability {
public:
    /// Desktop: the address to ask and the limits of one check; an empty address means connected.
    static void SetProbe(std::string address, WebRequestSettings settings);
    static const std::string& probeAddress() { return _address; }

    /// The last known reachability (before the first check: connected).
    static NetworkReachability Current() { return _current; }

    /// One check; awaitable in routines (`co_await check;`).
    class Check {
    public:
        bool IsCompleted() const { return !_request || _request->IsCompleted(); }
        /// The answer once completed (it also becomes `Current`); connected while it is still running.
        NetworkReachability Result() const;

    private:
        friend class Reachability;
        std::optional<WebRequest> _request;
    };
    /// Starts a check.
    static Check StartCheck();

private:
    static inline std::string _address;
    static inline WebRequestSettings _settings{};
    static inline NetworkReachability _current = NetworkReachability::ReachableViaLocalAreaNetwork;
};

}  // namespace Kestrum::Engine
