/*
 * Judges the network by one GET request. SetProbe stores the address and limits, StartCheck sends
 * the request, and Check::Result turns the finished request into an answer and stores it in the
 * shared `_current`. That store happens when Result is read, not when the request completes.
 */
#include "engine/net/NetworkReachability.h"

namespace Kestrum::Engine {

std::string ToString(NetworkReachability reachability) {
    switch (reachability) {
        case NetworkReachability::NotReachable: return "NotReachable";
        case NetworkReachability::ReachableViaCarrierDataNetwork: return "ReachableViaCarrierDataNetwork";
        case NetworkReachability::ReachableViaLocalAreaNetwork: return "ReachableViaLocalAreaNetwork";
    }
    return "NotReachable";
}

void Reachability::SetProbe(std::string address, WebRequestSettings settings) {
    _address = std::move(address);
    _settings = settings;
    _settings.maxRedirects = 0;  // any answer counts; following it elsewhere tells nothing more
    if (_address.empty()) _current = NetworkReachability::ReachableViaLocalAreaNetwork;
}

Reachability::Check Reachability::StartCheck() {
    Check check;
    // Without an address the check holds no request, so it counts as completed at once and reads
    // as connected.
    if (_address.empty()) return check;
    auto request = WebRequest::Get(_address);
    request.SetSettings(_settings);
    request.Send();
    check._request = request;
    return check;
}

NetworkReachability Reachability::Check::Result() const {
    if (!_request) return NetworkReachability::ReachableViaLocalAreaNetwork;
    if (!_request->IsCompleted()) return _current;
    // A 404 or 500 still proves that the address answered; only a code of 0 counts as not
    // reachable.
    _current = _request->responseCode() > 0 ? NetworkReachability::ReachableViaLocalAreaNetwork
                                            : NetworkReachability::NotReachable;
    return _current;
}

}  // namespace Kestrum::Engine
