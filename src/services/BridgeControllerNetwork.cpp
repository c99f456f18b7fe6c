// The bridge's view of the network: whether the device has one, and the host names of the
// shared host list that the online check resolves.
#include "platform/NetworkReachability.h"
#include "services/BridgeController.h"
#include "services/HostList.h"

namespace kelvo {

bool BridgeController::HasInternet() {
    return DeviceHasNetwork();
}

std::string BridgeController::GetHostNameOrAddress(int index) {
    const auto& hosts = HostList::Get();
    if (hosts.empty() || index < 0) return {};
    return HostList::HostName(hosts[size_t(index) % hosts.size()]);
}

}  // namespace kelvo
