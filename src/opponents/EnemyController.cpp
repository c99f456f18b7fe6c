/*
 * Runs an ordinary archer from its first shot to its removal. Update opens a cycle, waits, and
 * calls Decide, which either gives the cycle up or aims and begins the sweep that Fire carries on;
 * RespawnArrow clears isFire, isCountFire and isFiring so the cycle can start over. A deadly hit
 * or bomb pays the reward of the current mode and calls Die. DestroyGameObject does the kill
 * bookkeeping, moves the campaign wave on and removes the node.
 */
#include "opponents/EnemyController.h"

#include <algorithm>
#include <cmath>

#include "combat/BowScript.h"
#include "modes/ModeHalloweenManager.h"
#include "opponents/BowSweep.h"
#include "opponents/HalloweenReward.h"
#include "combat/StickManAnimation.h"
#include "game/GameController.h"
#include "game/Manager.h"
#include "game/SaveKeys.h"
#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "platform/content/ComponentRegistry.h"
#include "ui/UIManager.h"

namespace kelvo {

namespace {

constexpr float kDegreesPerRadian = 57.29578f;

// Mode::Endless is what this code treats as the campaign. Without a GameController the answer is
// false, so callers take their other branch.
bool InCampaign() {
    GameController* gc = GameController::instance;
    return gc && gc->modePlay == Mode::Endless;
}

int Level() {
    GameController* gc = GameController::instance;
    return gc ? gc->level : 1;
}

void RefreshItemButtons() {
    if (UIManager* ui = UIManager::instance) {
        ui->SetHealTxtModeCampain();
        ui->SetShieldTxtModeCampain();
    }
}

void ShowNode(const Handle<Node>& n, bool on) {
    if (Node* p = n.Get()) p->SetActive(on);
}

// A draw from 0 to 99, both ends included.
int Percent() {
    return Random::Range(0, 100);
}

// A missing field leaves `rows` as it was. A malformed row fails the field and also leaves it,
// since the result is moved over only after every row has passed.
void ReadRows(FieldReader& r, std::vector<PostionEnemy>& rows) {
    const nlohmann::json* v = r.Raw("postionEnemys");
    if (!v) return;
    if (!v->is_array()) {
        r.Fail("postionEnemys", "expected an array of rows");
        return;
    }
    std::vector<PostionEnemy> read;
    for (const nlohmann::json& row : *v) {
        PostionEnemy p;
        bool ok = row.is_object();
        for (auto [key, out] :
             {std::pair{"minXAndY", &p.minXAndY}, std::pair{"maxXAndY", &p.maxXAndY}}) {
            // Once one point is bad the other is not looked at, which also avoids calling find on
            // a row that is no object.
            if (!ok) break;
            auto it = row.find(key);
            ok = it != row.end() && it->is_array() && it->size() == 2 && (*it)[0].is_number() &&
                 (*it)[1].is_number();
            if (ok) *out = Vec2((*it)[0].get<float>(), (*it)[1].get<float>());
        }
        if (!ok) {
            r.Fail("postionEnemys", "each row needs minXAndY and maxXAndY as [x, y]");
            return;
        }
        read.push_back(p);
    }
    rows = std::move(read);
}

}  // namespace

// ---- Level-dependent numbers ----

float EnemyController::WaitTimeForLevel(int level) {
    // Shortens the wait by level: 0.6 s at level 1, about 0.28 s at level 100, and never under 0.2
    // s.
    const float t = 0.5f * std::pow(0.99f, float(level - 1)) + 0.1f;
    return std::clamp(t, 0.2f, 0.6f);
}

// The order of the tests matters: outside the campaign the certain shot of autoExactly 1 does not
// apply. From level 20 the chance is half the level plus 10, so level 20 gives 20, level 100 gives
// 60, and level 150 reaches the cap of 85.
int EnemyController::ShootingChance(int level, bool isCampaign, int autoExactly) {
    if (!isCampaign) return 30;
    if (autoExactly == 1) return 100;
    if (level < 20) return 25;
    return std::clamp(level / 2 + 10, 10, 85);
}

// Returns a fraction of 1, not a percentage. Level 1 gives about 0.022, level 19 about 0.086 and
// level 20 about 0.137; from level 130 it stays at 0.3. The halving for a revive comes after the
// cap, so a revived player faces at most 0.15, but it does not touch the fixed results returned
// early.
float EnemyController::ExactShotChance(int level, bool isCampaign, int autoExactly, bool isRevive) {
    if (!isCampaign) return 0.15f;
    if (autoExactly == 1) return 1.0f;
    float c, floor;
    if (level < 20) {
        c = 0.02f * std::pow(1.08f, float(level));
        floor = 0.02f;
    } else {
        c = 0.1f * std::pow(1.008f, float(level)) + 0.02f;
        floor = 0.12f;
    }
    float b = c < floor ? floor : std::min(c, 0.3f);
    // A revived player gets an easier rest of the match.
    if (isRevive) b *= 0.5f;
    return b;
}

// A weight that Decide multiplies by the wait time before drawing. It is 0 up to level 30, 5 up to
// level 50, then grows slowly: level 100 gives 6.
float EnemyController::ShieldChance(int level) {
    if (level >= 51) return std::clamp(0.01f * float(level) + 5.0f, 5.0f, 30.0f);
    if (level >= 31) return 5.0f;
    return 0.0f;
}

// Adds a fifth, cut down to a whole number: 10 becomes 12, while the 1 and 2 used for kills stay 1
// and 2.
int EnemyController::CoinsFor(int n) {
    return n + int(0.2f * float(n));
}

// ---- Content ----

void EnemyController::ReadFields(FieldReader& r, EnemyController& e) {
    StickMan::ReadFields(r, e);
    ReadRows(r, e.postionEnemys);
    r.Field("idPostion", e.idPostion);
    r.Field("damage", e.damage);
    r.Field("accelAngle", e.accelAngle);
    r.Field("accelForce", e.accelForce);
}

KELVO_REGISTER_COMPONENT(EnemyController, "EnemyController", &EnemyController::ReadFields);

// ---- Life ----

void EnemyController::OnStart(float damage_, float hp_) {
    damage = damage_;
    hp = hp_;
    curHp = hp_;
}

void EnemyController::Start() {
    StickMan::Start();
    // Nobody is shot at the moment they appear.
    isFire = true;
    // `false` skips the new arrow and the idle pose; the call only clears the flags after one
    // second, which lets the first cycle open.
    StartCoroutine(RespawnArrow(false, 1));
}

void EnemyController::Update() {
    GameController* gc = GameController::instance;
    // While frozen or not ready, the base update is skipped as well and the running wait stands
    // still.
    if (!gc || gc->stateGame != StateGame::RunningGame || !isReady || isFreeze) return;
    StickMan::Update();
    if (isFire || isDie) return;

    // This frame only sets the cycle up; the clock starts counting on the next one.
    if (!isCountFire) {
        isCountFire = true;
        isFiring = false;
        curTime = 0;
        waitTime = WaitTimeForLevel(gc->level);
        BowScript* b = bow.Get();
        Node* shaft = b ? b->BowShaft.Get() : nullptr;
        const float rest = shaft ? shaft->transform.localRotation : 0.0f;
        angleFire = std::fmod(rest, 360.0f);
        // fmod keeps the sign, so a shaft resting at -30 starts the sweep from 330.
        if (angleFire < 0) angleFire += 360.0f;
        forceFire = 0;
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

// Uses the GameController unchecked, so it may only be called where one is known to exist, as
// Update makes sure.
void EnemyController::Decide() {
    GameController* gc = GameController::instance;
    Manager* m = Manager::instance;
    const bool campaign = InCampaign();
    const int autoExactly = m ? m->autoExactly : 0;
    BowScript* b = bow.Get();
    // Until the first-run tutorial has been played the player learns in peace.
    const bool shoots = gc->isPlayTutorial == 1 &&
                        Percent() < ShootingChance(gc->level, campaign, autoExactly) && b;
    // The bow was part of the test above, so the rest of the method can use `b` without checking.
    // Giving up here makes the next Update start a new cycle.
    if (!shoots) {
        isCountFire = false;
        isFiring = false;
        return;
    }

    StickMan* player = m ? m->player1.Get() : nullptr;
    if (campaign && player && !player->isDie) {
        const float weight = ShieldChance(gc->level);
        // At level 31 the wait is about 0.47 s, so the weight of 5 becomes about 2.35 and beats
        // the draws 0, 1 and 2: a shield in 3 of 100 shots.
        if (weight > 0 && weight * waitTime > float(Percent())) GetShieldItem(1.5f, true);
    }

    const float exact = ExactShotChance(gc->level, campaign, autoExactly, m && m->isRevive);
    // The argument is true when the draw fails the exact chance. With autoExactly at 1 in the
    // campaign, that chance is 1.
    b->CaculateAngleAndForceToTarget(Random::Range(0.0f, 1.0f) >= exact);
    // The item tutorial's certain hit has now been fired.
    if (m && m->autoExactly == 1) m->autoExactly = 2;

    // The aim has to be computed before these are read; the angle is turned from radians into the
    // degrees the sweep uses.
    rdAngleFire = b->angleAutoFire * kDegreesPerRadian;
    rdForceFire = b->forceAutoFire;
    if (StickManAnimation* anim = stickManAnimation.Get()) anim->OnShooting();
    Fire();
    isFiring = true;
}

// Called once from Decide and then every frame from Update until the sweep reports the release.
// isFire then keeps Update out until RespawnArrow has run.
void EnemyController::Fire() {
    BowScript* b = bow.Get();
    if (!b) return;
    if (SweepAndDraw(*b, angleFire, forceFire, rdAngleFire, rdForceFire, accelAngle, accelForce)) {
        isFire = true;
        StartCoroutine(RespawnArrow(true, 1));
    }
}

Routine EnemyController::RespawnArrow(bool isSpawnArrow, float timeRespawn) {
    co_await Wait(timeRespawn);
    // An archer that died during the wait is left as it is, with isFire still set.
    if (isDie) co_return;
    if (isSpawnArrow) {
        if (BowScript* b = bow.Get()) b->BeginBowDraw(false);
        if (StickManAnimation* anim = stickManAnimation.Get()) anim->OnIdle();
    }
    isFire = false;
    isCountFire = false;
    isFiring = false;
}

// ---- Hits and rewards ----

void EnemyController::GetHit(float damage_, const std::string& bodyPartName,
                             ParticleSystem* effectBody, ParticleSystem* effectHead, float angle) {
    // Damage comes first, since both bonus methods return at once while any health is left.
    StickMan::GetHit(damage_, bodyPartName, effectBody, effectHead, angle);
    if (InCampaign())
        CaculateBonus(bodyPartName);
    else
        CaculateBonusHalloween(bodyPartName);
}

// A headshot doubles the pay: at level 12 it gives 24 points, 2 experience and 2 coins, against
// 12, 1 and 1 for any other part.
void EnemyController::CaculateBonus(const std::string& bodyPartName) {
    if (curHp > 0) return;
    RecycleHealthBar();
    const int level = Level();
    if (bodyPartName == "Head") {
        PlayerPrefs::SetInt(SaveKeys::HeadshotCount,
                            PlayerPrefs::GetInt(SaveKeys::HeadshotCount) + 1);
        PayCampaignKill(2 * level, 2, CoinsFor(2));
    } else {
        PayCampaignKill(level, 1, CoinsFor(1));
    }
    Die();
}

void EnemyController::PayCampaignKill(int points, int experience, int coins) {
    GameController* gc = GameController::instance;
    if (gc) gc->exp += experience;
    // Each flying coin credits itself through the coin counter when it lands.
    SpawnCoinEffect(coins);
    // The HUD counts the points up and stores them; without a HUD they are kept here.
    if (UIManager* ui = UIManager::instance) {
        ui->RunEffectScoreModeCampain(points);
    } else if (gc) {
        // The best score is stored only when this kill has passed it.
        gc->score += points;
        PlayerPrefs::SetInt(SaveKeys::CurScore, gc->score);
        if (gc->score > gc->bestScore) {
            gc->bestScore = gc->score;
            PlayerPrefs::SetInt(SaveKeys::BestScore, gc->bestScore);
        }
    }
    RefreshItemButtons();
}

// The body part is ignored, so a headshot earns nothing extra here.
void EnemyController::CaculateBonusHalloween(const std::string& /*bodyPartName*/) {
    if (curHp > 0) return;
    RecycleHealthBar();
    BonusHalloween();
    Die();
}

void EnemyController::BonusHalloween() {
    PayHalloweenReward(*this, true);
}

void EnemyController::GetBomb(float damage_) {
    // Taken before the base call, which may change isDie, so a blast on an archer already dead
    // does not pay a second time.
    const bool wasDead = isDie;
    StickMan::GetBomb(damage_);
    if (curHp > 0 || wasDead) return;
    RecycleHealthBar();
    if (InCampaign())
        PayCampaignKill(Level(), 1, 1);
    else
        BonusHalloween();
    Die();
}

// ---- Removal ----

Routine EnemyController::DestroyGameObject() {
    ShowNode(effectShield, false);
    GameController* gc = GameController::instance;
    Manager* m = Manager::instance;
    if (!InCampaign()) {
        const int count = PlayerPrefs::GetInt(SaveKeys::EnemyCount);
        // A count of 0 or 1 is left alone here, so kills outside the campaign do not use up the
        // first kill that the item tutorial below waits for.
        if (count > 1) PlayerPrefs::SetInt(SaveKeys::EnemyCount, count + 1);
        if (ModeHalloweenManager* mode = ModeHalloweenManager::instance) mode->countEnemy -= 1;
    } else if (gc && gc->isPlayTutorial == 1) {
        const int count = PlayerPrefs::GetInt(SaveKeys::EnemyCount) + 1;
        PlayerPrefs::SetInt(SaveKeys::EnemyCount, count);
        if (UIManager* ui = UIManager::instance; ui && m) ui->SetProgressBarLevel(m->expEnough);
        // The first kill of a player who holds a heal item teaches the item.
        if (count == 1 && gc->heal > 0 && m) {
            ShowNode(m->bgTutorialItem, true);
            ShowNode(m->tutorialItem, true);
            ShowNode(m->tutorialItem1, true);
        }
        // The first kill closes the tutorial hand; from now on the aiming hint is the short one.
        if (UIManager* ui = UIManager::instance) {
            if (Node* hand = ui->animTutorial.Get(); hand && hand->ActiveSelf()) {
                hand->SetActive(false);
                gc->isSpawnSuperHintFire = 1;
            }
        }
    }

    co_await Wait(1.0f);
    // Fetched again because the Manager may have changed or gone during the wait.
    m = Manager::instance;
    // The next archer, or the boss once the player has gathered enough experience.
    if (InCampaign() && m && !m->isSpawnBoss) m->WaveStep(isMove);
    // Adds another 1.5 s, so the body stays 2.5 s in all, and the wave moves on before it
    // disappears.
    co_await DestroyEnemy();
}

Routine EnemyController::DestroyEnemy() {
    co_await Wait(1.5f);
    Destroy(node);
}

}  // namespace kelvo
