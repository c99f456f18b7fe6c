/*
 * Answers whether the device has a network by walking its interfaces until one qualifies, unless
 * tests have set a fixed answer in an atomic.
 */
#include "platform/NetworkReachability.h"

#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <atomic>

namespace kelvo {

namespace {
std::atomic<int> forced{-1};  // -1: ask the device
}

bool DeviceHasNetwork() {
    if (const int f = forced.load(); f >= 0) return f == 1;
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    for (ifaddrs* i = list; i && !found; i = i->ifa_next) {
        // An interface can be up without a working link, so IFF_RUNNING is asked for as well;
        // entries without an address have a null ifa_addr.
        if (!i->ifa_addr || (i->ifa_flags & IFF_LOOPBACK) || !(i->ifa_flags & IFF_UP) ||
            !(i->ifa_flags & IFF_RUNNING))
            continue;
        const int family = i->ifa_addr->sa_family;
        found = family == AF_INET || family == AF_INET6;
    }
    freeifaddrs(list);
    return found;
}

void SetDeviceHasNetworkForTests(std::optional<bool> answer) {
    forced = answer ? int(*answer) : -1;
}

}  // namespace kelvo
