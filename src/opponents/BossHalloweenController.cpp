/*
 * Runs the Halloween boss on the same cycle scheme of isFire, isCountFire and isFiring, but with
 * fixed odds and timing instead of level formulas. Update opens a cycle, waits it out and rolls
 * for a shot; the draw then spans frames until RespawnArrow nocks a new arrow and frees the loop.
 * Hits and blasts that kill lead to OnKilled, which isRewarded limits to one run. Removal lowers
 * the mode's enemy count and later destroys the body, without ending the match.
 */
#include "opponents/BossHalloweenController.h"

#include <cmath>

#include "combat/BowScript.h"
#include "combat/StickManAnimation.h"
#include "game/GameController.h"
#include "modes/ModeHalloweenManager.h"
#include "opponents/BossTeleport.h"
#include "opponents/BowSweep.h"
#include "opponents/HalloweenReward.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/content/ComponentRegistry.h"
#include "ui/UIManager.h"

namespace kelvo {

namespace {

constexpr float kDegreesPerRadian = 57.29578f;

// Brings an angle into one positive turn; fmod leaves negative input negative, so -90 needs the
// added 360 to become 270.
float AngleIn360(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    return a < 0 ? a + 360.0f : a;
}

void RefreshItemButtons() {
    if (UIManager* ui = UIManager::instance) {
        ui->SetHealTxtModeCampain();
        ui->SetShieldTxtModeCampain();
    }
}

}  // namespace

void BossHalloweenController::ReadFields(FieldReader& r, BossHalloweenController& b) {
    StickMan::ReadFields(r, b);
    ReadBossRows(r, "postionEnemys", b.postionEnemys);
    r.Field("idPostion", b.idPostion);
    r.Field("damage", b.damage);
    r.Field("accelAngle", b.accelAngle);
    r.Field("accelForce", b.accelForce);
}

KELVO_REGISTER_COMPONENT(BossHalloweenController, "BossHalloweenController",
                         &BossHalloweenController::ReadFields);

// ---- Life ----

void BossHalloweenController::OnStart(float damage_, float hp_) {
    damage = damage_;
    isMove = false;
    hp = hp_;
    curHp = hp_;
}

void BossHalloweenController::Start() {
    StickMan::Start();
    // The player gets a look at the boss before its first cycle.
    isFire = true;
    StartCoroutine(RespawnArrow(false, kFirstWait));
}

void BossHalloweenController::Update() {
    GameController* gc = GameController::instance;
    // Outside a running match, or while frozen, nothing advances: curTime keeps its value and the
    // cycle continues from there afterwards.
    if (!gc || gc->stateGame != StateGame::RunningGame || isFreeze) return;
    StickMan::Update();
    // Checked after the base update, so a boss that is waiting for an arrow or dying still gets
    // its general fighter update.
    if (isFire || isDie) return;
    if (!isCountFire) {
        NewCycle();
        return;
    }
    if (isFiring) {
        Fire();
        return;
    }
    curTime += Time::deltaTime;
    if (curTime < waitTime) return;
    Decide();
}

// isCountFire is set first, so a boss without a bow still waits out its cycle and reports the
// missing bow in Decide, not on every frame.
void BossHalloweenController::NewCycle() {
    isCountFire = true;
    isFiring = false;
    curTime = 0;
    waitTime = kCycleSeconds;
    forceFire = 0;
    BowScript* b = bow.Get();
    if (!b) return;
    // The sweep starts from where the bow rests now; its target is the aim of the shot itself.
    if (Node* shaft = b->BowShaft.Get()) angleFire = AngleIn360(shaft->transform.localRotation);
}

void BossHalloweenController::Decide() {
    // Draws 0 to 24 shoot and 25 to 99 start over. On average that takes four cycles of 0.4 s, so
    // about 1.6 s pass before a draw begins.
    if (Random::Range(0, 100) >= kShootingChance) {
        isCountFire = false;
        curTime = 0;
        return;
    }
    BowScript* b = bow.Get();
    if (!b) {
        Log::Error("Halloween boss \"", node->Path(), "\" has no bow; it cannot shoot");
        isCountFire = false;
        return;
    }
    // True asks for an inexact aim. Draws below 0.075 give the exact one, about three shots in
    // forty.
    b->CaculateAngleAndForceToTarget(Random::Range(0.0f, 1.0f) >= kExactShotChance);
    // Sweep to the aim just computed, so every arrow flies at its own aim.
    rdAngleFire = b->angleAutoFire * kDegreesPerRadian;
    rdForceFire = b->forceAutoFire;
    if (StickManAnimation* anim = stickManAnimation.Get()) {
        anim->stateStickMan = StateStickMan::Shooting;
        anim->OnShooting();
    }
    Fire();
    // Later frames go straight to Fire through this flag. If the first call already completed the
    // draw, isFire blocks Update until the next cycle resets it.
    isFiring = true;
}

void BossHalloweenController::Fire() {
    BowScript* b = bow.Get();
    if (!b) return;
    // The angle and force reached so far stay in the members between frames. A true result ends
    // the draw and starts the one-second wait for the next arrow.
    if (SweepAndDraw(*b, angleFire, forceFire, rdAngleFire, rdForceFire, accelAngle, accelForce)) {
        isFire = true;
        StartCoroutine(RespawnArrow(true, kRenockSeconds));
    }
}

Routine BossHalloweenController::RespawnArrow(bool isSpawnArrow, float timeRespawn) {
    co_await Wait(timeRespawn);
    // A boss killed during the wait gets no new arrow, and isFire stays set so its loop remains
    // closed.
    if (isDie) co_return;
    if (isSpawnArrow) {
        if (BowScript* b = bow.Get()) b->BeginBowDraw(false);
        if (StickManAnimation* anim = stickManAnimation.Get()) anim->OnIdle();
    }
    // isFiring is cleared by the next cycle.
    isFire = false;
    isCountFire = false;
}

void BossHalloweenController::ReleaseOutfit() {
    DropHelmet();
}

// ---- Hits and death ----

void BossHalloweenController::GetHit(float damage_, const std::string& bodyPartName,
                                     ParticleSystem* effectBody, ParticleSystem* effectHead,
                                     float angle) {
    // Damage is applied first, because the bonus check looks at the health that remains.
    StickMan::GetHit(damage_, bodyPartName, effectBody, effectHead, angle);
    CaculateBonus(bodyPartName);
}

// The body part is ignored: a head kill leads to the same OnKilled call as any other hit.
void BossHalloweenController::CaculateBonus(const std::string& /*bodyPartName*/) {
    if (curHp > 0 || isRewarded) return;
    OnKilled();
}

void BossHalloweenController::GetBomb(float damage_) {
    StickMan::GetBomb(damage_);
    if (!isDie || isRewarded) return;
    OnKilled();
}

void BossHalloweenController::OnKilled() {
    // Set before the reward is paid, so a second call arriving during the removal finds it raised
    // and pays nothing.
    isRewarded = true;
    ReleaseOutfit();
    RecycleHealthBar();
    BonusHalloween();
    RefreshItemButtons();
    Die();
}

void BossHalloweenController::BonusHalloween() {
    PayHalloweenReward(*this, false);
}

Routine BossHalloweenController::DestroyGameObject() {
    isShield = false;
    if (Node* bubble = effectShield.Get()) bubble->SetActive(false);
    // The count drops at the moment of death, not after the wait, so the mode does not count a
    // body still lying there as an enemy.
    if (ModeHalloweenManager* mode = ModeHalloweenManager::instance) mode->countEnemy -= 1;
    // Long enough to watch the body land; the match goes on.
    co_await Wait(kRemovalSeconds);
    Destroy(node);
}

}  // namespace kelvo
