#pragma once
// BossHalloweenController: the boss of the Halloween mode. A simpler boss than the campaign's: a
// fixed rhythm (a 0.4 s cycle with a one-in-four chance to shoot) and a low, fixed chance of an
// exact shot, no shield and no teleport, an ordinary pooled health bar, and on death the Halloween
// kill reward. Its death does not end the match; the mode decides that.
#include <string>
#include <vector>

#include "combat/StickMan.h"
#include "opponents/PostionEnemy.h"

namespace kelvo {

class BossHalloweenController : public StickMan {
public:
    /// Kept for content; not read.
    std::vector<PostionEnemy> postionEnemys;
    int idPostion = 0;
    /// Damage of its arrows; the bow copies it.
    float damage = 0;

private:
    bool rdFire = false;

public:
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
    float angleFire = 0;
    float rdForceFire = 0;
    float forceFire = 0;
    float waitTime = 0;
    /// The reward has been paid and the removal started; a later blast or burn pays nothing.
    bool isRewarded = false;

public:
    /// Seconds before the first cycle, of one cycle, and from a release to the next arrow.
    static constexpr float kFirstWait = 2.0f;
    static constexpr float kCycleSeconds = 0.4f;
    static constexpr float kRenockSeconds = 1.0f;
    /// Percent chance that a cycle ends in a shot, and the chance of an exact shot.
    static constexpr int kShootingChance = 25;
    static constexpr float kExactShotChance = 0.075f;
    /// Seconds from death to the body's removal.
    static constexpr float kRemovalSeconds = 3.0f;

    static void ReadFields(FieldReader& r, BossHalloweenController& b);

    /// Sets the arrow damage and full health and stops the patrol; called before the bow's set-up.
    void OnStart(float damage, float hp);

    void Start() override;
    void Update() override;

    void GetHit(float damage, const std::string& bodyPartName, ParticleSystem* effectBody,
                ParticleSystem* effectHead, float angle) override;
    void CaculateBonus(const std::string& bodyPartName) override;
    void GetBomb(float damage) override;
    Routine DestroyGameObject() override;

    /// One frame of the sweep and draw.
    void Fire();
    /// Waits `timeRespawn` seconds, nocks a new arrow when asked, and opens a new cycle.
    Routine RespawnArrow(bool isSpawnArrow, float timeRespawn);
    /// The Halloween kill reward.
    void BonusHalloween();
    /// Drops the helmet.
    void ReleaseOutfit();

private:
    void NewCycle();
    /// The end of a cycle: shoot or start over.
    void Decide();
    /// Helmet, bar, reward and removal of a kill.
    void OnKilled();
};

}  // namespace kelvo
