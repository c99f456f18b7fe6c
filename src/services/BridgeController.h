#pragma once
// BridgeController: the one door to the outside services (videos for rewards, forced ads, the
// permission gate, sharing and the maker's pages). The game shows no forced advertising:
// interstitial, banner and native requests show nothing and hand control back at once. A
// rewarded video needs an ad-mediation service; the desktop build has none, so no video is ever
// ready and nothing is promised, except in a test build (`testGame`), where every video counts
// as watched at once.
#include <functional>
#include <string>

#include "platform/Component.h"

namespace kelvo {

class BridgeController : public Component {
public:
    using Callback = std::function<void()>;

    /// The single instance: it survives scene loads; a second copy removes itself.
    static inline BridgeController* instance = nullptr;

    /// A test build: rewarded videos pay at once.
    bool testGame = false;
    /// The start-up check of the hosted services succeeded.
    bool isCheckServices = false;
    /// Whether a banner may be shown.
    bool canShowBanner = false;
    /// The maker's pages, opened by the settings panel.
    std::string urlFacebook = "https://www.example.org/kelvo/facebook";
    std::string urlInstagram = "https://www.example.org/kelvo/instagram";
    std::string urlYoutube = "https://www.example.org/kelvo/youtube?sub_confirmation=1";
    std::string urlTermsOfService = "https://www.example.org/kelvo/terms";
    std::string urlPrivacyPolicy = "https://www.example.org/kelvo/privacy";
    std::string urlOtherGame = "https://www.example.org/kelvo/more-games";

    void Awake() override;
    void OnDestroy() override;

    /// Asks for a rewarded video. `onRewarded` runs once the reward is earned; with no video
    /// ready neither callback runs.
    void ShowRewarded(const std::string& placement, Callback onRewarded, Callback onFailed = {});
    /// Whether a rewarded video is ready.
    bool IsRewardReady() const;
    /// Forced ads are never shown: `onClosed` runs at once.
    void ShowInterstitial(const std::string& placement, Callback onClosed,
                          bool skipCheckCappingTime = false);
    /// Whether an interstitial is asked for before a match; never.
    bool IsShowAdsPlay() const { return false; }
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

    /// The bridge of this run: the scene's one, or a fallback kept for the whole run so callers
    /// never need to check.
    static BridgeController& Get();
};

}  // namespace kelvo
