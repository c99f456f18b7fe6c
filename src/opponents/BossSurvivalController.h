#pragma once
// BossSurvivalController: the boss of one survival stage. It fights like the campaign boss with
// its numbers taken from the survival stage instead of the campaign level, shows its health in
// the survival HUD's bar, calls in an escort archer whenever it has stood alone with the player
// for a while, and pays a coin gift when it falls: the stage's own number times ten the first
// time that stage is beaten, a handful of coins on a replay.
#include <string>

#include "combat/StickMan.h"

namespace kelvo {

class BossSurvivalController : public StickMan {
public:
    /// Damage of its arrows; the bow copies it.
    float damage = 0;
    /// The row the boss stands in (0 to 2).
    int idPostion = 0;
    /// Bow sweep speed, degrees per second, and draw speed, force units per second.
    float accelAngle = 0;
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

public:
    /// Seconds of cycling spent alone with the player since the last escort came.
    float curTimeSpawnEnemy = 0;
    bool isSpawnEnemy = false;
    /// Seconds alone with the player before an escort is called in.
    float timeWaitSpawn = 5;
    /// The teleport zone; its collider is tagged "CheckTeleport".
    Handle<Node> checkTeleport;

    /// Percent chance (0 to 100) that a cycle at survival stage `stage` ends in a shot.
    static int ShootingChance(int stage);
    /// Coins of the gift for beating `stage` with `maxStage` the highest reached; `drawn` is the
    /// 5-9 draw a replayed stage pays.
    static int GiftCoins(int stage, int maxStage, int drawn);

    static void ReadFields(FieldReader& r, BossSurvivalController& b);

    /// Sets the arrow damage and full health and stops the patrol; called by spawning.
    void OnStart(float damage, float hp);
    /// Takes the survival HUD's boss bar as this fighter's bar, filled at once.
    void SpawnHealthBar();

    void Awake() override;
    void Start() override;
    void Update() override;

    void GetHit(float damage, const std::string& bodyPartName, ParticleSystem* effectBody,
                ParticleSystem* effectHead, float angle) override;
    void CaculateBonus(const std::string& bodyPartName) override;
    void GetBomb(float damage) override;
    Routine DestroyGameObject() override;

    void Fire();
    Routine RespawnArrow(bool isSpawnArrow, float timeRespawn);
    /// Vanishes and reappears in another row 0.5 s later; run by Manager::BossSurvivalTeleport.
    Routine Teleport();
    /// The coin gift of a beaten stage, announced on the gold gift panel.
    void BonusGold();
    void ReleaseOutfit();
    void SetTeleportZone(bool open);

    /// Seconds the summon count has run, for tests and the debug overlay.
    float SummonSeconds() const { return curTimeSpawnEnemy; }
    /// Seconds of one decision cycle now.
    float WaitTime() const { return waitTime; }

private:
    void NewCycle();
    void Decide();
    /// Counts time alone with the player and calls in an escort when it is up.
    void CountSummon();
    void Kill(bool isHead);
    /// The kill has been taken into account; a blast in the same step as an arrow counts once.
    bool isKilled = false;
};

}  // namespace kelvo
