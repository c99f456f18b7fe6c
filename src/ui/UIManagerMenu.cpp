// The scene start of the UI and the main menu: the start-up steps in their order, the menu's
// buttons and the notice popup.
#include "ui/UIManager.h"
#include "platform/ui/HandleViews.h"
#include "ui/UIManagerFields.h"
#include "ui/UIManagerMenuWords.h"

#include <algorithm>
#include <functional>

#include "game/GameController.h"
#include "game/Manager.h"
#include "game/PrefsArray.h"
#include "game/SaveKeys.h"
#include "meta/DailyBonusManager.h"
#include "meta/LanguageManager.h"
#include "meta/SoundAndAudioManager.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/OpenUrl.h"
#include "platform/PlayerPrefs.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldReader.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "modes/OnlineDuelManager.h"
#include "platform/Scene.h"
#include "modes/SurvivalUI.h"
#include "services/BridgeController.h"
#include "services/NoticePanel.h"
#include "ui/LeaderBoardUI.h"
#include "ui/RegistryUI.h"
#include "ui/UpgradeManager.h"

namespace kelvo {

// The upgrade state lives in this program wherever the menu does.
KELVO_LINK_COMPONENT(UpgradeManager);

namespace {

// A handle with no button behind it is skipped, so a scene may leave out a button and the rest of
// the menu still works. The handler is added beside the listeners already there, so wiring a
// button twice would run its handler twice at a tap.
void Wire(const Handle<Button>& button, std::function<void()> handler) {
    if (Button* b = button.Get()) b->onClick.AddListener(std::move(handler));
}

}  // namespace

// Callers get usable words in either case: those of the LanguageManager's current language, or the
// built-in English when the scene has no manager. It is asked at the moment a text is needed, so a
// popup opened after a language change does not show words kept from before it.
const ContentLanguage& MenuWords() {
    if (LanguageManager* lm = LanguageManager::instance) return lm->Current();
    return BuiltInEnglish();
}

// Plain settings go through Field and references to scene objects through Ref; the string is the
// key looked up in the scene data, so renaming a member here does not rename its key. mainPanel,
// bgMainPanel, item, notice and goldTxtMainPanel are used in this code but are not read here,
// because they belong to the shared fields.
void ReadUIManagerMenuFields(FieldReader& r, UIManager& c) {
    r.Field("openMenuOnStart", c.openMenuOnStart);
    r.Field("costUpgradeOutfits", c.costUpgradeOutfits);
    r.Ref("settingPanel", c.settingPanel);
    r.Ref("ratePanel", c.ratePanel);
    r.Ref("levelTxtMainPanel", c.levelTxtMainPanel);
    r.Ref("bestScoreTxtMainPanel", c.bestScoreTxtMainPanel);
    r.Ref("timeGiftTxt", c.timeGiftTxt);
    r.Ref("giftMainPanel", c.giftMainPanel);
    r.Ref("giftAnim", c.giftAnim);
    r.Ref("progressBlackListMainPanel", c.progressBlackListMainPanel);
    r.Ref("progressOutfitMainPanel", c.progressOutfitMainPanel);
    r.Ref("progressBowStoreMainPanel", c.progressBowStoreMainPanel);
    r.Ref("noticeBowStore", c.noticeBowStore);
    r.Ref("noticeOutfitStore", c.noticeOutfitStore);
    r.Ref("watchAdsBonusIcon", c.watchAdsBonusIcon);
    r.Ref("watchAdsBonusIconWinPanel", c.watchAdsBonusIconWinPanel);
    r.Ref("watchAdsBonusIconLosePanel", c.watchAdsBonusIconLosePanel);
    r.Ref("cloudImg1", c.cloudImg1);
    r.Ref("cloudImg2", c.cloudImg2);
    r.Ref("controlTxtSettingPanel", c.controlTxtSettingPanel);
    r.Ref("languageTxtSettingPanel", c.languageTxtSettingPanel);
    r.Ref("soundSettingPanel", c.soundSettingPanel);
    r.Ref("musicSettingPanel", c.musicSettingPanel);
    r.Ref("fbTxtSettingPanel", c.fbTxtSettingPanel);
    r.Ref("fbImgSettingPanel", c.fbImgSettingPanel);
    r.Ref("insTxtSettingPanel", c.insTxtSettingPanel);
    r.Ref("insImgSettingPanel", c.insImgSettingPanel);
    r.Ref("txtKoThuong", c.txtKoThuong);
    r.Ref("txtCoThuong", c.txtCoThuong);
    r.Ref("noticeTxt", c.noticeTxt);
    r.Ref("giftCaptionTxt", c.giftCaptionTxt);
    r.Ref("termsTxtSettingPanel", c.termsTxtSettingPanel);
    r.Ref("privacyTxtSettingPanel", c.privacyTxtSettingPanel);
    r.Ref("rateTitleTxt", c.rateTitleTxt);
    r.Ref("rateNowTxt", c.rateNowTxt);
    r.Ref("laterTxt", c.laterTxt);
    r.Ref("okNoticeTxt", c.okNoticeTxt);
    r.Ref("rankTxtMainPanel", c.rankTxtMainPanel);
    r.Ref("campaignButton", c.campaignButton);
    r.Ref("mode2PlayerButton", c.mode2PlayerButton);
    r.Ref("survivalButton", c.survivalButton);
    r.Ref("onlineButton", c.onlineButton);
    r.Ref("rankButton", c.rankButton);
    r.Ref("settingButton", c.settingButton);
    r.Ref("giftButton", c.giftButton);
    r.Ref("blackListButton", c.blackListButton);
    r.Ref("outfitButton", c.outfitButton);
    r.Ref("bowStoreButton", c.bowStoreButton);
    r.Ref("watchAdsBonusButton", c.watchAdsBonusButton);
    r.Ref("otherGameButton", c.otherGameButton);
    r.Ref("backButtonSettingPanel", c.backButtonSettingPanel);
    r.Ref("controlButtonSettingPanel", c.controlButtonSettingPanel);
    r.Ref("soundButtonSettingPanel", c.soundButtonSettingPanel);
    r.Ref("musicButtonSettingPanel", c.musicButtonSettingPanel);
    r.Ref("languageLeftButtonSettingPanel", c.languageLeftButtonSettingPanel);
    r.Ref("languageRightButtonSettingPanel", c.languageRightButtonSettingPanel);
    r.Ref("fbButtonSettingPanel", c.fbButtonSettingPanel);
    r.Ref("insButtonSettingPanel", c.insButtonSettingPanel);
    r.Ref("ytButtonSettingPanel", c.ytButtonSettingPanel);
    r.Ref("termsButtonSettingPanel", c.termsButtonSettingPanel);
    r.Ref("privacyButtonSettingPanel", c.privacyButtonSettingPanel);
    r.Ref("rateNowButton", c.rateNowButton);
    r.Ref("laterButton", c.laterButton);
    r.Ref("okNoticeButton", c.okNoticeButton);
}

// ---- Start-up ----

void UIManager::StartMenu() {
    // A scene that opens without the menu stops here with the menu hidden. None of the steps below
    // run for it: the owned bows and outfits and the black list are not loaded, the labels are not
    // filled and no button is wired, so code in such a scene cannot count on that state.
    if (!openMenuOnStart) {
        Show(mainPanel, false);
        Show(bgMainPanel, false);
        return;
    }
    GameController* gc = GameController::instance;
    // The steps below read the side, level, gold and score from the controller, so without it the
    // start-up ends before anything is loaded or wired.
    if (!gc) {
        Log::Error("UIManager: no GameController in the scene; the menu cannot start");
        return;
    }

    // 1. Where the item buttons stand, so a match can put them back.
    if (Node* holder = item.Get()) startPosItem = holder->transform.localPosition;

    // Each two-player score label shows the player standing under it, as the saved side puts
    // them (the settings toggle swaps them from here on).
    if (gc->control == 1) ConvertScoreTxtMode2PlayerFollowControl();

    // 2. The saved background, without drawing a new one.
    ChangeBGInGame(false);

    // 3. Owned bows: each entry is one piece of that bow.
    bowUnlockeds.clear();
    // The manager may be absent: bowUnlockeds is then still filled, and only the piece counts are
    // left out, with one error after the loop instead of one for each bow.
    UpgradeManager* upgrades = UpgradeManager::instance;
    // Repeated ids are meant to be kept. A saved list of 3, 3, 5 gives bowUnlockeds three entries
    // and raises bowPiece[3] by two and bowPiece[5] by one. The counts are added to what bowPiece
    // already holds; only bowUnlockeds is cleared first.
    for (int id : PrefsArray::GetIntArray(SaveKeys::BowUnlocked)) {
        bowUnlockeds.push_back(id);
        if (!upgrades) continue;
        // Valid ids run from 0 to size - 1, so with 20 bows an id of 20 is refused. The id is in
        // bowUnlockeds by then and stays there; the check only keeps the increment below inside
        // the array.
        if (id < 0 || size_t(id) >= upgrades->bowPiece.size()) {
            Log::Error("\"BowUnlocked\" holds bow ", id, ", which the catalogue does not have; ",
                       "it is kept but counts as no piece");
            continue;
        }
        ++upgrades->bowPiece[size_t(id)];
    }
    if (!upgrades) Log::Error("UIManager: no UpgradeManager in the scene; bow pieces are not counted");

    // 4. Owned outfits.
    outfitUnlockeds = PrefsArray::GetIntArray(SaveKeys::OutfitUnlocked);

    // 5. The black list, built anew when there is none or the player has gone past its cycle.
    bowBlackLists = PrefsArray::GetIntArray(SaveKeys::BowBoss);
    // Both lists must be read before the test below, which may replace them. NameBossOfLevel looks
    // up the boss's outfit in this one by the level's slot.
    outfitBlackLists = PrefsArray::GetIntArray(SaveKeys::OutfitBoss);
    // The last level of the cycle still belongs to it: with endLv at 10, level 10 keeps the saved
    // list and level 11 gets a new one. An empty bow list, as on a first run, is enough to build
    // anew.
    if (bowBlackLists.empty() || gc->endLv < gc->level) RandomBlackList();

    // 7. The language first: the labels below take their words from it.
    if (LanguageManager* lm = LanguageManager::instance) lm->SetLanguageTxt();
    SetGoldTxtMainPanel(gc->gold);
    SetBestScoreTxtMainPanel();
    SetLevelTxtMainPanel();
    SetScoreTxtModeCampain(gc->score);
    SetControlSettingPanel();
    SetSoundSettingPanel();
    SetMusicSettingPanel();
    SetLanguageSettingPanel();
    SetFbTxtSettingPanel();
    SetInsTxtSettingPanel();
    SetMenuCaptions();

    // 8. The stores: their buttons, then the bow store's lists.
    StartStores();
    OnStartBowStorePanel();

    // 9. No prize of the black-list wheel is chosen.
    giftRewarded = -2;

    // 10. Outfits reached while away, then the menu's bars and badges.
    UpdateListOutfitUnlockeds();
    OnHome();

    // The free gift: its interval, and the button as the saved clock leaves it.
    timeGift = PlayerPrefs::GetInt(SaveKeys::TimeOfGift, 5);
    // The default of 5 covers only a key that was never saved; a stored zero or negative number
    // comes through and is caught here. The correction is made in memory alone, so the error
    // returns at each start until the stored value changes.
    if (timeGift <= 0) {
        Log::Error("\"TimeOfGift\" holds ", timeGift, " minutes; the gift waits 5 minutes");
        timeGift = 5;
    }
    // Taps are connected only after the saved lists, labels and stores are set up, so no handler
    // can run on half-loaded state. ShowMainMenu then sets the state that the mode buttons wait
    // for.
    WireMenuButtons();
    WireRewardPanels();
    ShowMainMenu();
    RefreshGiftButton();

    // The start of the day: the missions' week, the day's resets and the day's panels, which
    // open over the menu. The video-bonus offers then follow the day's count of videos.
    if (DailyBonusManager* daily = DailyBonusManager::instance) daily->UpdateDateDataDailyMission();
    ShowWatchAdsBonusIcons();
    // The pass in step 10 came before the gift and the day's update, so the bars and badges are
    // brought up to date once more.
    OnHome();
}

// The handlers hold a plain pointer to this UIManager, so it has to live as long as the buttons
// can be tapped. Call this once for each start of the menu, since a second call would double the
// handlers.
void UIManager::WireMenuButtons() {
    Wire(campaignButton, [this] { PressedModeCampainBtnMainPanel(); });
    Wire(mode2PlayerButton, [this] { PressedMode2PlayerBtnMainPanel(); });
    Wire(survivalButton, [this] { PressedModeSurvivalBtnMainPanel(); });
    Wire(onlineButton, [this] { PressedModeOnlineBtnMainPanel(); });
    Wire(rankButton, [this] { PressedRankBtn(); });
    Wire(settingButton, [this] { PressedSettingBtnMainPanel(); });
    Wire(giftButton, [this] { PressedGiftBtnMainPanel(); });
    Wire(blackListButton, [this] { PressedBlackListBtnMainPanel(); });
    Wire(outfitButton, [this] { PressedOutFitBtnMainPanel(); });
    Wire(bowStoreButton, [this] { PressedBowStoreBtnMainPanel(); });
    Wire(watchAdsBonusButton, [this] { PressedWatchAdsBonusMainPanel(); });
    Wire(otherGameButton, [this] { PressedIconVorlanMainPanel(); });
    Wire(backButtonSettingPanel, [this] { PressedBackBtnSettingPanel(); });
    Wire(controlButtonSettingPanel, [this] { PressedControlBtnSettingPanel(); });
    Wire(soundButtonSettingPanel, [this] { PressedSoundBtnSettingPanel(); });
    Wire(musicButtonSettingPanel, [this] { PressedMusicBtnSettingPanel(); });
    // Both arrows share one handler, and the flag tells it which was tapped: true for the left,
    // false for the right.
    Wire(languageLeftButtonSettingPanel, [this] { PressedLanguageBtnSettingPanel(true); });
    Wire(languageRightButtonSettingPanel, [this] { PressedLanguageBtnSettingPanel(false); });
    Wire(fbButtonSettingPanel, [this] { PressedFBBtnSettingPanel(); });
    Wire(insButtonSettingPanel, [this] { PressedInsBtnSettingPanel(); });
    Wire(ytButtonSettingPanel, [this] { PressedYTBtnSettingPanel(); });
    Wire(termsButtonSettingPanel, [this] { PressedTermOfService(); });
    Wire(privacyButtonSettingPanel, [this] { PressedPrivacyPolicy(); });
    Wire(rateNowButton, [this] { PressedRateNowRatePanel(); });
    Wire(laterButton, [this] { PressedLaterNowRatePanel(); });
    Wire(okNoticeButton, [this] { PressedOkNotice(); });
}

// StartGame is what the campaign, two-player, survival and online buttons test before they act, so
// the menu is not usable for starting a mode until this has run. It does not hide bgInGame or the
// panels of a match; whoever returns from a match must do that.
void UIManager::ShowMainMenu() {
    Show(mainPanel, true);
    Show(bgMainPanel, true);
    Show(settingPanel, false);
    Show(item, false);
    if (GameController* gc = GameController::instance) gc->stateGame = StateGame::StartGame;
}

// Both the campaign and the two-player start end with this. It sets the background track's time
// back to zero and enables its source again, and does nothing unless gc->sound is 1.
void UIManager::RestartMusic() {
    GameController* gc = GameController::instance;
    SoundAndAudioManager* sound = SoundAndAudioManager::instance;
    if (!gc || !sound || gc->sound != 1) return;
    sound->curTime = 0;
    sound->isRunBG = true;
    if (AudioSource* source = sound->audioSourceBG.Get()) source->SetEnabled(true);
}

// ---- Main-menu buttons ----

void UIManager::PressedModeCampainBtnMainPanel() {
    GameController* gc = GameController::instance;
    Manager* m = Manager::instance;
    // Checked before any advertisement, so the player does not sit through one for a match that
    // cannot start.
    if (!gc || !m) {
        Log::Error("the campaign cannot start: no GameController or Manager in the scene");
        return;
    }
    if (gc->stateGame != StateGame::StartGame) return;  // a second tap while it starts
    // This may run well after the tap, once an interstitial is over, so it looks up the controller
    // and the manager again instead of keeping the pointers found at the tap.
    auto start = [this] {
        GameController* gc = GameController::instance;
        if (!gc || !Manager::instance) return;
        BridgeController& bridge = BridgeController::Get();
        bridge.HideBanner();
        bridge.LoadNative(0);
        // True draws a new background for the match, where the start-up passes false to keep the
        // saved one.
        ChangeBGInGame(true);
        Show(mainPanel, false);
        Show(bgMainPanel, false);
        Show(item, true);
        Show(bgInGame, true);
        // The match screen's start also starts the match record's campaign match.
        OnStartModeCampain();
        // OnStartModeCampain sets the same state before it calls the Manager; here it is set once
        // more after all of its steps.
        gc->stateGame = StateGame::RunningGame;
        RestartMusic();
    };
    BridgeController& bridge = BridgeController::Get();
    // Both branches lead to the same lambda: it is either handed to the interstitial call or run
    // on the spot. A new start step belongs inside the lambda, or one of the two ways would miss
    // it.
    if (bridge.IsShowAdsPlay())
        bridge.ShowInterstitial("singleplay", start, true);
    else
        start();
}

void UIManager::PressedMode2PlayerBtnMainPanel() {
    GameController* gc = GameController::instance;
    if (!gc || !Manager::instance) {
        Log::Error("two players cannot start: no GameController or Manager in the scene");
        return;
    }
    if (gc->stateGame != StateGame::StartGame) return;  // a second tap while it starts
    // Like the campaign's start, this may run after an interstitial, so the objects are fetched
    // anew.
    auto start = [this] {
        GameController* gc = GameController::instance;
        Manager* m = Manager::instance;
        if (!gc || !m) return;
        BridgeController::Get().HideBanner();
        ChangeBGInGame(true);
        Show(mainPanel, false);
        Show(bgMainPanel, false);
        Show(item, true);
        Show(bgInGame, true);
        Show(mode2PlayerPanel, true);
        // The Manager starts first and the HUD second, the order OnStartModeCampain also keeps.
        // Here the Manager's start is called directly, whereas the campaign's is called inside
        // OnStartModeCampain.
        m->OnStartGameMode2Player();
        OnStartMode2Player();
        gc->stateGame = StateGame::RunningGame;
        RestartMusic();
    };
    BridgeController& bridge = BridgeController::Get();
    if (bridge.IsShowAdsPlay())
        bridge.ShowInterstitial("multiplay", start, true);
    else
        start();
}

// The online duel's lobby is a scene of its own.
void UIManager::PressedModeOnlineBtnMainPanel() {
    GameController* gc = GameController::instance;
    if (!gc || gc->stateGame != StateGame::StartGame) return;
    // The mode is set before the load, so code that runs because of the load already finds it.
    // stateGame is left as it is.
    gc->modePlay = Mode::PvAI;
    SceneManager::LoadScene(OnlineDuelManager::lobbyScene);
}

void UIManager::PressedModeSurvivalBtnMainPanel() {
    GameController* gc = GameController::instance;
    if (!gc || gc->stateGame != StateGame::StartGame) return;  // a second tap while it opens
    SurvivalUI* survival = SurvivalUI::instance;
    // An empty string means the scene has all it needs. With no SurvivalUI at all its own name
    // stands in for the missing piece, so one test covers both cases and the log reads "the scene
    // has no SurvivalUI".
    const std::string missing = survival ? survival->MissingPiece() : "SurvivalUI";
    if (!missing.empty()) {
        Log::Error("the survival mode cannot open: the scene has no ", missing);
        ShowComingSoon();
        return;
    }
    // Unlike the two modes above, this does not ask IsShowAdsPlay first: the opening is always
    // handed to the interstitial call as its callback.
    BridgeController::Get().ShowInterstitial("survivalplay", [this] {
        GameController* gc = GameController::instance;
        SurvivalUI* survival = SurvivalUI::instance;
        if (!gc || !survival) return;
        BridgeController::Get().HideBanner();
        // The coin label must not catch the touches that draw the bow, as in the campaign.
        if (Text* coins = goldTxtMainPanel.Get()) coins->raycastTarget = false;
        Show(item, true);
        PlaceItemHolder(item.Get(), gc->control);
        // Survival shares the campaign's item holder and its two buttons, so their counts, price
        // tags and dimming are refreshed from the current stock and gold before play.
        SetHealTxtModeCampain();
        SetShieldTxtModeCampain();
        // Keep the order: OnPreStart comes before the panel is shown and OnStart after it. This
        // handler itself neither hides mainPanel nor changes stateGame.
        survival->OnPreStart();
        Show(survival->survivalPanel, true);
        survival->OnStart();
    });
}

void UIManager::PressedRankBtn() {
    // The permission comes first; refused, the popup says so. A player with no name yet
    // registers first, everyone else sees their profile.
    BridgeController::Get().CheckAndroidPermissions(
        [] {
            // A name that was never saved reads as empty, the same as a blank one. The braces
            // around the registry test matter: without them the else would belong to that test,
            // and a nameless player would get the profile when there is no RegistryUI.
            if (PlayerPrefs::GetString(SaveKeys::MyName).empty()) {
                if (RegistryUI* registry = RegistryUI::instance) registry->OnStart(false);
            } else if (LeaderBoardUI* board = LeaderBoardUI::instance) {
                board->OnStartProfile();
            }
        },
        [this] { ShowComingSoon(); });
}

void UIManager::PressedSettingBtnMainPanel() {
    // Only mainPanel gives way; bgMainPanel stays up behind the settings.
    Show(mainPanel, false);
    Show(settingPanel, true);
}

void UIManager::PressedIconVorlanMainPanel() {
    OpenUrl(BridgeController::Get().urlOtherGame);
}

// ---- Notice popup ----

void UIManager::ShowNotice(const std::string& text) {
    // The label is filled whichever way the popup opens. A popup with a NoticePanel is opened by
    // that component, one without is simply switched on, and with no popup the text goes to the
    // log so the message is not lost.
    if (Text* label = noticeTxt.Get()) label->text = text;
    Node* popup = notice.Get();
    if (NoticePanel* panel = popup ? popup->GetComponent<NoticePanel>() : nullptr) {
        // The content is set before Show, so the panel opens with the new text and not that of the
        // last notice.
        panel->content = text;
        panel->Show();
    } else if (popup) {
        popup->SetActive(true);
    } else {
        Log::Error("the notice popup is missing; it would have said: ", text);
    }
}

void UIManager::ShowComingSoon() {
    ShowNotice(MenuWords().comingSoon);
}

void UIManager::PressedOkNotice() {
    // Closing mirrors ShowNotice: a popup opened by its NoticePanel is closed by it, and a plain
    // one is switched off.
    Node* popup = notice.Get();
    if (NoticePanel* panel = popup ? popup->GetComponent<NoticePanel>() : nullptr) panel->Hide();
    else Show(notice, false);
}

}  // namespace kelvo
