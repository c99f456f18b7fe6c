/*
 * Decides whether the game counts as online by resolving host names one by one, and calls a
 * callback when that answer changes. The delayed first check, a focus gain and the offline retry
 * all go through Check(), which starts RunCheck(); that hands its result to Settle(). An offline
 * result schedules Recheck(), which calls Check() again, while an online one ends the cycle. The
 * two routine ids are zero when nothing is pending, and Check() uses them to cancel the earlier
 * round before it starts another.
 */
#include "services/ConnectInternetManager.h"

#include <sys/utsname.h>

#include <memory>

#include "platform/DeviceClock.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/NameLookup.h"
#include "platform/Scene.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldReader.h"
#include "services/BridgeController.h"
#include "services/HostList.h"

namespace kelvo {

namespace {

// Each host of the list is tried twice before the check gives up.
constexpr int kLookups = 10;
// The loading screen is the first scene; focus changes over it do not check.
constexpr const char* kLoadingScene = "loading";

std::string SoftwareLevel() {
    utsname u{};
    if (uname(&u) != 0) return "unknown";
    return std::string(u.sysname) + " " + u.release;
}

}  // namespace

const char* WifiStatusName(WifiStatus status) {
    switch (status) {
        case WifiStatus::WIFI_STATE_DISABLING:
            return "WIFI_STATE_DISABLING";
        case WifiStatus::WIFI_STATE_DISABLED:
            return "WIFI_STATE_DISABLED";
        case WifiStatus::WIFI_STATE_ENABLING:
            return "WIFI_STATE_ENABLING";
        case WifiStatus::WIFI_STATE_ENABLED:
            return "WIFI_STATE_ENABLED";
        case WifiStatus::WIFI_STATE_UNKNOWN:
            break;
    }
    return "WIFI_STATE_UNKNOWN";
}

void ConnectInternetManager::Awake() {
    if (!ClaimSingleInstance(this)) return;
    SceneManager::DontDestroyOnLoad(node);
}

void ConnectInternetManager::Start() {
    if (instance != this) return;  // a second copy is on its way out
    StartCoroutine(FirstCheck());
}

void ConnectInternetManager::OnDestroy() {
    ReleaseSingleInstance(this);
}

Routine ConnectInternetManager::FirstCheck() {
    co_await WaitRealtime(firstCheckDelay);
    // A focus gain during the delay may have started a check already; a second one would cancel it
    // and begin again.
    if (!isFirst) Check();
}

void ConnectInternetManager::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus || instance != this) return;
    const Scene* scene = SceneManager::GetActiveScene();
    if (scene && scene->Name() == kLoadingScene) return;
    Check();
}

void ConnectInternetManager::Check() {
    // Raised at the start of a check, not at its result, so FirstCheck() also skips its turn while
    // a check is still running.
    isFirst = true;
    if (scheduled_) StopCoroutine(scheduled_);
    if (checking_) StopCoroutine(checking_);
    scheduled_ = checking_ = 0;
    Log::Info("API Level: ", SoftwareLevel());
    // Without a reader the state stays unknown, which Settle() lets pass, so the lookups alone
    // decide.
    WifiStatus wifi = WifiStatus::WIFI_STATE_UNKNOWN;
    if (readWifiState) wifi = readWifiState();
    checking_ = StartCoroutine(RunCheck(wifi));
}

Routine ConnectInternetManager::RunCheck(WifiStatus wifi) {
    // One start time serves all the lookups. With a 5 s limit, a first lookup that fails after 3 s
    // leaves 2 s for the rest.
    const double began = DeviceClock::RealTimeSeconds();
    bool online = false;
    if (HostList::Get().empty()) Log::Info("HAhahahahah: the host list is empty");
    for (int i = 0; i < kLookups && !online && !HostList::Get().empty(); ++i) {
        struct Answer {
            bool done = false;
            NameLookupResult result;
        };
        // Shared with the callback, so an answer that comes after this routine has ended or been
        // stopped still writes to live memory.
        auto answer = std::make_shared<Answer>();
        const std::string host = BridgeController::GetHostNameOrAddress(i);
        // The answer is kept only while this check waits for it; a late one changes nothing.
        LookupHost(host, [answer](const NameLookupResult& r) {
            answer->result = r;
            answer->done = true;
        });
        const double deadline = began + checkTimeout;
        // Named first: a lambda made inside the awaited expression does not outlive the wait.
        std::function<bool()> ready = [answer, deadline] {
            return answer->done || DeviceClock::RealTimeSeconds() >= deadline;
        };
        co_await WaitUntil(ready);
        if (answer->done && answer->result.ok) {
            online = true;
        } else if (answer->done) {
            Log::Info("HAhahahahah: ", host, ": ", answer->result.error);
        }
        // A failed lookup before the deadline moves on to the next index. A success that arrives
        // right at the deadline still counts, because online is tested first.
        if (!online && DeviceClock::RealTimeSeconds() >= deadline) {
            Log::Info("Time Out!");
            break;
        }
    }
    // Cleared before Settle(), so a callback sees IsChecking() as false and may call Check()
    // without stopping this routine.
    checking_ = 0;
    Settle(wifi, online);
}

void ConnectInternetManager::Settle(WifiStatus wifi, bool online) {
    Log::Info("wifiStatus: ", WifiStatusName(wifi), "   isConnecting: ", online ? "True" : "False");
    // Wi-Fi that is being switched off blocks; switched off, mobile data may still carry.
    if (wifi != WifiStatus::WIFI_STATE_DISABLING && online) {
        // The flag changes before the callback runs, so the callback reads the new state. A
        // repeated online result calls nothing.
        if (!isOnline) {
            isOnline = true;
            Log::Info("onConnectInternet.Invoke !");
            if (onConnectInternet) onConnectInternet();
        }
        return;
    }
    // The state starts as offline, so a failed first check calls no callback but still schedules
    // the retry below.
    if (isOnline) {
        isOnline = false;
        if (onDisconnectInternet) onDisconnectInternet();
    }
    if (scheduled_) StopCoroutine(scheduled_);
    scheduled_ = StartCoroutine(Recheck());
}

Routine ConnectInternetManager::Recheck() {
    co_await WaitRealtime(offlineRecheck);
    // Cleared before Check(), which would otherwise stop the very routine that is calling it.
    scheduled_ = 0;
    Check();
}

KELVO_REGISTER_COMPONENT(ConnectInternetManager, "ConnectInternetManager",
                         [](FieldReader& r, ConnectInternetManager& c) {
                             r.Field("firstCheckDelay", c.firstCheckDelay);
                             r.Field("checkTimeout", c.checkTimeout);
                             r.Field("offlineRecheck", c.offlineRecheck);
                         });

}  // namespace kelvo
