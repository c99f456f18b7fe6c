#pragma once
// ConnectInternetManager: the game's live "online" state for the services that need the
// network. One object for the whole run (it survives scene loads; a second copy removes itself).
// A check resolves the host list's names on a worker, one after another, and settles within
// 5 s whatever the resolver does; a later answer is dropped. While offline it checks again every
// 15 s, once online only when the game regains focus.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/Component.h"

namespace kelvo {

/// The device's Wi-Fi service states.
enum class WifiStatus {
    WIFI_STATE_DISABLING = 0,
    WIFI_STATE_DISABLED = 1,
    WIFI_STATE_ENABLING = 2,
    WIFI_STATE_ENABLED = 3,
    WIFI_STATE_UNKNOWN = 4,
};
const char* WifiStatusName(WifiStatus status);

class ConnectInternetManager : public Component {
public:
    using Callback = std::function<void()>;

    /// The single instance; the loading screen waits for it to exist.
    static inline ConnectInternetManager* instance = nullptr;

    /// The last check found a host that resolves.
    bool isOnline = false;
    /// A check has run (or is running).
    bool isFirst = false;
    /// Called once each time the state turns online, and once each time it turns offline.
    Callback onConnectInternet;
    Callback onDisconnectInternet;
    /// The device's Wi-Fi state; a desktop cannot tell (tests script it).
    std::function<WifiStatus()> readWifiState;

    /// Real seconds after creation before the first check, unless one ran already.
    float firstCheckDelay = 0.18f;
    /// Longest a check may take, from its start, in real seconds.
    float checkTimeout = 5;
    /// Real seconds between checks while offline.
    float offlineRecheck = 15;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// Runs a check now, replacing a running or scheduled one.
    void Check();
    /// A check is under way.
    bool IsChecking() const { return checking_ != 0; }
    /// The focus notification: a gain runs a check (not over the loading screen).
    void OnApplicationFocus(bool hasFocus) override;

private:
    Routine FirstCheck();
    Routine RunCheck(WifiStatus wifi);
    Routine Recheck();
    void Settle(WifiStatus wifi, bool online);

    RoutineId checking_ = 0;
    RoutineId scheduled_ = 0;
};

}  // namespace kelvo
