/*
 * Carries requests from the game to rewarded breaks, analytics, stored settings and the community
 * pages. Callers go through Get, which hands out the scene's bridge or a static fallback. A
 * rewarded request passes from ShowRewarded to BreakPanel, which builds the break on demand and
 * keeps it in a handle; the panel then decides which of two wrapped callbacks runs, and each
 * wrapper logs its ad event before calling the caller's function. Ad events are looked up by index
 * in a name table and end in Analytics::LogEvent, like the plain events. The remaining requests
 * finish inside the call, by running their callback, logging or passing on to CommunityController.
 */
#include "services/BridgeController.h"

#include <iterator>

#include "game/SaveKeys.h"
#include "platform/Analytics.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/OpenUrl.h"
#include "platform/PlayerPrefs.h"
#include "platform/Scene.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldReader.h"
#include "services/CommunityController.h"
#include "platform/content/Template.h"
#include "services/RewardBreak.h"

#ifndef KELVO_VERSION
// Used when the build defines no version of its own. A replacement has to be a string literal too,
// because AppVersion returns it as a const char pointer.
#define KELVO_VERSION "1.0.0"
#endif

namespace kelvo {

namespace {

// Indexed by the numeric value of AdsEvent, so the order here must match the enum: RewardComplete
// is 4 and finds "ads_reward_complete" at index 4. A new event needs its name at the same position
// as its value.
constexpr const char* kAdsEventNames[] = {
    "ads_reward_load",     "ads_reward_click",    "ads_reward_show",     "ads_reward_fail",
    "ads_reward_complete", "ad_inter_fail",       "ad_inter_impression", "ad_inter_load",
    "ad_inter_show",       "ad_inter_click",      "ad_inter_dalo_fail",  "ad_inter_dalo_load",
    "ad_inter_dalo_show",  "ad_inter_dalo_click", "ad_aoa_load",         "ad_aoa_fail",
    "ad_aoa_show",         "ads_banner_loaded",   "ads_mrec_loaded",
};

}  // namespace

const char* AdsEventName(AdsEvent e) {
    const int i = int(e);
    // The table holds 19 names, so 18 gives "ads_mrec_loaded" while 19 or -1 gives the empty text.
    // The result is never null, which lets LogAdsEvent test its first character directly.
    if (i < 0 || i >= int(std::size(kAdsEventNames))) return "";
    return kAdsEventNames[i];
}

const char* AppVersion() {
    return KELVO_VERSION;
}

void BridgeController::Awake() {
    // A copy that fails to claim the place returns here, so its node is not marked to survive
    // scene loads.
    if (!ClaimSingleInstance(this)) return;
    SceneManager::DontDestroyOnLoad(node);
}

void BridgeController::OnDestroy() {
    ReleaseSingleInstance(this);
}

BridgeController& BridgeController::Get() {
    if (instance) return *instance;
    // Scenes without the bridge (sandboxes, tests) still ask it for ads and shares.
    static BridgeController fallback;
    // Built on the first call that finds no instance and kept until the program ends. It runs on
    // the defaults from the header, such as a five second break, and gives way as soon as
    // `instance` is set, since that is tested first on each call.
    return fallback;
}

// Returns the break that the handle still points to, or loads the template and builds a new one.
// Returns nullptr when the template does not load or carries no RewardBreak.
RewardBreak* BridgeController::BreakPanel() {
    if (RewardBreak* b = rewardBreak_.Get()) return b;
    TemplatePtr t = Template::Load(rewardBreakTemplate);
    if (!t->Ok()) {
        Log::Error("rewarded video: the reward break \"", rewardBreakTemplate,
                   "\" does not load: ", t->Errors().front());
        return nullptr;
    }
    Node* root = t->Instantiate(nullptr);
    RewardBreak* b = root ? root->GetComponent<RewardBreak>() : nullptr;
    if (!b) {
        Log::Error("rewarded video: \"", rewardBreakTemplate, "\" has no RewardBreak");
        // Without this the instantiated tree would stay behind with nothing holding it.
        if (root) Destroy(root);
        return nullptr;
    }
    // The break outlives scene loads, like the bridge.
    SceneManager::DontDestroyOnLoad(root);
    // Stored only after the checks above have passed, so a failed attempt leaves the handle empty
    // and the next request tries the template again.
    rewardBreak_ = b;
    return b;
}

// Only looks at the handle and never builds a break, so it can be asked at any time without
// loading the template.
RewardBreak* BridgeController::ShowingBreak() const {
    RewardBreak* b = rewardBreak_.Get();
    return b && b->IsShowing() ? b : nullptr;
}

void BridgeController::ShowRewarded(const std::string& placement, Callback onRewarded,
                                    Callback onFailed) {
    // Comes before the analytics, so a test build sends no ad events. The callback has already run
    // when this call returns.
    if (testGame) {
        Log::Info("rewarded video ", placement, ": test build, rewarded");
        if (onRewarded) onRewarded();
        return;
    }
    if (ShowingBreak()) {
        Log::Info("rewarded video ", placement, ": a break is already showing");
        return;
    }
    // Counted before the panel is fetched, so an attempt is recorded even if the break cannot be
    // built. A normal run sends "reward_attempt", "ads_reward_load", "ads_reward_show" and then
    // "ads_reward_complete" or "ads_reward_fail".
    LogEvent("reward_attempt", "placement", placement);
    RewardBreak* panel = BreakPanel();
    if (!panel) return;  // nothing ready: neither callback runs
    LogAdsEvent(AdsEvent::RewardLoad, placement);
    // The wrapper runs after this call may have returned, so it owns a copy of `placement` and the
    // moved callback. It also holds `this`, so the bridge must live at least as long as the break
    // it started.
    auto paid = [this, placement, onRewarded = std::move(onRewarded)] {
        LogAdsEvent(AdsEvent::RewardComplete, placement);
        if (onRewarded) onRewarded();
    };
    auto failed = [this, placement, onFailed = std::move(onFailed)] {
        LogAdsEvent(AdsEvent::RewardFail, placement, "closed");
        if (onFailed) onFailed();
    };
    // The show event is sent only when the panel reports that it began.
    if (panel->Begin(placement, rewardBreakSeconds, std::move(paid), std::move(failed)))
        LogAdsEvent(AdsEvent::RewardShow, placement);
}

bool BridgeController::IsRewardReady() const {
    // Before the first request there is no break at all, which also counts as ready.
    return !ShowingBreak();
}

bool BridgeController::IsShowAdsPlay() const {
    // Only a stored 1 turns this on; an absent key reads as 0 and means no.
    return PlayerPrefs::GetInt(SaveKeys::ShowAdsPlay, 0) == 1;
}

void BridgeController::GetData() {
    const bool inGame = PlayerPrefs::GetInt(SaveKeys::CanShowAdsIngame, 0) == 1;
    Log::Error("CanShowAdsIngame : ", inGame ? "True" : "False", "       android_showadsingame");
}

void BridgeController::LogEvent(const std::string& eventName) {
    Analytics::LogEvent(eventName);
}

void BridgeController::LogEvent(const std::string& eventName, const std::string& paramName,
                                const std::string& paramValue) {
    // The nested braces make an object with one member: "placement" and "shop" become
    // {"placement": "shop"}.
    Analytics::LogEvent(eventName, nlohmann::json{{paramName, paramValue}});
}

void BridgeController::LogEvent(const std::string& eventName,
                                const std::map<std::string, std::string>& parameters) {
    // Starting from an explicit object makes an empty map arrive as {} rather than as JSON null.
    nlohmann::json params = nlohmann::json::object();
    for (const auto& [name, value] : parameters) params[name] = value;
    Analytics::LogEvent(eventName, params);
}

void BridgeController::LogAdsEvent(AdsEvent eventType, const std::string& placement,
                                   const std::string& errorMsg) {
    // The cast picks the int overload; without it this call would choose itself again and never
    // end.
    LogAdsEvent(int(eventType), placement, errorMsg);
}

void BridgeController::LogAdsEvent(int eventType, const std::string& placement,
                                   const std::string& errorMsg) {
    const char* name = AdsEventName(AdsEvent(eventType));
    // A number outside the table is logged and dropped, so no event with an empty name reaches the
    // analytics.
    if (!*name) {
        Log::Info("gg No such event type ", eventType);
        return;
    }
    nlohmann::json params = nlohmann::json::object();
    // Empty texts leave their key out: a load event carries just "placement", while a closed break
    // also carries "errormsg" with "closed".
    if (!placement.empty()) params["placement"] = placement;
    if (!errorMsg.empty()) params["errormsg"] = errorMsg;
    Analytics::LogEvent(name, params);
}

void BridgeController::SetUserProperty(const std::string& name, const std::string& value) {
    Analytics::SetUserProperty(name, value);
}

void BridgeController::SetPropertyRetendDay(const std::string& day) {
    SetUserProperty("retent_type", day);
}
void BridgeController::SetPropertyDayPlayed(const std::string& days) {
    SetUserProperty("days_playing", days);
}
void BridgeController::SetPropertyLevel(const std::string& level) {
    SetUserProperty("level_reach", level);
}
void BridgeController::SetPropertyAppVersion() {
    SetUserProperty("app_version", AppVersion());
}
void BridgeController::SetPropertyCoinSpend(const std::string& total) {
    SetUserProperty("total_spent", total);
}
void BridgeController::SetPropertyCoinEarn(const std::string& total) {
    SetUserProperty("total_earn", total);
}
void BridgeController::SetPropertyPaying(const std::string& type) {
    SetUserProperty("paying_type", type);
}

void BridgeController::ShowInterstitial(const std::string& placement, Callback onClosed,
                                        bool skipCheckCappingTime) {
    (void)placement;
    (void)skipCheckCappingTime;
    // Runs before this call returns, so the caller must be ready to continue from inside its own
    // request.
    if (onClosed) onClosed();
}

void BridgeController::ShowNative() {
    Log::Info("NATIVE -----x- show");
}

void BridgeController::HideNative() {
    Log::Info("NATIVE -----x- hide");
}

void BridgeController::LoadNative(int id) {
    Log::Info("NATIVE -----x- load", id);
}

void BridgeController::AF_TrackingLevelAchieved() {
    Log::Info("level achieved");
}

int BridgeController::CheckAndroidPermissions(Callback onAllow, Callback onClosed) {
    (void)onClosed;
    // Permission counts as granted, so `onClosed` never runs and the result is always 0.
    if (onAllow) onAllow();
    return 0;
}

void BridgeController::RateGame(Callback onRateRewarded) {
    // The reward does not depend on what the player does on the page, which opens only afterwards.
    // The share, Facebook, Instagram and YouTube requests keep the same order.
    if (onRateRewarded) onRateRewarded();
    Log::Info("=====Rate Success=====");
    // No in-app review on the desktop: the store page takes the rating.
    CommunityController::Get().RateGame();
}

void BridgeController::ShareGame(Callback onShareRewarded) {
    if (onShareRewarded) onShareRewarded();
    Log::Info("=====Share Success=====");
    CommunityController::Get().ShareGame();
}

void BridgeController::ShowFacebook(Callback onOpenFBRewarded) {
    if (onOpenFBRewarded) onOpenFBRewarded();
    Log::Info("=====Show Facebook Success=====");
    CommunityController::Get().OpenFacebook();
}

void BridgeController::ShowInstagram(Callback onInstaRewarded) {
    if (onInstaRewarded) onInstaRewarded();
    Log::Info("=====Show Instagram Success=====");
    CommunityController::Get().OpenInstagram();
}

void BridgeController::SubscribeYtb(Callback onSubYoutubeRewarded) {
    if (onSubYoutubeRewarded) onSubYoutubeRewarded();
    // Written after the callback, so the callback still sees the earlier state, and anything it
    // stores under this key is replaced by 99.
    PlayerPrefs::SetInt(SaveKeys::Subscribe_Ytb_State, 99);
    Log::Info("=====Show Youtube Success=====");
    CommunityController::Get().OpenYoutube();
}

void BridgeController::ShowTwitter(Callback onTwitterRewarded) {
    if (onTwitterRewarded) onTwitterRewarded();
    Log::Info("=====Show Twitter Success=====");
}

void BridgeController::Moregames() {
    Log::Info("=====Show Moregames success!=====");
    CommunityController::Get().MoreGame();
}

void BridgeController::ShowWebsite() {
    Log::Info("=====Show Website success!=====");
}

bool BridgeController::CheckAppInstallation(const std::string& bundleId) {
    // The desktop launches no other app by its package name.
    (void)bundleId;
    return false;
}

// Ties the names used in content to the members. Run-time state such as `amountOpen` or
// `isCheckServices` is not listed; a new setting that content should supply has to be added here
// as well as in the header.
KELVO_REGISTER_COMPONENT(BridgeController, "BridgeController",
                         [](FieldReader& r, BridgeController& c) {
                             r.Field("testGame", c.testGame);
                             r.Field("rewardBreakTemplate", c.rewardBreakTemplate);
                             r.Field("rewardBreakSeconds", c.rewardBreakSeconds);
                             r.Field("serviceWaitSeconds", c.serviceWaitSeconds);
                             r.Field("frameRateTemplate", c.frameRateTemplate);
                             r.Field("urlFacebook", c.urlFacebook);
                             r.Field("urlInstagram", c.urlInstagram);
                             r.Field("urlYoutube", c.urlYoutube);
                             r.Field("urlTermsOfService", c.urlTermsOfService);
                             r.Field("urlPrivacyPolicy", c.urlPrivacyPolicy);
                             r.Field("urlOtherGame", c.urlOtherGame);
                         });

}  // namespace kelvo
