#include "services/BridgeController.h"

#include "game/SaveKeys.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Scene.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldReader.h"
#include "services/CommunityController.h"

namespace kelvo {

void BridgeController::Awake() {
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
    return fallback;
}

void BridgeController::ShowRewarded(const std::string& placement, Callback onRewarded,
                                    Callback onFailed) {
    (void)onFailed;  // only a shown video can fail
    if (testGame) {
        Log::Info("rewarded video ", placement, ": test build, rewarded");
        if (onRewarded) onRewarded();
        return;
    }
    Log::Info("rewarded video ", placement, ": no video ready");
}

bool BridgeController::IsRewardReady() const {
    return testGame;
}

void BridgeController::ShowInterstitial(const std::string& placement, Callback onClosed,
                                        bool skipCheckCappingTime) {
    (void)placement;
    (void)skipCheckCappingTime;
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
    if (onAllow) onAllow();
    return 0;
}

void BridgeController::RateGame(Callback onRateRewarded) {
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

KELVO_REGISTER_COMPONENT(BridgeController, "BridgeController",
                         [](FieldReader& r, BridgeController& c) {
                             r.Field("testGame", c.testGame);
                             r.Field("urlFacebook", c.urlFacebook);
                             r.Field("urlInstagram", c.urlInstagram);
                             r.Field("urlYoutube", c.urlYoutube);
                             r.Field("urlTermsOfService", c.urlTermsOfService);
                             r.Field("urlPrivacyPolicy", c.urlPrivacyPolicy);
                             r.Field("urlOtherGame", c.urlOtherGame);
                         });

}  // namespace kelvo
