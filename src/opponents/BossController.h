#pragma once
// BossController: the boss that closes every campaign level. It fights like the wave archers,
// with its own timing, accuracy and shield use, shows its health in the match screen's boss bar,
// and can teleport: after some of its shots it opens a zone near itself, and a player arrow
// through that zone makes it vanish and reappear in another row. Its death wins the level.
#include <string>
#include <vector>

#include "combat/StickMan.h"
#include "opponents/PostionEnemy.h"

namespace kelvo {

class BossController : public StickMan {
public:
    /// Kept for content; the rows of a teleport come from the wave archer's template.
    std::vector<PostionEnemy> postionEnemys;
    /// The row the boss stands in (0 to 2).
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
    /// The reward has been paid and the removal started; a second blast pays nothing.
    bool isRewarded = false;

public:
    /// The teleport zone; its collider is tagged "CheckTeleport" and carries a CheckTeleport.
    Handle<Node> checkTeleport;

    /// Length of one decision cycle, seconds: 0.2 outside the campaign, 0.2 to 0.6 by level in it.
    static float WaitTimeForLevel(int level, bool isCampaign);
    /// Percent chance (0 to 100) that a cycle ends in a shot.
    static int ShootingChance(int level, bool isCampaign);
    /// Weight compared with a 0-99 draw for a free shield when shooting; 0 at level 10 and below.
    static float ShieldChance(int level, float waitTime);
    /// Chance (0 to 1) that a shot is aimed exactly at the player.
    static float ExactShotChance(int level, bool isCampaign, bool isRevive);
    /// Weight compared with a 0-99 draw for opening the zone after a shot; 0 at level 30 and below.
    static float TeleportChance(int level, float waitTime);
    /// Flying coins of a kill from the drawn 3 or 4: tripled for a head kill, plus a fifth.
    static int KillCoins(int drawn, bool isHead);
    /// Points of a kill: 5 per level, doubled for a head kill.
    static int KillPoints(int level, bool isHead);
    /// The row a teleport from `row` lands in, drawn between the two others.
    static int NextRow(int row);

    /// Reads the fighter's and the boss's fields from content.
    static void ReadFields(FieldReader& r, BossController& b);

    /// Sets the arrow damage and full health and stops the patrol; called by spawning.
    void OnStart(float damage, float hp);
    /// Takes the match screen's boss bar as this fighter's bar, filled at once.
    void SpawnHealthBar();

    void Awake() override;
    void Start() override;
    void Update() override;

    void GetHit(float damage, const std::string& bodyPartName, ParticleSystem* effectBody,
                ParticleSystem* effectHead, float angle) override;
    void CaculateBonus(const std::string& bodyPartName) override;
    void GetBomb(float damage) override;
    Routine DestroyGameObject() override;

    /// One frame of the sweep and draw.
    void Fire();
    /// Waits `timeRespawn` seconds, nocks a new arrow when asked, opens a new cycle and may open
    /// the teleport zone.
    Routine RespawnArrow(bool isSpawnArrow, float timeRespawn);
    /// Vanishes and reappears in another row 0.5 s later; run as a routine of Manager so that it
    /// outlives the boss being hidden (Manager::BossTeleport).
    Routine Teleport();
    /// Drops the helmet.
    void ReleaseOutfit();
    /// Shows or hides the teleport zone.
    void SetTeleportZone(bool open);

private:
    void NewCycle();
    /// The end of a decision cycle: shoot or start over.
    void Decide();
    /// Coins, points and removal of a kill.
    void PayKill(bool isHead);
};

}  // namespace kelvo
