/*
 * Drives the survival boss through a repeating cycle. Update opens a cycle in NewCycle, lets its
 * wait run out, and has Decide either drop the cycle or aim and start Fire, which sweeps the bow
 * frame by frame until the arrow leaves. RespawnArrow then clears the flags a second later so the
 * next cycle can open. isCountFire, isFiring and isFire tell Update which of these steps it is in.
 * Arrow hits and bombs both end in Kill, while DestroyGameObject pays the gift and reports the
 * win.
 */
#include "opponents/BossSurvivalController.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "combat/BowScript.h"
#include "combat/StickManAnimation.h"
#include "game/GameController.h"
#include "game/Manager.h"
#include "game/SaveKeys.h"
#include "modes/ModeSurvivalManager.h"
#include "opponents/BossController.h"
#include "opponents/BossTeleport.h"
#include "opponents/BowSweep.h"
#include "opponents/CheckTeleport.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Text.h"
#include "ui/UIManager.h"

namespace kelvo {

namespace {

constexpr float kDegreesPerRadian = 57.29578f;
constexpr float kShieldSeconds = 1.5f;
constexpr float kTeleportSeconds = 0.5f;
/// Between the boss falling and its gift, so the player sees the body drop.
constexpr float kGiftDelay = 3.0f;

int Stage() {
    GameController* gc = GameController::instance;
    return gc ? std::max(gc->levelSurvival, 1) : 1;
}

int CampaignLevel() {
    GameController* gc = GameController::instance;
    return gc ? gc->level : 1;
}

// Draws 0 to 99, so a test of the form `Percent() < 30` passes on 30 of the 100 values.
int Percent() { return Random::Range(0, 100); }

StickMan* Player() {
    Manager* m = Manager::instance;
    return m ? m->player1.Get() : nullptr;
}

// fmod keeps the sign of its input, so negative angles need one more turn: -30 becomes 330, and
// 725 becomes 5.
float AngleIn360(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    return a < 0 ? a + 360.0f : a;
}

}  // namespace

int BossSurvivalController::ShootingChance(int stage) {
    return BossController::ShootingChance(stage, true);
}

// Beating stage 7 while 7 is the highest pays 70; replaying stage 3 at that point pays `drawn`.
int BossSurvivalController::GiftCoins(int stage, int maxStage, int drawn) {
    return stage == maxStage ? stage * 10 : drawn;
}

void BossSurvivalController::ReadFields(FieldReader& r, BossSurvivalController& b) {
    StickMan::ReadFields(r, b);
    r.Field("damage", b.damage);
    r.Field("idPostion", b.idPostion);
    r.Field("accelAngle", b.accelAngle);
    r.Field("accelForce", b.accelForce);
    r.Field("timeWaitSpawn", b.timeWaitSpawn);
    r.Ref("checkTeleport", b.checkTeleport);
}

KELVO_REGISTER_COMPONENT(BossSurvivalController, "BossSurvivalController",
                         &BossSurvivalController::ReadFields);

// isMove has to be false for CountSummon to count and for RespawnArrow to reopen the teleport
// zone.
void BossSurvivalController::OnStart(float damage_, float hp_) {
    damage = damage_;
    isMove = false;
    hp = hp_;
    curHp = hp_;
}

void BossSurvivalController::SpawnHealthBar() {
    if (UIManager* ui = UIManager::instance) healthBar = ui->healthBarBossSurvival;
    if (!healthBar) Log::Warn("the survival HUD has no boss bar; the boss fights without one");
    SetHealthBar(false);
}

void BossSurvivalController::Awake() {
    StickMan::Awake();
    // The zone's node may come without the component, so one is added; either way it is pointed at
    // this boss.
    if (Node* zone = checkTeleport.Get()) {
        CheckTeleport* check = zone->GetComponent<CheckTeleport>();
        if (!check) check = zone->AddComponent<CheckTeleport>();
        check->bossSurvival = this;
    }
}

void BossSurvivalController::Start() {
    StickMan::Start();
    // The entrance is its only wait: the first cycle opens the frame it lands.
    isFire = false;
}

void BossSurvivalController::Update() {
    GameController* gc = GameController::instance;
    if (!gc || gc->stateGame != StateGame::RunningGame) return;
    // Returning before the base update also holds the wait and the summon count where they are.
    if (isJump || isFreeze) return;
    StickMan::Update();
    // isFire stays set from the release until RespawnArrow clears it. CountSummon is skipped too,
    // so that time does not bring the escort closer.
    if (isFire || isDie) return;
    if (!isCountFire) {
        NewCycle();
    } else if (isFiring) {
        Fire();
    } else {
        curTime += Time::deltaTime;
        if (curTime >= waitTime) Decide();
    }
    CountSummon();
}

void BossSurvivalController::NewCycle() {
    isCountFire = true;
    isFiring = false;
    curTime = 0;
    waitTime = BossController::WaitTimeForLevel(Stage(), true);
    BowScript* b = bow.Get();
    // The clock is already set at this point, so a boss without a bow still reaches Decide, which
    // logs the error.
    if (!b) return;
    rdAngleFire = b->angleAutoFire * kDegreesPerRadian;
    rdForceFire = b->forceAutoFire;
    // The sweep starts from where the shaft rests now, and the draw below from zero force.
    if (Node* shaft = b->BowShaft.Get()) angleFire = AngleIn360(shaft->transform.localRotation);
    forceFire = 0;
}

void BossSurvivalController::Decide() {
    const int stage = Stage();
    StickMan* player = Player();
    // Clearing isCountFire makes the next Update open a new cycle with a fresh wait. Without a
    // player the chance is not even drawn.
    if (!player || Percent() >= ShootingChance(stage)) {
        isCountFire = false;
        curTime = 0;
        return;
    }
    // The zone is closed while the boss shoots; RespawnArrow may open it again afterwards.
    SetTeleportZone(false);
    if (!player->isDie) {
        const float shield = BossController::ShieldChance(stage, waitTime);
        // The draw is a whole number and the chance is not: 12.5 beats the draws 0 to 12, so it
        // passes 13 times in 100.
        if (shield > 0 && shield > float(Percent())) GetShieldItem(kShieldSeconds, true);
    }
    Manager* m = Manager::instance;
    BowScript* b = bow.Get();
    if (!b) {
        Log::Error("survival boss \"", node->Path(), "\" has no bow; it cannot shoot");
        isCountFire = false;
        return;
    }
    const float exact = BossController::ExactShotChance(stage, true, m && m->isRevive);
    // The argument is true when the draw fails the exact chance: with 0.3, a draw of 0.5 passes
    // true and a draw of 0.1 passes false.
    b->CaculateAngleAndForceToTarget(Random::Range(0.0f, 1.0f) >= exact);
    // Read only after the aiming call above. The bow holds radians and the sweep works in degrees,
    // so 0.5 becomes about 28.6.
    rdAngleFire = b->angleAutoFire * kDegreesPerRadian;
    rdForceFire = b->forceAutoFire;
    if (StickManAnimation* anim = stickManAnimation.Get()) {
        anim->stateStickMan = StateStickMan::Shooting;
        anim->OnShooting();
    }
    // The first step of the sweep is taken in this same frame; Update makes the later ones once
    // isFiring is set.
    Fire();
    isFiring = true;
}

void BossSurvivalController::CountSummon() {
    Manager* m = Manager::instance;
    Node* field = m ? m->characterTF.Get() : nullptr;
    // An escort, or the body of one not yet taken away, holds the count where it is.
    if (!field || !Player() || isMove || field->ChildCount() > 2) return;
    curTimeSpawnEnemy += Time::deltaTime;
    if (curTimeSpawnEnemy <= timeWaitSpawn) return;
    // The count restarts from zero, dropping whatever ran past timeWaitSpawn, so the next escort
    // needs a full wait.
    curTimeSpawnEnemy = 0;
    m->RespawnStickManEnemySurvival(idPostion, transform->GetPosition().xy(), false);
}

void BossSurvivalController::Fire() {
    BowScript* b = bow.Get();
    if (!b) return;
    if (SweepAndDraw(*b, angleFire, forceFire, rdAngleFire, rdForceFire, accelAngle, accelForce)) {
        // Set at the release so that Update does not sweep again while RespawnArrow waits.
        isFire = true;
        StartCoroutine(RespawnArrow(true, 1.0f));
    }
}

Routine BossSurvivalController::RespawnArrow(bool isSpawnArrow, float timeRespawn) {
    co_await Wait(timeRespawn);
    // A boss that died during the wait gets no new arrow, and isFire stays set.
    if (isDie) co_return;
    if (isSpawnArrow) {
        if (BowScript* b = bow.Get()) b->BeginBowDraw(false);
        if (StickManAnimation* anim = stickManAnimation.Get()) anim->OnIdle();
    }
    isFire = false;
    isCountFire = false;
    // The zone follows the player's campaign standing, whatever the stage.
    if (isMove) co_return;
    // waitTime is still that of the cycle just finished, because NewCycle has not run again yet.
    const float chance = BossController::TeleportChance(CampaignLevel(), waitTime);
    if (chance > 0 && chance > float(Percent())) SetTeleportZone(true);
}

void BossSurvivalController::SetTeleportZone(bool open) {
    if (Node* zone = checkTeleport.Get()) zone->SetActive(open);
}

Routine BossSurvivalController::Teleport() {
    // A routine of Manager: this boss is hidden below and may be gone after the wait.
    Handle<BossSurvivalController> self = this;
    const std::vector<PostionEnemy> rows = EnemyTemplateRows();
    // TeleportLanding reads rows[2] for the span and rows[row] for the height, so fewer than three
    // rows would be read out of bounds.
    if (rows.size() < 3) {
        Log::Error("the wave archer's template has ", rows.size(),
                   " rows; the survival boss needs 3 to teleport and stays where it is");
        co_return;
    }
    // The clamp keeps a row number from content outside 0 to 2 from reaching NextRow.
    const int row = BossController::NextRow(std::clamp(idPostion, 0, 2));
    const Vec2 landing = TeleportLanding(rows, row);
    // Played at the old position, before the boss is hidden and moved.
    FlashTeleport(transform->GetPosition());
    node->SetActive(false);

    co_await Wait(kTeleportSeconds);
    // From here on everything goes through `boss`, since `this` may no longer exist; the handle
    // gives null in that case.
    BossSurvivalController* boss = self.Get();
    if (!boss) co_return;
    const float z = boss->transform->GetPosition().z;
    boss->transform->SetPosition(Vec3(landing.x, landing.y, z));
    boss->idPostion = row;
    boss->SetTeleportZone(false);
    boss->node->SetActive(true);
    // Both flags are cleared so the boss opens a fresh cycle on landing, even if it vanished
    // between a release and its next arrow.
    boss->isFire = false;
    boss->isCountFire = false;
}

void BossSurvivalController::ReleaseOutfit() { DropHelmet(); }

void BossSurvivalController::GetHit(float damage_, const std::string& bodyPartName,
                                    ParticleSystem* effectBody, ParticleSystem* effectHead,
                                    float angle) {
    // The damage has to be applied first, because CaculateBonus judges the kill by the health that
    // is left.
    StickMan::GetHit(damage_, bodyPartName, effectBody, effectHead, angle);
    CaculateBonus(bodyPartName);
}

void BossSurvivalController::CaculateBonus(const std::string& bodyPartName) {
    if (curHp > 0 || isKilled) return;
    Kill(bodyPartName == "Head");
}

void BossSurvivalController::GetBomb(float damage_) {
    StickMan::GetBomb(damage_);
    if (curHp > 0 || isKilled) return;
    Kill(false);
}

// Callers check curHp and isKilled first. Only a final arrow to the head raises the stored
// headshot count; a bomb passes false.
void BossSurvivalController::Kill(bool isHead) {
    isKilled = true;
    ReleaseOutfit();
    if (isHead)
        PlayerPrefs::SetInt(SaveKeys::HeadshotCount,
                            PlayerPrefs::GetInt(SaveKeys::HeadshotCount) + 1);
    Die();
}

Routine BossSurvivalController::DestroyGameObject() {
    SetTeleportZone(false);
    isShield = false;
    if (Node* bubble = effectShield.Get()) bubble->SetActive(false);
    // The stage is won from here: the player can no longer fall.
    if (Manager* m = Manager::instance) m->isEndGame = true;
    co_await Wait(kGiftDelay);
    // The gift is worked out before the win is reported, so it uses the stage numbers as they
    // stood during the fight.
    BonusGold();
    if (ModeSurvivalManager* mode = ModeSurvivalManager::instance)
        mode->OnEndWinSurvival();
    else
        Log::Error("survival boss down with no ModeSurvivalManager in the scene; the stage is not won");
    Destroy(node);
}

void BossSurvivalController::BonusGold() {
    GameController* gc = GameController::instance;
    if (!gc) return;
    // The upper bound is excluded, giving 5 to 9. The draw is made even when GiftCoins ends up
    // ignoring it.
    const int drawn = Random::Range(5, 10);
    const int coins = GiftCoins(gc->levelSurvival, gc->maxLevelSurvival, drawn);
    // The panel plays the gift's sound, writes "+" and the amount, plays its sparkles and credits it when it closes.
    if (UIManager* ui = UIManager::instance)
        ui->OnStartEffectGoldGiftPanel(coins);
    else
        Log::Error("no UIManager: the survival gift of ", coins, " coins is lost");
}

}  // namespace kelvo
