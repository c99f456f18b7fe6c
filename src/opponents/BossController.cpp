/*
 * Runs a boss archer as a loop of short decision cycles. Update opens a cycle, lets its wait run
 * out and then rolls whether to shoot; a shot is swept and drawn frame by frame, after which a
 * routine nocks the next arrow and lets the loop start again. Three flags carry this state: isFire
 * blocks the loop, isCountFire marks an open cycle, and isFiring sends frames to the draw. Level
 * formulas set the timing, accuracy, shield and teleport odds. When damage empties curHp,
 * isRewarded lets the payout happen once, and the campaign win follows after a delay.
 */
#include "opponents/BossController.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "combat/BowScript.h"
#include "opponents/BowSweep.h"
#include "combat/StickManAnimation.h"
#include "game/GameController.h"
#include "game/Manager.h"
#include "game/SaveKeys.h"
#include "opponents/BossTeleport.h"
#include "opponents/CheckTeleport.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "ui/UIManager.h"

namespace kelvo {

namespace {

constexpr float kDegreesPerRadian = 57.29578f;
/// The boss holds its first shot while the player gets a look at it.
constexpr float kFirstCycleDelay = 2.0f;
constexpr float kShieldSeconds = 1.5f;
constexpr float kTeleportSeconds = 0.5f;
/// Between the boss falling and the win panel, so the player sees the body drop.
constexpr float kWinDelay = 3.0f;

// The campaign runs under Mode::Endless. Without a GameController this answers false, so the
// formulas below fall back to their fixed values for other modes.
bool InCampaign() {
    GameController* gc = GameController::instance;
    return gc && gc->modePlay == Mode::Endless;
}

int Level() {
    GameController* gc = GameController::instance;
    return gc ? gc->level : 1;
}

// A whole number from 0 to 99, both ends included.
int Percent() {
    return Random::Range(0, 100);
}

void RefreshItemButtons() {
    if (UIManager* ui = UIManager::instance) {
        ui->SetHealTxtModeCampain();
        ui->SetShieldTxtModeCampain();
    }
}

// Exactly one of two paths stores the points. The early return after the HUD call matters, because
// falling through would count the same points twice.
void AddPoints(int points) {
    GameController* gc = GameController::instance;
    if (!gc) return;
    // The HUD counts the points up and stores them; without a HUD they are kept here.
    if (UIManager* ui = UIManager::instance) {
        ui->RunEffectScoreModeCampain(points);
        return;
    }
    gc->score += points;
    PlayerPrefs::SetInt(SaveKeys::CurScore, gc->score);
    if (gc->score > gc->bestScore) {
        gc->bestScore = gc->score;
        PlayerPrefs::SetInt(SaveKeys::BestScore, gc->bestScore);
    }
}

bool PlayerAlive() {
    Manager* m = Manager::instance;
    StickMan* player = m ? m->player1.Get() : nullptr;
    return player && !player->isDie;
}

// fmod keeps the sign of its input, so a negative remainder is lifted by a full turn: -30 becomes
// 330, and 390 becomes 30.
float AngleIn360(float degrees) {
    float a = std::fmod(degrees, 360.0f);
    return a < 0 ? a + 360.0f : a;
}

}  // namespace

// ---- Numbers ----

float BossController::WaitTimeForLevel(int level, bool isCampaign) {
    // In the campaign the wait shrinks by level: level 1 gives 0.5 + 0.1 = 0.6 s, level 51 about
    // 0.40 s, and the 0.2 s floor holds from level 162 on.
    if (!isCampaign) return 0.2f;
    const float t = 0.5f * std::pow(0.99f, float(level - 1)) + 0.1f;
    return std::clamp(t, 0.2f, 0.6f);
}

int BossController::ShootingChance(int level, bool isCampaign) {
    if (!isCampaign || level < 20) return 25;
    // Integer division, so the chance rises by one point every two levels: level 20 gives 20,
    // level 30 gives 25, and the cap of 85 is reached at level 150.
    return std::clamp(level / 2 + 10, 10, 85);
}

float BossController::ShieldChance(int level, float waitTime_) {
    // Scaling by the cycle length keeps short cycles from adding up to more shields per second. At
    // level 20 the wait is about 0.51 s and the weight 4 * 0.51 = 2.05, which beats the draws 0, 1
    // and 2.
    if (level >= 36) return std::clamp(0.04f * float(level) + 5.0f, 5.0f, 20.0f) * waitTime_;
    if (level >= 11) return waitTime_ * float(level / 5);
    return 0;
}

float BossController::ExactShotChance(int level, bool isCampaign, bool isRevive) {
    if (!isCampaign) return 0.12f;
    float b = 0;
    // Two growth curves meet at level 20: level 19 gives about 0.086 and level 20 about 0.137. The
    // second one reaches the 0.3 cap at level 130. A revived player faces half the result.
    if (level < 20) {
        const float c = 0.02f * std::pow(1.08f, float(level));
        b = c < 0.02f ? 0.02f : std::min(c, 0.3f);
    } else {
        const float c = 0.1f * std::pow(1.008f, float(level)) + 0.02f;
        b = c < 0.12f ? 0.12f : std::min(c, 0.3f);
    }
    return isRevive ? b / 2 : b;
}

float BossController::TeleportChance(int level, float waitTime_) {
    // The factor before the wait time stops growing at 30, reached at level 125. At level 51 it is
    // 15.2, and with a wait of about 0.40 s the weight is 6.1, so seven of the hundred draws open
    // the zone.
    if (level >= 51) return std::clamp(0.2f * float(level) + 5.0f, 5.0f, 30.0f) * waitTime_;
    if (level >= 31) return 5.0f * waitTime_;
    return 0;
}

int BossController::KillCoins(int drawn, bool isHead) {
    // The extra fifth is cut to whole coins, so it adds nothing to a body kill: 4 stays 4. A head
    // kill with 4 drawn gives 12 + 2 = 14.
    const int k = isHead ? 3 * drawn : drawn;
    return k + k / 5;
}

int BossController::KillPoints(int level, bool isHead) {
    return (isHead ? 10 : 5) * level;
}

// The row passed in is never returned. Row 0 shares the default branch with out-of-range values,
// which therefore also land in row 1 or 2.
int BossController::NextRow(int row) {
    const bool first = Random::Range(0, 2) == 0;
    switch (row) {
        case 2:
            return first ? 0 : 1;
        case 1:
            return first ? 0 : 2;
        default:
            return first ? 1 : 2;
    }
}

// ---- Content ----

void BossController::ReadFields(FieldReader& r, BossController& b) {
    StickMan::ReadFields(r, b);
    ReadBossRows(r, "postionEnemys", b.postionEnemys);
    r.Field("idPostion", b.idPostion);
    r.Field("damage", b.damage);
    r.Field("accelAngle", b.accelAngle);
    r.Field("accelForce", b.accelForce);
    r.Ref("checkTeleport", b.checkTeleport);
}

KELVO_REGISTER_COMPONENT(BossController, "BossController", &BossController::ReadFields);

// ---- Life ----

void BossController::OnStart(float damage_, float hp_) {
    damage = damage_;
    isMove = false;
    hp = hp_;
    curHp = hp_;
}

void BossController::SpawnHealthBar() {
    // The boss's bar belongs to the match screen: nothing comes from the pool and the health the
    // spawn gave it is kept.
    if (UIManager* ui = UIManager::instance) healthBar = ui->healthBarModeCampainPanel;
    if (!healthBar) Log::Warn("the match screen has no boss bar; the boss fights without one");
    SetHealthBar(false);
}

void BossController::Awake() {
    StickMan::Awake();
    // The zone has to know whose it is when an arrow crosses it.
    if (Node* zone = checkTeleport.Get()) {
        CheckTeleport* check = zone->GetComponent<CheckTeleport>();
        if (!check) check = zone->AddComponent<CheckTeleport>();
        check->boss = this;
    }
}

void BossController::Start() {
    // isFire is raised before the routine starts, so Update opens no cycle until the first delay
    // has passed.
    StickMan::Start();
    isFire = true;
    StartCoroutine(RespawnArrow(false, kFirstCycleDelay));
}

// A jump or freeze skips even the base update, while a boss waiting for its next arrow still gets
// it. The checks below run in order: blocked, no open cycle, drawing, and last the wait.
void BossController::Update() {
    GameController* gc = GameController::instance;
    if (!gc || gc->stateGame != StateGame::RunningGame) return;
    if (isJump || isFreeze) return;
    StickMan::Update();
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

// Resets the state a cycle depends on. The sweep starts at the shaft's present angle, brought into
// 0 to 360, and the draw starts at zero force.
void BossController::NewCycle() {
    isCountFire = true;
    isFiring = false;
    curTime = 0;
    waitTime = WaitTimeForLevel(Level(), InCampaign());
    BowScript* b = bow.Get();
    if (!b) return;
    rdAngleFire = b->angleAutoFire * kDegreesPerRadian;
    rdForceFire = b->forceAutoFire;
    if (Node* shaft = b->BowShaft.Get()) angleFire = AngleIn360(shaft->transform.localRotation);
    forceFire = 0;
}

void BossController::Decide() {
    const int level = Level();
    const bool campaign = InCampaign();
    // A draw of 0 to 99 must fall below the chance, so 25 passes on 0 to 24. A failed roll clears
    // isCountFire, and the next Update opens a new cycle with a new wait.
    if (Percent() >= ShootingChance(level, campaign)) {
        isCountFire = false;
        curTime = 0;
        return;
    }
    // A zone opened after the previous shot closes here, so it lasts until the boss commits to its
    // next shot and survives cycles that end without one.
    SetTeleportZone(false);
    if (campaign && PlayerAlive()) {
        const float shield = ShieldChance(level, waitTime);
        if (shield > 0 && shield > float(Percent())) GetShieldItem(kShieldSeconds, true);
    }
    Manager* m = Manager::instance;
    const float exact = ExactShotChance(level, campaign, m && m->isRevive);
    BowScript* b = bow.Get();
    if (!b) {
        Log::Error("boss \"", node->Path(), "\" has no bow; it cannot shoot");
        isCountFire = false;
        return;
    }
    // The argument is true for an inexact shot: with a chance of 0.12, draws from 0.12 upward miss
    // on purpose.
    b->CaculateAngleAndForceToTarget(Random::Range(0.0f, 1.0f) >= exact);
    if (m && m->autoExactly == 1) m->autoExactly = 2;
    // The bow gives its aim in radians while the sweep works in degrees, so 0.5 becomes about
    // 28.6.
    rdAngleFire = b->angleAutoFire * kDegreesPerRadian;
    rdForceFire = b->forceAutoFire;
    if (StickManAnimation* anim = stickManAnimation.Get()) {
        anim->stateStickMan = StateStickMan::Shooting;
        anim->OnShooting();
    }
    Fire();
    // Set after the first Fire, even if that call already finished the draw. isFire then holds
    // Update back, and NewCycle clears this flag.
    isFiring = true;
}

void BossController::Fire() {
    BowScript* b = bow.Get();
    if (!b) return;
    // angleFire and forceFire hold the progress between frames. Once the call reports true, isFire
    // stops further draws until RespawnArrow clears it.
    if (SweepAndDraw(*b, angleFire, forceFire, rdAngleFire, rdForceFire, accelAngle, accelForce)) {
        isFire = true;
        StartCoroutine(RespawnArrow(true, 1.0f));
    }
}

Routine BossController::RespawnArrow(bool isSpawnArrow, float timeRespawn) {
    co_await Wait(timeRespawn);
    // The boss may die during the wait. Leaving here keeps isFire set, so no new cycle opens.
    if (isDie) co_return;
    if (isSpawnArrow) {
        if (BowScript* b = bow.Get()) b->BeginBowDraw(false);
        if (StickManAnimation* anim = stickManAnimation.Get()) anim->OnIdle();
    }
    isFire = false;
    isCountFire = false;
    // A boss on the move is hard enough to hit; only one that stands may open a zone.
    if (!InCampaign() || isMove) co_return;
    // waitTime is the length of the last cycle. In the call made from Start no cycle has run yet,
    // so the weight is 0 and no zone opens.
    const float chance = TeleportChance(Level(), waitTime);
    if (chance > 0 && chance > float(Percent())) SetTeleportZone(true);
}

void BossController::SetTeleportZone(bool open) {
    if (Node* zone = checkTeleport.Get()) zone->SetActive(open);
}

Routine BossController::Teleport() {
    // Runs as a routine of Manager: this boss is hidden below, and may be gone by the time the
    // wait is over, so after it only the handle is trusted.
    Handle<BossController> self = this;
    const std::vector<PostionEnemy> rows = EnemyTemplateRows();
    if (rows.size() < 3) {
        Log::Error("the wave archer's template has ", rows.size(),
                   " rows; a boss needs 3 to teleport and stays where it is");
        co_return;
    }
    // An idPostion outside 0 to 2 is pulled to the nearest row before the draw. The stored row
    // changes only after the wait, together with the position.
    const int row = NextRow(std::clamp(idPostion, 0, 2));
    const Vec2 landing = TeleportLanding(rows, row);
    FlashTeleport(transform->GetPosition());
    node->SetActive(false);

    co_await Wait(kTeleportSeconds);
    BossController* boss = self.Get();
    if (!boss) co_return;
    const float z = boss->transform->GetPosition().z;
    boss->transform->SetPosition(Vec3(landing.x, landing.y, z));
    boss->idPostion = row;
    boss->SetTeleportZone(false);
    boss->node->SetActive(true);
    // Whatever draw was under way is lost with the jump.
    boss->isFire = false;
    boss->isCountFire = false;
}

void BossController::ReleaseOutfit() { DropHelmet(); }

// ---- Hits and death ----

void BossController::GetHit(float damage_, const std::string& bodyPartName,
                            ParticleSystem* effectBody, ParticleSystem* effectHead, float angle) {
    // The base call must come first, since CaculateBonus reads the health left after this hit.
    StickMan::GetHit(damage_, bodyPartName, effectBody, effectHead, angle);
    CaculateBonus(bodyPartName);
}

void BossController::CaculateBonus(const std::string& bodyPartName) {
    if (curHp > 0 || isRewarded) return;
    const bool head = bodyPartName == "Head";
    if (head)
        PlayerPrefs::SetInt(SaveKeys::HeadshotCount,
                            PlayerPrefs::GetInt(SaveKeys::HeadshotCount) + 1);
    PayKill(head);
}

void BossController::GetBomb(float damage_) {
    StickMan::GetBomb(damage_);
    if (curHp > 0 || isRewarded) return;
    RefreshItemButtons();
    PayKill(false);
}

void BossController::PayKill(bool isHead) {
    // Raised before anything is paid, so another hit during the fall returns early in
    // CaculateBonus or GetBomb.
    isRewarded = true;
    ReleaseOutfit();
    const int drawn = Random::Range(3, 5);
    // Each flying coin credits itself through the coin counter when it lands.
    SpawnCoinEffect(KillCoins(drawn, isHead));
    AddPoints(KillPoints(Level(), isHead));
    Die();
}

Routine BossController::DestroyGameObject() {
    SetTeleportZone(false);
    // The shield and its bubble go at once; otherwise they would stay on the falling body through
    // the wait.
    isShield = false;
    if (Node* bubble = effectShield.Get()) bubble->SetActive(false);
    // From here the player cannot fall: the level is already won.
    if (Manager* m = Manager::instance) m->isEndGame = true;
    co_await Wait(kWinDelay);
    if (InCampaign()) {
        Log::Info("boss down: level ", Level(), " is won");
        if (Manager* m = Manager::instance) m->OnEndWinGameCampain();
    }
    // The node goes last, after the win has been reported, because this routine still belongs to
    // the boss.
    Destroy(node);
}

}  // namespace kelvo
