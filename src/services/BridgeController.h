#pragma once
// BridgeController: the one door to the outside services (videos for rewards, forced ads, the
// permission gate, sharing and the maker's pages). The game shows no forced advertising:
// interstitial, banner and native requests show nothing and hand control back at once. A
// rewarded video is a reward break here: a short full-screen countdown with the game held
// beneath it (RewardBreak); in a test build (`testGame`) every video counts as watched at once.
// Analytics events and user properties go to the local usage statistics (platform/Analytics).
#include <functional>
#include <map>
#include <string>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Routine.h"

namespace kelvo {

class FrameRateDisplay;
class RewardBreak;

/// Ad analytics events; `LogAdsEvent` sends the matching event name.
enum class AdsEvent {
    RewardLoad = 0,
    RewardClick = 1,
    RewardShow = 2,
    RewardFail = 3,
    RewardComplete = 4,
    InterFail = 5,
    InterImpression = 6,
    InterLoad = 7,
    InterShow = 8,
    InterClick = 9,
    InterDaloFail = 10,
    InterDaloLoad = 11,
    InterDaloShow = 12,
    InterDaloClick = 13,
    AoaLoad = 14,
    AoaFail = 15,
    AoaShow = 16,
    BannerLoaded = 17,
    MrecLoaded = 18,
};

/// The analytics name of an ad event ("ads_reward_load"...); empty outside the table.
const char* AdsEventName(AdsEvent e);

class BridgeController : public Component {
public:
    using Callback = std::function<void()>;

    /// The single instance: it survives scene loads; a second copy removes itself.
    static inline BridgeController* instance = nullptr;

    /// A test build: rewarded videos pay at once.
    bool testGame = false;
    /// The start-up check of the hosted services succeeded.
    bool isCheckServices = false;
    /// The game scene has loaded (its match record has started).
    bool isLoadGameSuccess = false;
    /// Whether a banner may be shown.
    bool canShowBanner = false;
    /// This launch is the first of its day (or of all).
    bool isFirstLoginNewDay = false;
    /// Launches counted, this one included.
    int amountOpen = 0;
    /// Real time and game time of the last forced ad (none is ever shown: the start-up).
    float lastTimeShowAd = 0;
    float lastTimeShowAdIngame = 0;
    bool startShow = false;
    /// The frame-rate display is on.
    bool isDeviceTest = false;
    /// How "openGame" is written.
    std::string format = "dd/MM/yyyy";
    /// Real seconds the start-up waits for the remote settings and for their check, each.
    float serviceWaitSeconds = 5;
    /// The frame-rate display's template.
    std::string frameRateTemplate = "templates/ui/frame_rate";
    /// The reward break's template and its length in real seconds.
    std::string rewardBreakTemplate = "templates/ui/reward_break";
    float rewardBreakSeconds = 5;
    /// The maker's pages, opened by the settings panel.
    std::string urlFacebook = "https://www.example.org/kelvo/facebook";
    std::string urlInstagram = "https://www.example.org/kelvo/instagram";
    std::string urlYoutube = "https://www.example.org/kelvo/youtube?sub_confirmation=1";
    std::string urlTermsOfService = "https://www.example.org/kelvo/terms";
    std::string urlPrivacyPolicy = "https://www.example.org/kelvo/privacy";
    std::string urlOtherGame = "https://www.example.org/kelvo/more-games";

    void Awake() override;
    /// The start-up: counts the launch, then (after the services check) the first login of the
    /// day, the launch-day events and the first touch's frame-rate gesture.
    void Start() override;
    /// F3 toggles the frame-rate display.
    void Update() override;
    void OnDestroy() override;

    /// Launch-day analytics: the first call stores today under "openGame"; later, 1, 2 and 6
    /// whole days after it send "twoday", "threeday" and "sevenday", each once.
    void TrackingDataGameOpen();
    /// True when today is later than the day of `timeOld` ("LastLogin"'s form); an unreadable
    /// text counts as a new day.
    static bool CheckNewDay(const std::string& timeOld);
    /// Toggles `isDeviceTest` and shows or hides the frame-rate display.
    void ChangeTestMode();

