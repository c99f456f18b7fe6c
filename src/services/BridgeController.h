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

namespace kelvo {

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
    void OnDestroy() override;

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

    /// The bridge of this run: the scene's one, or a fallback kept for the whole run so callers
    /// never need to check.
    static BridgeController& Get();

private:
    RewardBreak* BreakPanel();
    Handle<RewardBreak> rewardBreak_;
};

/// The game's version text (the "app_version" property).
const char* AppVersion();

}  // namespace kelvo
