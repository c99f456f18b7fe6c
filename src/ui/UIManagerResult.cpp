// The campaign's result panels: the win panel with the next boss and the lose panel, their
// 70-coin video, and the ways back to the menu or on to the next match.
#include <string>
#include <vector>

#include "game/GameController.h"
#include "game/Manager.h"
#include "game/PrefsArray.h"
#include "game/SaveKeys.h"
#include "meta/LanguageManager.h"
#include "meta/SoundAndAudioManager.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/PlayerPrefs.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/FieldReader.h"
#include "platform/content/Template.h"
#include "platform/content/TemplateFields.h"
#include "platform/content/TemplateDesc.h"
#include "platform/ui/HandleViews.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/BridgeController.h"
#include "ui/SkeletonGraphicAnimtion.h"
#include "ui/UIManager.h"
#include "ui/LeaderBoardUI.h"
#include "ui/UIManagerFields.h"
#include "ui/UIManagerResultTexts.h"

// The result panels' buttons name their handlers in content (UIManagerResultButtons.cpp).
KELVO_LINK_COMPONENT(ResultButton);

namespace kelvo {

namespace {

// Leaving a result panel for a new match: the native ad goes and the next one loads, a new
// background is drawn, the banner goes and the match state runs again.
void LeaveResultForAMatch(UIManager& ui, GameController& gc) {
    BridgeController& bridge = BridgeController::Get();
    bridge.HideNative();
    bridge.LoadNative(0);
    ui.ChangeBGInGame(true);
    bridge.HideBanner();
    gc.stateGame = StateGame::RunningGame;
}

void PlayClip(const SoundAndAudioManager::Clip SoundAndAudioManager::*clip) {
    if (SoundAndAudioManager* sound = SoundAndAudioManager::instance)
        sound->SetAudioOther(sound->*clip);
}

// The music pauses while a result panel is up; RestartMusic brings it back.
void DisableMusicSource() {
    if (SoundAndAudioManager* sound = SoundAndAudioManager::instance)
        if (AudioSource* bg = sound->audioSourceBG.Get()) bg->SetEnabled(false);
}

}  // namespace

std::string ResultLevelText(int level) {
    return ResultTexts().level + ": " + std::to_string(level);
}

const ContentLanguage& ResultTexts() {
    if (LanguageManager* lm = LanguageManager::instance) return lm->Current();
    return BuiltInEnglish();
}

UIManager::LevelBoss UIManager::BossOfLevel(int level) {
    LevelBoss boss;
    const GameController* gc = GameController::instance;
    if (!gc) return boss;
    // Past the cycle's end before the next one is drawn (the daily gift came first), the next
    // boss is the first of the cycle that starts at `level`.
    if (level > gc->endLv) {
        const BlackListCycle next = MakeBlackListCycle(level);
        boss.outfit = next.outfits.empty() ? -1 : next.outfits[0];
        boss.bow = next.bows.empty() ? 0 : next.bows[0];
        return boss;
    }
    // The black list repeats its run while no new one has been drawn.
    const int n = gc->endLv - gc->startLv + 1;
    const int slot = n > 0 ? ((level - gc->startLv) % n + n) % n : 0;
    // The menu keeps the announced list; before it has read it, the stored copy serves.
    const UIManager* ui = UIManager::instance;
    std::vector<int> outfits = ui ? ui->outfitBlackLists : std::vector<int>();
    std::vector<int> bows = ui ? ui->bowBlackLists : std::vector<int>();
    if (outfits.empty()) outfits = PrefsArray::GetIntArray(SaveKeys::OutfitBoss);
    if (bows.empty()) bows = PrefsArray::GetIntArray(SaveKeys::BowBoss);
    if (slot < int(outfits.size())) boss.outfit = outfits[size_t(slot)];
    if (slot < int(bows.size())) boss.bow = bows[size_t(slot)];
    return boss;
}

// ---- Lose panel ----

void UIManager::OnLoseGameModeCampain() {
    GameController* gc = GameController::instance;
    if (!gc) return;
    BridgeController::Get().ShowNative();
    DisableMusicSource();
    PlayClip(&SoundAndAudioManager::endGameLose);

    Show(watchAdsLoseGame, true);
    gc->stateGame = StateGame::EndGame;
    Show(modeCampainPanel, false);
    Show(endLoseModeCampainPanel, true);
    BridgeController::Get().ShowBanner();

    Write(titleEndLoseGameModeCampain, ResultTexts().defeat);
    // The lose panel shows the best score the player has reached, not the lost match's score.
    Write(scoreTxtEndLoseGameModeCampain, std::to_string(gc->bestScore));
    Write(levelTxtEndLoseGameModeCampain, ResultLevelText(gc->level));

    OnHome();
    UpdateListOutfitUnlockeds();
}

void UIManager::PressedAdsBtnLoseGameModeCampain() {
    PayResultVideo(watchAdsLoseGame, "coinlose_reward");
}

void UIManager::PressedRestartLoseGameModeCampain() {
    BridgeController::Get().ShowInterstitial("restartendgame", [] {
        UIManager* ui = UIManager::instance;
        GameController* gc = GameController::instance;
        if (!ui || !gc) return;
        LeaveResultForAMatch(*ui, *gc);
        // The match screen's start also starts the match record's campaign match.
        ui->OnStartModeCampain();
        Show(ui->modeCampainPanel, true);
        Show(ui->endLoseModeCampainPanel, false);
        ui->RestartMusic();
    });
}

void UIManager::PressedHomeLoseGameModeCampain() {
    GoHomeFromResult(endLoseModeCampainPanel);
}

void UIManager::PressedShareBtnLoseGameModeCampain() {
    BridgeController::Get().ShareGame([] {
        PlayerPrefs::SetInt(SaveKeys::ShareGameNTime,
                            PlayerPrefs::GetInt(SaveKeys::ShareGameNTime) + 1);
    });
}

// ---- Win panel ----

void UIManager::OnWinGameModeCampain(bool isCheckMission) {
    GameController* gc = GameController::instance;
    if (!gc) return;
    BridgeController& bridge = BridgeController::Get();
    bridge.AF_TrackingLevelAchieved();
    bridge.ShowNative();
    DisableMusicSource();
    Show(watchAdsWinGame, true);
    PlayClip(&SoundAndAudioManager::endGameWin);
    gc->stateGame = StateGame::EndGame;

    // `level` has already moved on to the next level: the panel names the one just won.
    Write(scoreTxtEndWinGameModeCampain, std::to_string(gc->score));
    Write(levelTxtEndWinGameModeCampain, ResultLevelText(gc->level - 1));
    SetLevelTxtMainPanel();

    Show(mode2PlayerPanel, false);
    Show(modeCampainPanel, false);
    Show(endWinModeCampainPanel, true);
    bridge.ShowBanner();

    const ContentLanguage& words = ResultTexts();
    Write(titleEndWinGameModeCampain, words.victory);
    Write(flawlessTxtEndWin, words.flawless);
    PresentNextBoss();

    if (isCheckMission) {
        OnHome();
        UpdateListOutfitUnlockeds();
    }
}

void UIManager::PresentNextBoss() {
    const GameController* gc = GameController::instance;
    const Manager* m = Manager::instance;
    if (!gc || !m) return;
    const LevelBoss boss = BossOfLevel(gc->level);
    std::string name, outfitId = "0", bowId = std::to_string(boss.bow);
    if (boss.outfit >= 0 && boss.outfit < int(m->outfitOfPlayers.size())) {
        const TemplatePtr& outfit = m->outfitOfPlayers[size_t(boss.outfit)];
        name = TemplateRootText(outfit, "OufitController", "nameOutfit");
        outfitId = TemplateRootText(outfit, "OufitController", "idAnim");
        if (outfitId.empty()) outfitId = "0";
    }
    if (boss.bow >= 0 && boss.bow < int(m->bows.size())) {
        const std::string id = TemplateRootText(m->bows[size_t(boss.bow)], "BowScript", "idAnim");
        if (!id.empty()) bowId = id;
    }
    // A boss without an outfit of its own is announced as the level's boss.
    if (name.empty()) name = ResultTexts().boss;
    Write(nameNextBossEndWinGameModeCampain, name);
    if (SkeletonGraphicAnimtion* figure = animEndWinGame.Get()) {
        figure->SetSkinAndWeapon(outfitId, bowId);
        figure->OnStart(outfitId, bowId, true);
    }
}

void UIManager::PressedAdsBtnWinGameModeCampain() {
    PayResultVideo(watchAdsWinGame, "coinwin_reward");
}

void UIManager::PressedResumeWinGameModeCampain() {
    BridgeController::Get().ShowInterstitial("resumewin", [] {
        UIManager* ui = UIManager::instance;
        GameController* gc = GameController::instance;
        if (!ui || !gc) return;
        LeaveResultForAMatch(*ui, *gc);
        Show(ui->modeCampainPanel, true);
        Show(ui->endWinModeCampainPanel, false);
        if (Image* fill = ui->progressBarModeCampainPanel.Get())
            if (Node* bar = fill->node->Parent()) bar->SetActive(true);
        ui->SetHealTxtModeCampain();
        ui->SetShieldTxtModeCampain();
        if (Manager* m = Manager::instance) m->OnStartGameModeCampain();
        Show(ui->animBoss, false);
        ui->SetLevelTxtModeCampain(PlayerPrefs::GetInt(SaveKeys::Level));
        ui->RestartMusic();
    });
}

void UIManager::PressedHomeWinGameModeCampain() {
    GoHomeFromResult(endWinModeCampainPanel);
}

void UIManager::PressedShareBtnWinGameModeCampain() {
    BridgeController::Get().ShowInstagram([] {
        BridgeController::Get().CheckAndroidPermissions(
            [] {
                PlayerPrefs::SetInt(SaveKeys::ShareGameNTime,
                                    PlayerPrefs::GetInt(SaveKeys::ShareGameNTime) + 1);
            },
            [] {
                if (UIManager* ui = UIManager::instance) Show(ui->notice, true);
            });
    });
}

void UIManager::PressedLeaderBoardEndWinGame() {
    BridgeController::Get().CheckAndroidPermissions(
        [] {
            if (LeaderBoardUI* board = LeaderBoardUI::instance) board->OnStartLeaderboard();
        },
        [] {
            if (UIManager* ui = UIManager::instance) Show(ui->notice, true);
        });
}

// ---- Shared by both panels ----

void UIManager::PayResultVideo(const Handle<Node>& button, const char* placement) {
    // A hidden button has paid already: a second press, or a late second reward, pays nothing.
    Node* shown = button.Get();
    if (!shown || !shown->ActiveInHierarchy()) return;
    Handle<Node> watched = button;
    BridgeController::Get().ShowRewarded(placement, [watched] {
        UIManager* ui = UIManager::instance;
        Node* b = watched.Get();
        if (!ui || !b || !b->ActiveInHierarchy()) return;
        PlayerPrefs::SetInt(SaveKeys::WatchAds, PlayerPrefs::GetInt(SaveKeys::WatchAds) + 1);
        b->SetActive(false);
        // The gold gift panel plays the gift sound and its sparkles, and credits the coins
        // through the coin counter when its animation ends.
        ui->OnStartEffectGoldGiftPanel(kCoinsForResultVideo);
    });
}

void UIManager::GoHomeFromResult(const Handle<Node>& panel) {
    GameController* gc = GameController::instance;
    BridgeController::Get().HideNative();
    if (Text* coins = goldTxtMainPanel.Get()) coins->raycastTarget = true;
    if (gc) gc->stateGame = StateGame::StartGame;
    Show(mainPanel, true);
    Show(bgMainPanel, true);
    Show(item, false);
    Show(bgInGame, true);  // the menu's shade sits over the world's picture
    Show(panel, false);
    Show(modeCampainPanel, false);
    Show(goldPanel, true);
    RestartMusic();
}

void ReadUIManagerResultFields(FieldReader& r, UIManager& c) {
    r.Ref("endLoseModeCampainPanel", c.endLoseModeCampainPanel);
    r.Ref("titleEndLoseGameModeCampain", c.titleEndLoseGameModeCampain);
    r.Ref("scoreTxtEndLoseGameModeCampain", c.scoreTxtEndLoseGameModeCampain);
    r.Ref("levelTxtEndLoseGameModeCampain", c.levelTxtEndLoseGameModeCampain);
    r.Ref("watchAdsLoseGame", c.watchAdsLoseGame);
    r.Ref("endWinModeCampainPanel", c.endWinModeCampainPanel);
    r.Ref("titleEndWinGameModeCampain", c.titleEndWinGameModeCampain);
    r.Ref("scoreTxtEndWinGameModeCampain", c.scoreTxtEndWinGameModeCampain);
    r.Ref("levelTxtEndWinGameModeCampain", c.levelTxtEndWinGameModeCampain);
    r.Ref("nameNextBossEndWinGameModeCampain", c.nameNextBossEndWinGameModeCampain);
    r.Ref("animEndWinGame", c.animEndWinGame);
    r.Ref("fxWin", c.fxWin);
    r.Ref("flawlessTxtEndWin", c.flawlessTxtEndWin);
    r.Ref("watchAdsWinGame", c.watchAdsWinGame);
    r.Ref("mode2PlayerPanel", c.mode2PlayerPanel);
    r.Ref("scorePlayer1TxtMode2Player", c.scorePlayer1TxtMode2Player);
    r.Ref("scorePlayer2TxtMode2Player", c.scorePlayer2TxtMode2Player);
    r.Ref("timeMode2PlayerTxt", c.timeMode2PlayerTxt);
    r.Ref("endgamePvPPanel", c.endgamePvPPanel);
    r.Ref("noticeEndgameModePvP", c.noticeEndgameModePvP);
    r.Ref("score1EndPvP", c.score1EndPvP);
    r.Ref("score2EndPvP", c.score2EndPvP);
    r.Ref("headShot1EndPvP", c.headShot1EndPvP);
    r.Ref("headShot2EndPvP", c.headShot2EndPvP);
    r.Ref("revivePanel", c.revivePanel);
}

}  // namespace kelvo
