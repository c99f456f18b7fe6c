#include "services/ConnectInternetManager.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/content/ComponentRegistry.h"

namespace kelvo {

void ConnectInternetManager::Awake() {
    if (!ClaimSingleInstance(this)) return;
    SceneManager::DontDestroyOnLoad(node);
}

void ConnectInternetManager::Start() {}

void ConnectInternetManager::OnDestroy() {
    ReleaseSingleInstance(this);
}

void ConnectInternetManager::Check() {
    isFirst = true;
    // The host lookups come with the network layer; until then the game plays offline.
    Log::Info("wifiStatus: WIFI_STATE_UNKNOWN   isConnecting: False");
}

KELVO_REGISTER_COMPONENT(ConnectInternetManager, "ConnectInternetManager",
                         [](FieldReader&, ConnectInternetManager&) {});

}  // namespace kelvo
