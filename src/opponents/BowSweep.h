#pragma once
// The opponents' way of shooting: each frame the bow turns towards the computed angle, then the
// pull builds up to the computed force, and at both it lets go.
namespace kelvo {

class BowScript;

/// One frame of the sweep and draw (angles in degrees). True on the frame the arrow is released.
bool SweepAndDraw(BowScript& bow, float& angleFire, float& forceFire, float rdAngleFire, float rdForceFire,
                  float accelAngle, float accelForce);

}  // namespace kelvo