    /// Asks for a rewarded video: opens the reward break. `onRewarded` runs once, on the main
    /// thread, when the break ends; `onFailed` once when the player closes it early. A request
    /// while a break shows does nothing. A test build pays at once, with no break.
    void ShowRewarded(const std::string& placement, Callback onRewarded, Callback onFailed = {});
    /// Whether a rewarded video can start: always, except while a break shows.
    bool IsRewardReady() const;
    /// The break on screen, or nullptr.
    RewardBreak* ShowingBreak() const;
    /// Forced ads are never shown: `onClosed` runs at once.
    void ShowInterstitial(const std::string& placement, Callback onClosed,
                          bool skipCheckCappingTime = false);
    /// Whether the remote settings ask for an interstitial before a match ("ShowAdsPlay"); the
    /// interstitial itself shows nothing.
    bool IsShowAdsPlay() const;
    void ShowBanner() {}
    void HideBanner() { canShowBanner = false; }
    void ShowNative();
    void HideNative();
    void LoadNative(int id);
    /// Level-achieved tracking: log only.
    void AF_TrackingLevelAchieved();
    void AF_TrackingEventHalloween();
    void AfLogEvent(const std::string& eventName);
    /// Forced ads never show: never ready, never due.
    bool IsInterReady() const { return false; }
    bool CheckLevelShowAds() const { return false; }
    bool CheckTimeShowInter() const { return false; }
    bool IsShowingBanner() const { return false; }
    int GetBannerHeightInPixels() const { return 150; }
    /// Log only on the desktop.
    void PublishHighScore(int score);
    void ShowLeaderBoard();
    void CheckTutComplete(int value);
    void InstallGame();
    void OpenYoutube();
    void ShowBeginPack();
    /// The permission gate of the leaderboard and sharing: allowed at once on the desktop.
    int CheckAndroidPermissions(Callback onAllow, Callback onClosed = {});

    /// Each of these runs its callback at once, then does its action.
    void RateGame(Callback onRateRewarded);
    void ShareGame(Callback onShareRewarded);
    void ShowFacebook(Callback onOpenFBRewarded);
    void ShowInstagram(Callback onInstaRewarded);
    void SubscribeYtb(Callback onSubYoutubeRewarded = {});
    void ShowTwitter(Callback onTwitterRewarded);
    /// The maker's developer page in the store.
    void Moregames();
    void ShowWebsite();
    /// Whether the device can launch the app with this package name; never on the desktop.
    bool CheckAppInstallation(const std::string& bundleId);

    /// The device reports a network (any interface but the loopback is up).
    static bool HasInternet();
    /// The host name of entry `index` (mod the list's length) of the shared host list.
    static std::string GetHostNameOrAddress(int index);

    /// After the remote settings are applied: logs the one that matters most for play.
    void GetData();

    // ---- Analytics ----
    void LogEvent(const std::string& eventName);
    void LogEvent(const std::string& eventName, const std::string& paramName,
                  const std::string& paramValue);
    /// An event with named values (texts, numbers or flags, as JSON).
    void LogEvent(const std::string& eventName,
                  const std::map<std::string, std::string>& parameters);
    /// Sends the ad event with "placement" and "errormsg" when they are given.
    void LogAdsEvent(AdsEvent eventType, const std::string& placement = "",
                     const std::string& errorMsg = "");
    void LogAdsEvent(int eventType, const std::string& placement = "",
                     const std::string& errorMsg = "");
    void SetUserProperty(const std::string& name, const std::string& value);
    void SetPropertyRetendDay(const std::string& day);
    void SetPropertyDayPlayed(const std::string& days);
    void SetPropertyLevel(const std::string& level);
    void SetPropertyAppVersion();
    void SetPropertyCoinSpend(const std::string& total);
    void SetPropertyCoinEarn(const std::string& total);
    void SetPropertyPaying(const std::string& type);

    // ---- Level and currency events (offered; the game reports progress as properties) ----
    /// "start_level" with "level", then "level_start_007" the first time, "level_retry_007" after.
    void LogLevelStartWithParameter(int level);
    void LogLevelStartWithParameter(const std::string& gameName, int level);
    /// "win_level" with "level" and, the first time, "level_complete_042".
    void LogLevelCompleteWithParameter(int level);
    void LogLevelCompleteWithParameter(const std::string& gameName, int level);
    void LogLevelFailWithParameter(int level);
    void LogLevelFailWithParameter(const std::string& gameName, int level);
    void LogSpendCurrency(const std::string& typeCurrency, int amountSpend,
                          const std::string& itemName);
    void LogEarnCurrency(const std::string& typeCurrency, int amountEarn,
                         const std::string& source);

    /// The bridge of this run: the scene's one, or a fallback kept for the whole run so callers
    /// never need to check.
    static BridgeController& Get();

private:
    RewardBreak* BreakPanel();
    Routine StartUp();
    /// The device's now in "LastLogin"'s form.
    static std::string NowText();
    /// Step 6 of the start-up: three touches on the upper half switch the display on.
    void CheckDeviceTestTouch();
    FrameRateDisplay* FrameRateDisplayNode();
    Handle<RewardBreak> rewardBreak_;
    Handle<FrameRateDisplay> frameRate_;
};

/// The game's version text (the "app_version" property).
const char* AppVersion();

}  // namespace kelvo
