// The survival duel of the match record: its start, the stage's boss and its entrance, and the
// two ends of a duel and of a gift phase.
#include <algorithm>

#include "combat/BowScript.h"
#include "combat/OufitController.h"
#include "combat/StickMan.h"
#include "combat/StickManAnimation.h"
#include "game/GameController.h"
#include "game/Manager.h"
#include "meta/SoundAndAudioManager.h"
#include "modes/SurvivalBlock.h"
#include "modes/SurvivalUI.h"
#include "opponents/BarrierController.h"
#include "opponents/BossSurvivalController.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Random.h"
#include "platform/audio/AudioSource.h"
#include "platform/content/Template.h"
#include "platform/render/Camera.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"
#include "services/BridgeController.h"
#include "ui/UIManager.h"

namespace kelvo {

namespace {

constexpr float kEntranceSeconds = 0.5f;

// Tries the game's own stored width first and accepts it only when above zero. Otherwise the edge
// is the main camera's x plus half its view width: a camera at 2 with a view 18 wide gives 11.
// With neither it returns 0.
float RightEdge() {
    if (GameController* gc = GameController::instance; gc && gc->width > 0) return gc->width;
    if (Camera* cam = Camera::main())
        return cam->node->transform.GetPosition().x + cam->ViewSize().x / 2;
    return 0;
}

// Sorts the two bounds before drawing, so a row's lo and hi may come in either order.
float Between(float a, float b) {
    return Random::Range(std::min(a, b), std::max(a, b));
}

}  // namespace

// A null or dead boss starts nothing, so a late call cannot move a body that has already fallen.
void Manager::BossSurvivalTeleport(BossSurvivalController* boss) {
    if (boss && !boss->isDie) StartCoroutine(boss->Teleport());
}

void Manager::OnStartGameModeSurvival() {
    GameController* gc = GameController::instance;
    if (!gc) {
        Log::Error("Manager: no saved progress loaded; the survival duel does not start");
        return;
    }
    isEndGame = false;
    isRevive = false;
    isSpawnBoss = true;  // the duel has no wave: nothing may call the campaign boss
    // SpawnBossSurvival appends to this list, so entries of the previous match must go first.
    rows_.clear();
    // A saved stage below 1 counts as 1 in the three formulas. They must run before the boss is
    // placed, because SpawnBossSurvival hands damageBoss and hpBoss to it.
    const int stage = std::max(gc->levelSurvival, 1);
    hpEnemy = HpEnemyOfLevel(stage);
    hpBoss = HpBossOfLevel(startHp, stage);
    damageBoss = DamageBossOfLevel(stage);
    gc->modePlay = Mode::Survival;

    // The field's obstacles follow the player's campaign standing, not the survival stage.
    const int level = gc->level;
    bool isMove = false;
    // Campaign level 1 gets neither obstacle. From level 2 on, two separate draws decide, so
    // barrier and movement can come together, alone or not at all. At level 10 the barrier has 25
    // chances in 100 and movement 20; both stop growing at 50, the barrier from level 23 and
    // movement from level 25.
    if (level >= 2) {
        const int barrierDraw = Random::Range(0, 100);
        const int formationDraw = Random::Range(0, 100);
        if (barrierDraw < std::clamp(2 * level + 5, 5, 50)) {
            if (Node* b = barrier.Get()) {
                if (auto* moving = b->GetComponent<BarrierController>()) moving->OnStart();
                b->SetActive(true);
            }
        }
        isMove = formationDraw < std::min(2 * level, 50);
    }
    SpawnStickManPlayer(true, isMove, false);
    SpawnBossSurvival(isMove);
    Log::Info("survival duel: stage ", stage, isMove ? ", on the move" : "");
}

void Manager::SpawnBossSurvival(bool isMove) {
    GameController* gc = GameController::instance;
    if (!gc) return;
    const bool mirrored = IsMirrored();
    StickMan* made = MakeFighter(bossSurvivalPrefab, "survival boss");
    auto* boss = dynamic_cast<BossSurvivalController*>(made);
    // The cast fails both when nothing was made and when the fighter is of another type. Only the
    // second case leaves a node under the match, which has to be destroyed here.
    if (!boss) {
        if (made) {
            Log::Error("Manager: the survival boss template has no BossSurvivalController");
            Destroy(made->node);
        }
        return;
    }
    Transform& t = boss->node->transform;
    t.localScale = mirrored ? Vec3(1, 1, 1) : Vec3(-1, 1, 1);

    const SurvivalUI* strip = SurvivalUI::instance;
    auto entry = strip ? strip->OpponentOfStage(gc->levelSurvival) : std::nullopt;
    if (!entry) {
        Log::Error("Manager: stage ", gc->levelSurvival,
                   " has no readable opponent in \"DataSurvival\"; its boss wears nothing");
        // Outfit -1 fails the range test below, so dressing is skipped, and bow 0 is requested.
        // The duel still gets an opponent.
        entry = SurvivalBlock::Entry{-1, 0};
    }
    boss->OnStart(damageBoss, hpBoss);
    boss->isPlayer = false;
    boss->isJump = true;
    if (SoundAndAudioManager* sound = SoundAndAudioManager::instance)
        sound->SetAudio(boss->audioSource.Get());
    if (entry->outfit >= 0 && entry->outfit < int(outfitOfPlayers.size())) {
        Node* copy = outfitOfPlayers[size_t(entry->outfit)]->Instantiate(boss->node);
        if (auto* outfit = copy ? copy->GetComponent<OufitController>() : nullptr) {
            outfit->stickMan = boss->node;
            outfit->SetOutfit();
            outfit->AddHelmet();
        }
    }

    const Placement p = ReadPlacement();
    const int row = Random::Range(0, 3);
    boss->idPostion = row;
    // Rows are stored for the unmirrored layout, so a mirrored match only negates x: a spot at 6
    // becomes -6 on the same row and height.
    float x = Between(p.rows[row].lo, p.rows[row].hi);
    const float y = p.rows[row].y;
    if (mirrored) x = -x;
    boss->dirFire = mirrored ? DirectionFire::Right : DirectionFire::Left;
    t.SetPosition(Vec3(x, y, t.GetPosition().z));
    rows_.emplace_back(boss, row);

    // The body starts beyond the screen edge and leaps onto the spot.
    Node* body = boss->FirstChild();
    // The node already stands on its final spot; only the body is displaced. Unmirrored, the
    // node's x scale is -1, so the negative local offset points right: with the edge at 9 and x at
    // 6, local -5 puts the body at 11, two units outside. When FirstChild gives the node itself,
    // there is no separate body to move and the leap is skipped.
    if (body != boss->node) body->transform.localPosition.x = -(RightEdge() + 2 - x);
    BowScript* bow = AttachBow(boss, entry->bow);
    if (body != boss->node) {
        Tweens::LocalRotate(body, -360, kEntranceSeconds).SetEase(Ease::Linear);
        // Local zero is the node's own position, so the jump lands exactly on the chosen spot. It
        // shares its duration with the full turn, which therefore ends upright on landing.
        Tweens::LocalJump(body, Vec3(0, 0, 0), 10, 1, kEntranceSeconds).SetEase(Ease::Linear);
    }
    if (bow) bow->OnStart(boss->damage);
    boss->isMove = isMove;
    // The routine outlives this call, so it receives a handle and not the raw pointer. It runs on
    // the manager, so the StopAllCoroutines of either duel end stops it too.
    StartCoroutine(BossEntranceEnd(Handle<StickMan>(boss), isMove));
}

void Manager::OnEndWinSurvival() {
    // The callback captures nothing and looks up both instances again when it runs, so it does not
    // rely on this manager still existing by then.
    BridgeController::Get().ShowInterstitial("endwin_survival", [] {
        Manager* m = Manager::instance;
        GameController* gc = GameController::instance;
        if (!m || !gc) return;
        ++gc->countPlaySurvival;
        if (Node* b = m->barrier.Get()) b->SetActive(false);
        // The aiming hint is cleared through the player's bow, so this must happen before
        // ClearCharacters removes the fighters.
        if (StickMan* p = m->player1.Get())
            if (BowScript* bow = p->bow.Get()) bow->ClearHintFire();
        // Entrance and teleport routines belong to the manager, not to the boss, so removing the
        // fighters alone would leave them running.
        m->StopAllCoroutines();
        m->ClearCharacters();
        if (SurvivalUI* ui = SurvivalUI::instance) ui->OnWin(true);
    });
}

void Manager::OnEndLoseSurvival() {
    GameController* gc = GameController::instance;
    // Tested before the interstitial is requested, so a call in another mode shows nothing, counts
    // nothing and leaves the field alone.
    if (!gc || gc->modePlay != Mode::Survival) return;
    BridgeController::Get().ShowInterstitial("endlose_survival", [] {
        Manager* m = Manager::instance;
        GameController* gc = GameController::instance;
        if (!m || !gc) return;
        ++gc->countPlaySurvival;
        if (Node* b = m->barrier.Get()) b->SetActive(false);
        m->StopAllCoroutines();
        m->ClearCharacters();
        if (SurvivalUI* ui = SurvivalUI::instance) ui->OnLose();
    });
}

void Manager::OnEndCountDownSurvival() {
    // The play is counted only when progress is loaded, but the field is emptied either way. No
    // interstitial or result panel is requested here.
    if (GameController* gc = GameController::instance) ++gc->countPlaySurvival;
    ClearCharacters();
}

}  // namespace kelvo
