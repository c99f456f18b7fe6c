#pragma once
// EnemyController: the ordinary archer of the campaign waves, also the Halloween mode's enemy.
// It decides on its own when to shoot, computes its aim with its bow, sweeps the bow to that
// angle and draws to that force over a few frames, releases, and nocks again a second later.
// It grows more accurate and fires more often with the campaign level, and pays the player
// when it dies.
#include <string>
#include <vector>

#include "combat/StickMan.h"
#include "game/Mode.h"
#include "opponents/PostionEnemy.h"

namespace kelvo {

class EnemyController : public StickMan {
public:
    /// The rows of the enemy side.
    std::vector<PostionEnemy> postionEnemys;
    /// The row this enemy stands in.
    int idPostion = 0;
    /// Damage of its arrows; the bow copies it.
    float damage = 0;
    /// Bow sweep speed, degrees per second.
    float accelAngle = 0;
    /// Draw speed, force units per second.
    float accelForce = 0;

private:
    float curTime = 0;
    bool isFire = false;

public:
    /// A decision cycle is running.
    bool isCountFire = false;
    /// The bow is being swept and drawn.
    bool isFiring = false;

private:
    float timeFire = 0;
    float rdAngleFire = 0;
    float rdForceFire = 0;
    float angleFire = 0;
    float forceFire = 0;
    float waitTime = 0;

public:
    /// Length of one decision cycle at a campaign level, seconds (0.2 to 0.6).
    static float WaitTimeForLevel(int level);
    /// Percent chance (0 to 100) that a cycle ends in a shot.
    static int ShootingChance(int level, bool isCampaign, int autoExactly);
    /// Chance (0 to 1) that a shot is aimed exactly at the player.
    static float ExactShotChance(int level, bool isCampaign, int autoExactly, bool isRevive);
    /// Percent weight of a free shield per cycle second; 0 below level 31.
    static float ShieldChance(int level);
    /// Coins paid for n reward units: n plus a fifth of n, rounded down.
    static int CoinsFor(int n);

    /// Reads the fighter's and the archer's fields from content.
    static void ReadFields(FieldReader& r, EnemyController& e);

    /// Sets the arrow damage and full health; called before the bow is set up.
    void OnStart(float damage, float hp);

    void Start() override;
    void Update() override;

    void GetHit(float damage, const std::string& bodyPartName, ParticleSystem* effectBody,
                ParticleSystem* effectHead, float angle) override;
    void CaculateBonus(const std::string& bodyPartName) override;
    void GetBomb(float damage) override;
    Routine DestroyGameObject() override;

    /// The Halloween reward of a kill.
    void CaculateBonusHalloween(const std::string& bodyPartName);
    /// One draw of the Halloween reward table.
    void BonusHalloween();
    /// One frame of the sweep and draw.
    void Fire();
    /// Waits `timeRespawn` seconds, nocks a new arrow when asked, and opens a new cycle.
    Routine RespawnArrow(bool isSpawnArrow, float timeRespawn);
    /// Waits, then removes the body.
    Routine DestroyEnemy();

private:
    /// The end of a decision cycle: shoot or start over.
    void Decide();
    /// Points, experience and coins of a campaign kill.
    void PayCampaignKill(int points, int experience, int coins);
};

}  // namespace kelvo
