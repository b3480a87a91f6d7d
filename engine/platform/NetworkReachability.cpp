#include "engine/platform/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>

namespace Kestrum::Engine {

NetworkReachability Network::internetReachability() {
    if (_override) return *_override;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    bool up = false;
    for (ifaddrs* it = list; it && !up; it = it->ifa_next) {
        const unsigned flags = it->ifa_flags;
        up = it->ifa_addr && (flags & IFF_UP) && (flags & IFF_RUNNING) && !(flags & IFF_LOOPBACK);
    }
    freeifaddrs(list);
    // A phone's carrier data and its wireless network both count as some network here.
    return up ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}

}  // namespace Kestrum::Engine
