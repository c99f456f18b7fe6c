// The services bridge's start-up: the launch count, the first login of the day, the launch-day
// events, and the first touch that can switch the frame-rate display on (three fingers on the
// upper half of the screen). The waits for the remote settings give up after a few seconds of
// real time: a services check that never ends must not hold the rest of the start-up.
#include <cstdint>

#include "game/SaveKeys.h"
#include "meta/DailyBonusManager.h"
#include "meta/DateText.h"
#include "platform/DeviceClock.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/PlayerPrefs.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/content/Template.h"
#include "platform/render/Keyboard.h"
#include "services/BridgeController.h"
#include "services/FrameRateDisplay.h"
#include "services/RemoteConfig.h"

namespace kelvo {

namespace {

constexpr int64_t kDaySeconds = 24 * 60 * 60;

DateTime LocalNow() {
    return DateTime{int64_t(DeviceClock::NowUtc()) + int64_t(DeviceClock::LocalOffsetSeconds())};
}

// "LastLogin" is written as the daily gift writes its days: month/day/year and the time.
constexpr const char* kLastLoginPattern = "MM/dd/yyyy HH:mm:ss";

}  // namespace

void BridgeController::Start() {
    if (instance != this) return;
    // 1. One more launch; the forced-ad clocks start now.
    amountOpen = PlayerPrefs::GetInt(SaveKeys::Amount_Open, 0) + 1;
    PlayerPrefs::SetInt(SaveKeys::Amount_Open, amountOpen);
    lastTimeShowAd = float(Time::realtimeSinceStartup);
    lastTimeShowAdIngame = float(Time::time);
    StartCoroutine(StartUp());
}

Routine BridgeController::StartUp() {
    // 2. The remote settings and their services check, each waited for a bounded while.
    double deadline = Time::realtimeSinceStartup + double(serviceWaitSeconds);
    co_await WaitUntil([deadline] {
        return RemoteConfig::instance || Time::realtimeSinceStartup >= deadline;
    });
    deadline = Time::realtimeSinceStartup + double(serviceWaitSeconds);
    co_await WaitUntil([this, deadline] {
        return isCheckServices || (RemoteConfig::instance && RemoteConfig::instance->isCheckFinished) ||
               Time::realtimeSinceStartup >= deadline;
    });
    if (!isCheckServices)
        Log::Error("services bridge: the services check did not succeed; the start-up goes on "
                   "without usage statistics");
    // 3. The first login, ever and of the day.
    if (PlayerPrefs::GetInt(SaveKeys::IsFirstOpen, 0) == 0) {
        SetPropertyLevel("1");
        SetPropertyAppVersion();
        isFirstLoginNewDay = true;
        PlayerPrefs::SetString(SaveKeys::LastLogin, NowText());
        PlayerPrefs::SetInt(SaveKeys::IsFirstOpen, 1);
    } else if (CheckNewDay(PlayerPrefs::GetString(SaveKeys::LastLogin))) {
        isFirstLoginNewDay = true;
        PlayerPrefs::SetString(SaveKeys::LastLogin, NowText());
    }
    // 4. The launch-day events.
    TrackingDataGameOpen();
    // 5, 6. The first touch: three fingers on the upper half show the frame rate.
    co_await WaitUntil([] { return Input::TouchCount() > 0; });
    CheckDeviceTestTouch();
}

std::string BridgeController::NowText() {
    return FormatDateTime(LocalNow(), kLastLoginPattern);
}

bool BridgeController::CheckNewDay(const std::string& timeOld) {
    const std::optional<int> old = DailyBonusManager::DayNumber(timeOld);
    if (!old) {
        // An unreadable moment is taken as long ago: the day is new.
        if (!timeOld.empty())
            Log::Error("\"", SaveKeys::LastLogin, "\" holds \"", timeOld,
                       "\", not a date; today counts as a new day");
        Log::Info("New Day!!");
        return true;
    }
    if (DailyBonusManager::Today() <= *old) return false;
    Log::Info("New Day!!");
    return true;
}

void BridgeController::TrackingDataGameOpen() {
    const std::string opened = PlayerPrefs::GetString(SaveKeys::openGame);
    if (!PlayerPrefs::HasKey(SaveKeys::openGame)) {
        PlayerPrefs::SetString(SaveKeys::openGame, FormatDateTime(LocalNow(), format));
        return;
    }
    const std::optional<DateTime> first = ParseDateTime(opened, format);
    if (!first) {
        Log::Error("\"", SaveKeys::openGame, "\" holds \"", opened, "\", not a ", format,
                   " date; no launch-day event is sent");
        return;
    }
    const int64_t days = (StartOfDay(LocalNow()).seconds - StartOfDay(*first).seconds) / kDaySeconds;
    struct DayEvent {
        int64_t days;
        const char* key;
    };
    for (const DayEvent& e : {DayEvent{6, SaveKeys::sevenday}, DayEvent{2, SaveKeys::threeday},
                              DayEvent{1, SaveKeys::twoday}}) {
        if (days != e.days || PlayerPrefs::GetInt(e.key, 0) == 1) continue;
        LogEvent(e.key);
        PlayerPrefs::SetInt(e.key, 1);
    }
}

void BridgeController::CheckDeviceTestTouch() {
    int upper = 0;
    for (const Touch& t : Input::Touches())
        if (t.position.y > float(Input::screenHeight) * 0.5f) ++upper;
    isDeviceTest = false;
    if (upper == 3) ChangeTestMode();
}

void BridgeController::ChangeTestMode() {
    isDeviceTest = !isDeviceTest;
    if (FrameRateDisplay* display = FrameRateDisplayNode()) display->SetShown(isDeviceTest);
}

FrameRateDisplay* BridgeController::FrameRateDisplayNode() {
    if (FrameRateDisplay* d = frameRate_.Get()) return d;
    TemplatePtr t = Template::Load(frameRateTemplate);
    if (!t->Ok()) {
        Log::Error("frame-rate display: \"", frameRateTemplate, "\" does not load: ",
                   t->Errors().front());
        return nullptr;
    }
    Node* root = t->Instantiate(nullptr);
    FrameRateDisplay* d = root ? root->GetComponent<FrameRateDisplay>() : nullptr;
    if (!d) {
        Log::Error("frame-rate display: \"", frameRateTemplate, "\" has no FrameRateDisplay");
        if (root) Destroy(root);
        return nullptr;
    }
    // Shown over every scene.
    SceneManager::DontDestroyOnLoad(root);
    frameRate_ = d;
    return d;
}

void BridgeController::Update() {
    if (instance != this) return;
    if (Keyboard::GetKeyDown(Key::F3)) ChangeTestMode();
}

}  // namespace kelvo
