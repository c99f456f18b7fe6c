#pragma once
// ConnectInternetManager: the game's live "online" state for the services that need the
// network. One object for the whole run (it survives scene loads; a second copy removes itself).
// A check resolves the host list's names off the frame loop and settles within 5 s; while offline
// it checks again every 15 s, once online only when the game regains focus.
#include <functional>

#include "platform/Component.h"

namespace kelvo {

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

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    /// Runs a check now, replacing any scheduled one.
    void Check();
};

}  // namespace kelvo
