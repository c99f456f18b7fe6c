// The two-player match of the match record: its start (both players placed, the clock started)
// and its end (counted once, every fighter removed, so a pending respawn never appears).
#include <vector>

#include "combat/BowScript.h"
#include "combat/OufitController.h"
#include "combat/StickMan.h"
#include "game/GameController.h"
#include "game/Manager.h"
#include "game/Mode.h"
#include "game/SaveKeys.h"
#include "meta/DailyBonusManager.h"
#include "modes/Mode2PlayerController.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/PlayerPrefs.h"
#include "ui/UIManager.h"

namespace kelvo {

void Manager::OnStartGameMode2Player() {
    GameController* gc = GameController::instance;
    if (!gc) {
        Log::Error("Manager: no saved progress loaded; the two-player match does not start");
        return;
    }
    isEndGame = false;
    isRevive = false;
    gc->headShot1 = 0;
    gc->headShot2 = 0;
    gc->score1 = 0;
    gc->score2 = 0;
    gc->modePlay = Mode::PvP;
    SpawnStickManPlayer(true, false, false);
    SpawnStickManPlayer(false, false, false);
    if (Mode2PlayerController* clock = Mode2PlayerController::OfHud()) {
        clock->OnStartMode2Player();
    } else {
        Log::Error("Manager: the two-player HUD has no clock; the match runs until left");
    }
}

void Manager::OnEndGamePvP() {
    GameController* gc = GameController::instance;
    if (!gc) return;
    // An online duel is saved as nothing: neither machine counts it as a match of its own.
    const bool counted = !duelGear.online;
    if (counted)
        PlayerPrefs::SetInt(SaveKeys::PlayMode2PlayerNTime,
                            PlayerPrefs::GetInt(SaveKeys::PlayMode2PlayerNTime) + 1);
    if (Node* b = barrier.Get()) b->SetActive(false);
    for (const Handle<StickMan>& player : {player1, player2})
        if (StickMan* p = player.Get())
            if (BowScript* bow = p->bow.Get()) bow->ClearHintFire();
    if (UIManager* ui = UIManager::instance) ui->HideHintFire1();

    if (counted) {
        ++gc->countPlay;
        if (gc->countPlay == 1) {
            if (DailyBonusManager* daily = DailyBonusManager::instance) daily->OnStart();
        } else if (gc->countPlay % 5 == 0 && PlayerPrefs::GetInt(SaveKeys::IsRate) == 0) {
            if (UIManager* ui = UIManager::instance) ui->OpenRatePanel();
        }
    }

    StopAllCoroutines();
    // The fighters go with their own routines, a respawn waiting on a fall among them. Their
    // bows are left as they are: arrows in flight fall out of the empty field.
    if (Node* field = characterTF.Get()) {
        std::vector<Node*> fighters;
        for (const auto& child : field->Children()) fighters.push_back(child.get());
        for (Node* n : fighters) {
            if (StickMan* s = n->GetComponent<StickMan>()) {
                s->StopAllCoroutines();
                if (s->healthBar && !s->isBoss) s->RecycleHealthBar();
            }
            Destroy(n);
        }
    }
    player1 = Handle<StickMan>();
    player2 = Handle<StickMan>();
    Log::Info("two-player match over: ", gc->score1, " to ", gc->score2);
}

void Manager::DressDuelArcher(StickMan* fighter, int side) {
    const int id = duelGear.outfit[side];
    if (!fighter || id < 0) return;
    if (id >= int(outfitOfPlayers.size())) {
        Log::Error("Manager: there is no outfit ", id, "; the online archer wears none");
        return;
    }
    Node* copy = outfitOfPlayers[size_t(id)]->Instantiate(fighter->node);
    if (auto* outfit = copy ? copy->GetComponent<OufitController>() : nullptr) {
        outfit->stickMan = fighter->node;
        outfit->SetOutfit();
        outfit->AddHelmet();
        outfit->AddHp();
    }
}

}  // namespace kelvo
