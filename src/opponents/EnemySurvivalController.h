#pragma once
// EnemySurvivalController: the escort archer a survival boss calls in. It shoots like the
// campaign's wave archer at the player's campaign level, with no first-match lesson, and its
// death pays, scores and counts nothing: it only takes an arrow or two off the player.
#include <string>
#include <vector>

#include "combat/StickMan.h"
#include "opponents/PostionEnemy.h"

namespace kelvo {

class EnemySurvivalController : public StickMan {
public:
    std::vector<PostionEnemy> postionEnemys;
    int idPostion = 0;
    float damage = 0;
    float accelAngle = 0;
    float accelForce = 0;

private:
    float curTime = 0;
    bool isFire = false;

public:
    bool isCountFire = false;
    bool isFiring = false;

private:
    float timeFire = 0;
    float rdAngleFire = 0;
    float angleFire = 0;
    float rdForceFire = 0;
    float forceFire = 0;
    float waitTime = 0;
    bool isKilled = false;

public:
    static void ReadFields(FieldReader& r, EnemySurvivalController& e);

    /// Sets the arrow damage and full health; called before the bow is set up.
    void OnStart(float damage, float hp);

    void Start() override;
    void Update() override;

    void GetHit(float damage, const std::string& bodyPartName, ParticleSystem* effectBody,
                ParticleSystem* effectHead, float angle) override;
    void CaculateBonus(const std::string& bodyPartName) override;
    void GetBomb(float damage) override;
    Routine DestroyGameObject() override;

    void Fire();
    Routine RespawnArrow(bool isSpawnArrow, float timeRespawn);

private:
    void Decide();
};

}  // namespace kelvo
