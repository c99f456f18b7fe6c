#include "game/LoadingManager.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "game/FirstRunDefaults.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldReader.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/BridgeController.h"
#include "services/ConnectInternetManager.h"
#include "services/RemoteConfig.h"
#include "services/ServiceTexts.h"
#include "services/UsageStatistics.h"

namespace kelvo {

ScreenSize LoadingManager::CappedResolution(ScreenSize screen) {
    if (screen.width <= 1280 || screen.height <= 0) return screen;
    const double width = 720.0 * screen.width / screen.height;
    return {int(std::nearbyint(width)), 720};  // the default rounding mode: halves to even
}

std::string LoadingManager::PercentText(float progress) {
    return std::to_string(std::lround(double(progress) * 100.0)) + "%";
}

void LoadingManager::Awake() {
    // 1. One loading screen.
    if (!ClaimSingleInstance(this)) return;
    // 2. A phone draws at most 720 lines; the desktop keeps its window and monitor as they are.
    const ScreenSize screen{Input::screenWidth, Input::screenHeight};
    const ScreenSize capped = CappedResolution(screen);
    if (kCapsDrawingSize && !(capped == screen))
        Log::Info("drawing size ", capped.width, "x", capped.height);
    // 3, 4. The survival start and a fresh install's progress, before the game scene exists.
    WriteFirstRunDefaults(true);
}

void LoadingManager::OnDestroy() {
    ReleaseSingleInstance(this);
}

void LoadingManager::Start() {
    if (instance != this) return;
    // The screen stays awake (the window keeps the screen saver off while the game runs) and
    // the window draws at most 60 frames a second; the bar starts empty.
    Engine::Get().targetFrameRate = 60;
    Show(0);
    if (Text* t = txtLoading.Get()) t->text = ServiceText("loading");
    Node* checker = Node::Create("Connect Internet Manager");
    checker->AddComponent<ConnectInternetManager>();

    if (IsConsentAnswered()) {
        LoadScene();
        return;
    }
    if (Text* t = consentTitleTxt.Get()) t->text = ServiceText("consentTitle");
    if (Text* t = consentBodyTxt.Get()) t->text = ServiceText("consentBody");
    if (Text* t = consentYesTxt.Get()) t->text = ServiceText("consentYes");
    if (Text* t = consentNoTxt.Get()) t->text = ServiceText("consentNo");
    if (Button* b = consentYesBtn.Get()) b->onClick.AddListener([this] { PressedYesBtnConsentPanel(); });
    if (Button* b = consentNoBtn.Get()) b->onClick.AddListener([this] { PressedNoBtnConsentPanel(); });
    if (Node* panel = consentPanel.Get())
        panel->SetActive(true);
    else
        LoadScene();  // no way to ask: the question stays open, nothing is written meanwhile
}

void LoadingManager::PressedYesBtnConsentPanel() {
    AnswerConsent(true);
}

void LoadingManager::PressedNoBtnConsentPanel() {
    AnswerConsent(false);
}

void LoadingManager::AnswerConsent(bool yes) {
    if (loading_) return;
    kelvo::AnswerConsent(yes);
    if (Node* panel = consentPanel.Get()) panel->SetActive(false);
    LoadScene();
}

void LoadingManager::LoadScene() {
    if (loading_) return;
    loading_ = true;
    StartCoroutine(LoadAsynchronously(sceneToLoad));
}

void LoadingManager::Show(float progress) {
    shown = progress;
    if (Image* bar = imgProgress.Get()) bar->fillAmount = progress;
    if (Text* label = txtPercent.Get()) label->text = PercentText(progress);
}

Routine LoadingManager::LoadAsynchronously(int scene) {
    Log::Info("Load Scene ", scene);
    asyncOperation = SceneManager::LoadSceneAsync(scene);
    asyncOperation->allowSceneActivation = false;
    // The load is read through the field each time (a test may stand in a slower one).
    auto progress = [this] { return asyncOperation ? asyncOperation->progress : 0.9f; };
    p0 = Random::Range(0.08f, 0.58f);
    for (int i = 0; i <= 100; ++i) {
        Show(std::min(float(i) * 0.01f, 1.0f) * p0);
        co_await Wait(0.01f);
    }
    while (progress() < 0.9f) {
        Show(progress());
        co_await NextFrame();
    }
    Show(0.99f);

    // Each wait ends when its service is there, or after its time with an error line: a
    // service that never answers must not keep the player at 99%.
    struct Awaited {
        const char* what;
        std::function<bool()> ready;
    };
    const Awaited waits[] = {
        {"the connectivity state", [] { return ConnectInternetManager::instance != nullptr; }},
        {"the remote settings", [] { return RemoteConfig::instance != nullptr; }},
        {"the services check",
         [] {
             return BridgeController::Get().isCheckServices ||
                    (RemoteConfig::instance && RemoteConfig::instance->isCheckFinished);
         }},
    };
    for (const Awaited& w : waits) {
        if (w.ready()) continue;
        const double deadline = Time::realtimeSinceStartup + double(serviceWaitSeconds);
        auto ready = w.ready;
        co_await WaitUntil([ready, deadline] { return ready() || Time::realtimeSinceStartup >= deadline; });
        if (!ready())
            Log::Error("loading: no answer from ", w.what, " within ", serviceWaitSeconds,
                       " s; the game goes on without it");
    }
    const bool online = ConnectInternetManager::instance && ConnectInternetManager::instance->isOnline;
    Log::Info("isOnline: ", online ? "True" : "False");
    for (int k = 0; k <= 9; ++k) {
        Show(0.99f + std::min(float(k) * 0.01f, 1.0f) * 0.00999999f);
        co_await Wait(0.01f);
    }
    Log::Info("Active!");
    if (asyncOperation) asyncOperation->allowSceneActivation = true;
}

KELVO_REGISTER_COMPONENT(LoadingManager, "LoadingManager", [](FieldReader& r, LoadingManager& c) {
    r.Ref("imgProgress", c.imgProgress);
    r.Ref("txtPercent", c.txtPercent);
    r.Ref("txtLoading", c.txtLoading);
    r.Ref("consentPanel", c.consentPanel);
    r.Ref("consentYesBtn", c.consentYesBtn);
    r.Ref("consentNoBtn", c.consentNoBtn);
    r.Ref("consentTitleTxt", c.consentTitleTxt);
    r.Ref("consentBodyTxt", c.consentBodyTxt);
    r.Ref("consentYesTxt", c.consentYesTxt);
    r.Ref("consentNoTxt", c.consentNoTxt);
    r.Field("sceneToLoad", c.sceneToLoad);
    r.Field("serviceWaitSeconds", c.serviceWaitSeconds);
});

}  // namespace kelvo
