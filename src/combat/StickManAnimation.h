#pragma once
// StickManAnimation: the fighter's idle breathing. The torso bobs down and up by 0.2 units while
// the feet stay planted (each leg's knee is solved from hip and foot), and the bow sways with it.
#include "combat/StickManEnums.h"
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/content/FieldReader.h"

namespace kelvo {

class LimbSpace;
class StickMan;

class StickManAnimation : public Component {
public:
    StateStickMan stateStickMan = StateStickMan::None;

private:
    Handle<StickMan> stickMan;

public:
    Handle<Node> torso;
    Handle<Node> L_LegLower;
    Handle<Node> L_LegUpper;
    Handle<Node> R_LegLower;
    Handle<Node> R_LegUpper;

private:
    /// Length of one leg segment.
    float r0 = 1.27f;
    /// The torso's local rest position.
    Vec3 startPosTorso{0, 0, 0};
    /// Sway of the bow, radians.
    float curAngle = 0;
    /// The torso's local height.
    float curPos = 0;
    /// Bob speed, units per second, and bow sway, radians per second (template values).
    float speed = 0;
    float speedAngle = 0;
    /// +1 rising, -1 sinking.
    float dir = -1;

public:
    static void ReadFields(FieldReader& r, StickManAnimation& a);

    void Awake() override;
    void Update() override;

    /// Enters Idle.
    void OnStart();
    /// Starts the breathing from the rest pose with the bow at 55 degrees.
    void OnIdle();
    /// Puts the torso back at rest and plants both legs (the caller sets the state).
    void OnShooting();
    void CaculateLLeg();
    void CaculateRLeg();

    /// Lowest the torso sinks below its rest height.
    static constexpr float kBobDepth = 0.2f;
    /// 55 degrees: the bow's rest angle.
    static constexpr float kIdleAngle = 0.9599311f;

private:
    void SolveLeg(Node* upper, Node* lower, LimbSpace& space);
};

}  // namespace kelvo
