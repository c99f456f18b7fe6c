/*
 * Runs an enemy archer through a repeating cycle: wait, decide, sweep and draw the bow, recover.
 * Update drives it frame by frame, counting curTime up to waitTime, letting Decide roll for a shot
 * and then stepping Fire until the sweep is done. isFire holds Update back while the RespawnArrow
 * routine waits, and that routine clears the flags for the next cycle. Hits and bombs both end in
 * CaculateBonus, which turns spent health into a single death.
 */
#include "opponents/EnemySurvivalController.h"

#include <cmath>

#include "combat/BowScript.h"
#include "combat/StickManAnimation.h"
#include "game/GameController.h"
#include "game/Manager.h"
#include "opponents/BossTeleport.h"
#include "opponents/BowSweep.h"
#include "opponents/EnemyController.h"
#include "platform/Node.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/content/ComponentRegistry.h"

namespace kelvo {

namespace {

constexpr float kDegreesPerRadian = 57.29578f;

// Gives 0 to 99, so `Percent() >= 30` holds for 70 draws in 100.
int Percent() { return Random::Range(0, 100); }

}  // namespace

void EnemySurvivalController::ReadFields(FieldReader& r, EnemySurvivalController& e) {
    StickMan::ReadFields(r, e);
    ReadBossRows(r, "postionEnemys", e.postionEnemys);
    r.Field("idPostion", e.idPostion);
    r.Field("damage", e.damage);
    r.Field("accelAngle", e.accelAngle);
    r.Field("accelForce", e.accelForce);
}

KELVO_REGISTER_COMPONENT(EnemySurvivalController, "EnemySurvivalController",
                         &EnemySurvivalController::ReadFields);

void EnemySurvivalController::OnStart(float damage_, float hp_) {
    damage = damage_;
    hp = hp_;
    curHp = hp_;
}

void EnemySurvivalController::Start() {
    StickMan::Start();
    // Starts blocked: no cycle opens until RespawnArrow clears isFire a second later, and its
    // false argument skips the nocking.
    isFire = true;
    StartCoroutine(RespawnArrow(false, 1));
}

void EnemySurvivalController::Update() {
    GameController* gc = GameController::instance;
    if (!gc || gc->stateGame != StateGame::RunningGame || isFreeze) return;
    StickMan::Update();
    if (isFire || isDie) return;
    if (!isCountFire) {
        isCountFire = true;
        isFiring = false;
        curTime = 0;
        waitTime = EnemyController::WaitTimeForLevel(gc->level);
        BowScript* b = bow.Get();
        Node* shaft = b ? b->BowShaft.Get() : nullptr;
        // fmod keeps the sign, so a shaft at -30 stays -30 here and the next line turns it into
        // 330; the sweep starts from 0 up to 360.
        angleFire = std::fmod(shaft ? shaft->transform.localRotation : 0.0f, 360.0f);
        if (angleFire < 0) angleFire += 360.0f;
        forceFire = 0;
        return;
    }
    if (isFiring) {
        Fire();
        return;
    }
    curTime += Time::deltaTime;
    if (curTime >= waitTime) Decide();
}

void EnemySurvivalController::Decide() {
    GameController* gc = GameController::instance;
    Manager* m = Manager::instance;
    StickMan* player = m ? m->player1.Get() : nullptr;
    BowScript* b = bow.Get();
    const int level = gc ? gc->level : 1;
    // The campaign numbers with no lesson rule: an escort always fights.
    if (!player || !b || Percent() >= EnemyController::ShootingChance(level, true, 0)) {
        // Dropping isCountFire makes the next Update open a new cycle, with the shaft angle read
        // again.
        isCountFire = false;
        isFiring = false;
        return;
    }
    if (!player->isDie) {
        const float weight = EnemyController::ShieldChance(level);
        // The weight is scaled by the cycle length: 20 with a 0.5 second cycle gives 10, which
        // beats the draws 0 to 9, a 10 percent chance.
        if (weight > 0 && weight * waitTime > float(Percent())) GetShieldItem(1.5f, true);
    }
    const float exact = EnemyController::ExactShotChance(level, true, 0, m->isRevive);
    b->CaculateAngleAndForceToTarget(Random::Range(0.0f, 1.0f) >= exact);
    // The bow gives its angle in radians, while angleFire is kept in degrees.
    rdAngleFire = b->angleAutoFire * kDegreesPerRadian;
    rdForceFire = b->forceAutoFire;
    if (StickManAnimation* anim = stickManAnimation.Get()) anim->OnShooting();
    Fire();
    isFiring = true;
}

void EnemySurvivalController::Fire() {
    BowScript* b = bow.Get();
    if (!b) return;
    if (SweepAndDraw(*b, angleFire, forceFire, rdAngleFire, rdForceFire, accelAngle, accelForce)) {
        // Must be set before the wait, or Update would go on calling Fire after the release.
        isFire = true;
        StartCoroutine(RespawnArrow(true, 1));
    }
}

Routine EnemySurvivalController::RespawnArrow(bool isSpawnArrow, float timeRespawn) {
    co_await Wait(timeRespawn);
    if (isDie) co_return;
    if (isSpawnArrow) {
        if (BowScript* b = bow.Get()) b->BeginBowDraw(false);
        if (StickManAnimation* anim = stickManAnimation.Get()) anim->OnIdle();
    }
    isFire = false;
    isCountFire = false;
    isFiring = false;
}

void EnemySurvivalController::GetHit(float damage_, const std::string& bodyPartName,
                                     ParticleSystem* effectBody, ParticleSystem* effectHead,
                                     float angle) {
    // The base class handles the hit first, because CaculateBonus judges the kill by curHp.
    StickMan::GetHit(damage_, bodyPartName, effectBody, effectHead, angle);
    CaculateBonus(bodyPartName);
}

void EnemySurvivalController::CaculateBonus(const std::string&) {
    if (curHp > 0 || isKilled) return;
    // Arrows that strike the body later stop at the test above, so Die runs once from here.
    isKilled = true;
    RecycleHealthBar();
    Die();
}

void EnemySurvivalController::GetBomb(float damage_) {
    StickMan::GetBomb(damage_);
    CaculateBonus("");
}

Routine EnemySurvivalController::DestroyGameObject() {
    // The shield bubble goes at once; the body stays for another 2.5 seconds.
    if (Node* bubble = effectShield.Get()) bubble->SetActive(false);
    co_await Wait(2.5f);
    Destroy(node);
}

}  // namespace kelvo
