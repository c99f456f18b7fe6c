/*
 * Moves an opponent's bow one frame towards its target angle and force, keeping progress in the
 * caller's variables.
 */
#include "opponents/BowSweep.h"

#include <algorithm>
#include <cmath>

#include "combat/BowScript.h"
#include "platform/Math.h"
#include "platform/Time.h"

namespace kelvo {

bool SweepAndDraw(BowScript& bow, float& angleFire, float& forceFire, float rdAngleFire, float rdForceFire,
                  float accelAngle, float accelForce) {
    bow.drawingBow = true;
    const float s = rdAngleFire - angleFire >= 0 ? 1.0f : -1.0f;
    angleFire += Time::smoothDeltaTime * accelAngle * s;
    // A step past the target is cut back: 40 plus 2 towards 41 gives 41, and the pull starts that
    // same frame.
    if ((s > 0 && angleFire >= rdAngleFire) || (s < 0 && angleFire <= rdAngleFire)) {
        angleFire = rdAngleFire;
        forceFire = std::min(forceFire + Time::smoothDeltaTime * accelForce, rdForceFire);
    }
    const float slope = std::tan(angleFire * Deg2Rad);
    bow.EnemyContinueBowDraw(Vec3(1, slope, 0), true, forceFire);
    // Exact comparison works because both values are set to their targets on arrival.
    if (forceFire != rdForceFire || angleFire != rdAngleFire) return false;
    bow.FireArrow(Vec3(forceFire, forceFire * slope, 0), true);
    bow.drawingBow = false;
    return true;
}

}  // namespace kelvo
