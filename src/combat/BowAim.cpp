/*
 * Solves an opponent's shot backwards, from the point to hit to the draw that hits it. PlanShot
 * first settles the target, shifted for a miss, or returns a finished random shot. For a target,
 * the caller feeds StepsFor into LaunchVelocity and ToDraw. No state is kept between calls.
 */
#include "combat/BowAim.h"

#include <algorithm>
#include <cmath>

#include "combat/GamePlayProcess.h"
#include "platform/Random.h"

namespace kelvo {

int BowAim::StepsFor(float distance) {
    // Two steps per unit: a shot takes about as long at every range, so near and far opponents
    // feel alike. A target closer than a unit still needs a step to be reached at all.
    return std::max(2 * static_cast<int>(std::floor(distance)), 1);
}

Vec2 BowAim::LaunchVelocity(Vec2 origin, Vec2 target, int steps, float gravity, float dt) {
    const float n = static_cast<float>(steps);
    const float time = n * dt;
    const float vx = (target.x - origin.x) / time;
    // Gravity acts after each move, so n steps fall gravity x dt² x (0 + 1 + ... + (n - 1)), not
    // the continuous half g t². Ten steps of 0.02 under gravity 1 drop 0.018. `steps` and `dt`
    // must not be zero.
    const float vy = (target.y - origin.y + gravity * (n - 1) * n * dt * dt / 2) / time;
    return {vx, vy};
}

BowAim::Shot BowAim::ToDraw(Vec2 velocity, float ratioPerForce, int control) {
    const float alpha = std::atan2(velocity.y, velocity.x);
    Shot shot;
    // A draw along (1, tan angle) is 1 / cos(angle) times longer than its force; the cosine
    // cancels that, leaving a pull of |vx| / ratioPerForce.
    shot.forceAutoFire =
        ratioPerForce != 0 ? std::fabs(std::cos(alpha) * velocity.x / ratioPerForce) : 0.0f;
    shot.angleAutoFire = control == 1 ? -alpha : -GamePlayProcess::CaculateAngle(alpha);
    return shot;
}

BowAim::Shot BowAim::RandomShot(bool signedForce) {
    Shot shot;
    shot.angleAutoFire = Random::Range(kRandomAngleLow, kRandomAngleHigh) * Deg2Rad;
    shot.forceAutoFire = Random::Range(2.0f, 5.0f) * std::cos(shot.angleAutoFire);
    if (signedForce) {
        if (Random::Range(0, 2) == 0) shot.forceAutoFire = -shot.forceAutoFire;
    } else {
        shot.forceAutoFire = std::fabs(shot.forceAutoFire);
    }
    return shot;
}

BowAim::Plan BowAim::PlanShot(Vec2 target, const Situation& situation) {
    Plan plan;
    plan.target = target;
    const bool three = situation.arrowsPerShot >= 3;
    const bool two = situation.arrowsPerShot == 2;
    if (situation.easyMisses) {
        // Over or under by more than a fighter's height, further for bows that spread.
        if (Random::Range(0, 2) == 0) {
            plan.target.y += three ? 3 * Random::Range(7.0f, 8.5f)
                             : two ? 2 * Random::Range(6.0f, 8.5f)
                                   : 1.5f * Random::Range(5.0f, 8.5f);
        } else {
            plan.target.y -= three ? 2.5f * Random::Range(6.5f, 8.0f)
                             : two ? 2 * Random::Range(6.0f, 8.5f)
                                   : Random::Range(5.0f, 8.5f);
        }
    } else if (situation.isShot) {
        // Easy misses take precedence over this roll. At level 10 the chance is about 0.19, so
        // roughly four shots in five go random.
        if (Random::Value() >= NearMissChance(situation.level)) {
            plan.random = true;
            plan.shot = RandomShot(false);
            return plan;
        }
        if (Random::Range(0, 2) == 0)
            plan.target.y += Random::Range(7.5f, 9.0f);
        else
            plan.target.x += Random::Range(5.0f, 7.0f);
    }
    return plan;
}

float BowAim::NearMissChance(int level) {
    // Level 0 gives 0.09, raised to 0.1; the upper limit takes over from level 27.
    const float p = 0.09f * std::pow(1.08f, static_cast<float>(level));
    return std::clamp(p, 0.1f, 0.7f);
}

}  // namespace kelvo
