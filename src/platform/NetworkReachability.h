#pragma once
// Whether the device has a network at all: an interface that is up, is not the loopback, and
// has an address. It says nothing about reaching the internet; the online check does that.
#include <optional>

namespace kelvo {

/// True when some non-loopback interface is up with an IPv4 or IPv6 address.
bool DeviceHasNetwork();
/// Tests: a fixed answer in place of the device's; nullopt restores it.
void SetDeviceHasNetworkForTests(std::optional<bool> answer);

}  // namespace kelvo
