// The two-player screens: the HUD with both scores and the clock, and the end panel with the
// winner (or a draw) and each player's points and headshots.
#include <algorithm>
#include <string>
#include <utility>

#include "game/GameController.h"
#include "game/Manager.h"
#include "game/SaveKeys.h"
#include "meta/SoundAndAudioManager.h"
#include "modes/OnlineDuelManager.h"
#include "platform/Node.h"
#include "platform/PlayerPrefs.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/HandleViews.h"
#include "platform/ui/Text.h"
#include "services/BridgeController.h"
#include "ui/UIManager.h"
#include "ui/UIManagerResultTexts.h"

namespace kelvo {

namespace {

// In an online duel the other side has a say: replay waits for both, home and back leave.
OnlineDuelManager* PlayingOnline() {
    // Callers get a duel only while it is in the Playing state. Null covers both no duel at all
    // and one in another state, and the button handlers below then take their local path.
    OnlineDuelManager* duel = OnlineDuelManager::Get();
    return duel && duel->GetState() == OnlineDuelManager::State::Playing ? duel : nullptr;
}

}  // namespace

// Sets up the HUD for a new match. The labels get a literal "0" and the controller's scores are
// not touched here, so a caller that restarts a match must have them reset elsewhere.
void UIManager::OnStartMode2Player() {
    Show(item, false);
    Show(goldPanel, false);
    Show(mode2PlayerPanel, true);
    Write(scorePlayer1TxtMode2Player, "0");
    Write(scorePlayer2TxtMode2Player, "0");
    if (GameController* gc = GameController::instance) {
        gc->timePlayCurMode2Player = 0;
        gc->isPlayMode2Player = true;
    }
}

// Copies one player's count from the controller to its label, so the score must be changed before
// this call.
void UIManager::SetScoreTxtPlayer(bool isPlayer1) {
    const GameController* gc = GameController::instance;
    if (!gc) return;
    if (isPlayer1)
        Write(scorePlayer1TxtMode2Player, std::to_string(gc->score1));
    else
        Write(scorePlayer2TxtMode2Player, std::to_string(gc->score2));
}

// Builds minutes and seconds as two digits each, with a space between them: 65 gives m = 1 and s =
// 5, hence "01 05", and 600 gives "10 00" because the leading zero stops at ten minutes.
std::string UIManager::TimeTextMode2Player(int time) {
    // Below zero, division and remainder would both carry a minus sign into the text, so a clock
    // that overshoots reads "00 00".
    time = std::max(time, 0);
    const int m = time / 60;
    const int s = time % 60;
    const std::string separator = s < 10 ? " 0" : " ";
    return (time < 600 ? "0" : "") + std::to_string(m) + separator + std::to_string(s);
}

void UIManager::SetTimeTxtMode2Player(int time) {
    Write(timeMode2PlayerTxt, TimeTextMode2Player(time));
}

// Just the two handles trade places, so SetScoreTxtPlayer goes on writing by player number, and a
// second call restores the first arrangement.
void UIManager::ConvertScoreTxtMode2PlayerFollowControl() {
    // Player 1 stands on the other side now: each label keeps its place on screen and shows the
    // player standing under it.
    std::swap(scorePlayer1TxtMode2Player, scorePlayer2TxtMode2Player);
}

// Ends the match in order: the background music stops, the Manager closes the game, then the
// result is worked out from the controller's counts and the panel is filled before it is shown.
// Without a controller there are no scores to report, so nothing happens.
void UIManager::OnEndGamePvP() {
    GameController* gc = GameController::instance;
    if (!gc) return;
    SoundAndAudioManager* sound = SoundAndAudioManager::instance;
    if (sound)
        if (AudioSource* bg = sound->audioSourceBG.Get()) bg->SetEnabled(false);
    if (Manager* m = Manager::instance) m->OnEndGamePvP();

    const ContentLanguage& words = ResultTexts();
    std::string result;
    // Stays unset when there is no sound manager, and is then never played.
    SoundAndAudioManager::Clip clip;
    // Both comparisons are strict, so equal scores, 0 to 0 included, fall through to the draw.
    if (gc->score1 > gc->score2) {
        result = words.player + " 1 " + words.win;
        if (sound) clip = sound->endGameWin;
    } else if (gc->score2 > gc->score1) {
        result = words.player + " 2 " + words.win;
        if (sound) clip = sound->endGameWin;
    } else {
        result = words.draw;
        if (sound) clip = sound->endGameDraw;
    }
    Write(noticeEndgameModePvP, result);
    if (sound) sound->SetAudioOther(clip);
    Write(score1EndPvP, std::to_string(gc->score1));
    Write(headShot1EndPvP, std::to_string(gc->headShot1));
    Write(score2EndPvP, std::to_string(gc->score2));
    Write(headShot2EndPvP, std::to_string(gc->headShot2));
    Show(endgamePvPPanel, true);
    BridgeController::Get().ShowBanner();
    UpdateListOutfitUnlockeds();
    OnHome();
}

void UIManager::PressedReplayBtnEndGamePvP() {
    if (OnlineDuelManager* duel = PlayingOnline()) {
        duel->AskReplay();
        return;
    }
    // The restart runs in the callback, so both singletons are looked up again there instead of
    // being kept from the time of the press.
    BridgeController::Get().ShowInterstitial("replayendgame", [] {
        UIManager* ui = UIManager::instance;
        GameController* gc = GameController::instance;
        if (!ui || !gc) return;
        ui->ChangeBGInGame(true);
        BridgeController::Get().HideBanner();
        Show(ui->endgamePvPPanel, false);
        gc->stateGame = StateGame::RunningGame;
        if (Manager* m = Manager::instance) m->OnStartGameMode2Player();
        // Runs after the Manager's start, so the HUD's zeros and the clock reset have the last
        // word.
        ui->OnStartMode2Player();
        ui->RestartMusic();
    });
}

// The local path does not call Manager::OnEndGamePvP, because the end of the match has already
// done so before this panel appeared.
void UIManager::PressedHomeBtnEndGamePvP() {
    if (OnlineDuelManager* duel = PlayingOnline()) {
        duel->Leave();
        return;
    }
    Show(endgamePvPPanel, false);
    if (GameController* gc = GameController::instance) gc->stateGame = StateGame::StartGame;
    Show(mainPanel, true);
    Show(bgMainPanel, true);
    Show(item, false);
    Show(bgInGame, true);  // the menu's shade sits over the world's picture
    Show(mode2PlayerPanel, false);
    Show(goldPanel, true);
    RestartMusic();
}

void UIManager::PressedBackBtnMode2Player() {
    if (OnlineDuelManager* duel = PlayingOnline()) {
        duel->Leave();
        return;
    }
    if (GameController* gc = GameController::instance) gc->stateGame = StateGame::StartGame;
    Show(mainPanel, true);
    Show(bgMainPanel, true);
    Show(item, false);
    Show(bgInGame, true);  // the menu's shade sits over the world's picture
    Show(mode2PlayerPanel, false);
    // The two-player HUD hid the coin counter; the menu shows it again.
    Show(goldPanel, true);
    // Back can be pressed in the middle of a match, before OnEndGamePvP of this class has run, so
    // the Manager must be told here that the game is over.
    if (Manager* m = Manager::instance) m->OnEndGamePvP();
}

void UIManager::PressedShareBtnEndGamePvP() {
    // The share count goes up inside the callback, not at the press.
    BridgeController::Get().ShareGame([] {
        PlayerPrefs::SetInt(SaveKeys::ShareGameNTime,
                            PlayerPrefs::GetInt(SaveKeys::ShareGameNTime) + 1);
    });
}

}  // namespace kelvo
