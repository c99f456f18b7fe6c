#pragma once
// Rigid bodies: what moves under physics. Dynamic bodies fall, get pushed and write their pose to
// their node after every physics step; kinematic bodies move only by velocity or MovePosition;
// static ones stay put. A body held by constraints (FreezeAll) stays exactly where its node is
// until released, whatever pushes it. Moving the node by code teleports the body at the next step.
// Between such moves a held body rests, as a sleeping one does: a moving body that runs into it
// wakes it for that step and stops against it, its triggers meet whatever moves, and touches
// with standing colliders are looked at again once it moves freely (a fighter's held limbs cost
// the solver nothing while it stands and animates).
#include <cstdint>

#include "platform/Component.h"
#include "platform/Math.h"

class b2Body;

namespace kelvo {

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };

/// Axes a body is held on; FreezeAll holds it still.
enum class RigidbodyConstraints2D : uint32_t {
    None = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePosition = 3,
    FreezeRotation = 4,
    FreezeAll = 7,
};
constexpr RigidbodyConstraints2D operator|(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return RigidbodyConstraints2D(uint32_t(a) | uint32_t(b));
}
constexpr RigidbodyConstraints2D operator&(RigidbodyConstraints2D a, RigidbodyConstraints2D b) {
    return RigidbodyConstraints2D(uint32_t(a) & uint32_t(b));
}
constexpr RigidbodyConstraints2D operator~(RigidbodyConstraints2D a) {
    return RigidbodyConstraints2D(~uint32_t(a) & 7u);
}
constexpr bool HasConstraint(RigidbodyConstraints2D set, RigidbodyConstraints2D c) {
    return (uint32_t(set) & uint32_t(c)) == uint32_t(c);
}

/// Force: continuous, applied over the next step (newtons). Impulse: an instant change of momentum.
enum class ForceMode2D { Force = 0, Impulse = 1 };

/// Continuous: the body is swept between steps so fast shapes (arrows) do not pass through thin
/// ones; triggers on such bodies report what they crossed within a step.
enum class CollisionDetectionMode2D { Discrete = 0, Continuous = 1 };

class Rigidbody2D : public Component {
public:
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    /// Off: the body and its colliders leave the world (no contacts, no motion) until set again.
    bool simulated = true;
    /// Multiplies the world's gravity for this body.
    float gravityScale = 1;
    /// True: mass comes from the colliders' density; false: `mass` spread over the shapes.
    bool useAutoMass = false;
    /// Kilograms, when not taken from the colliders.
    float mass = 1;
    /// Linear damping, per second.
    float drag = 0;
    /// Angular damping, per second.
    float angularDrag = 0.05f;
    RigidbodyConstraints2D constraints = RigidbodyConstraints2D::None;
    CollisionDetectionMode2D collisionDetectionMode = CollisionDetectionMode2D::Discrete;

    /// World position of the body (its node's origin), units.
    Vec2 GetPosition() const;
    /// World rotation as drawn, degrees counter-clockwise.
    float GetRotation() const;
    /// Units per second.
    Vec2 GetVelocity() const;
    void SetVelocity(Vec2 velocity);
    /// Degrees per second, counter-clockwise.
    float GetAngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    /// Mass in use now (kilograms); `mass` unless taken from the colliders.
    float GetMass() const;

    /// Moves the body to this world point during the next physics step, sweeping what lies between.
    void MovePosition(Vec2 position);
    /// Turns the body to this world rotation (degrees) during the next physics step.
    void MoveRotation(float degrees);
    /// Pushes at the centre of mass. Dynamic, simulated bodies only; held axes ignore it.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    /// Pushes at a world point, which also turns the body.
    void AddForceAtPosition(Vec2 force, Vec2 position, ForceMode2D mode = ForceMode2D::Force);
    /// Turns the body: newton-metres (Force) or angular impulse (Impulse).
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    /// Puts the body to sleep until something touches or wakes it.
    void Sleep();
    void WakeUp();
    bool IsSleeping() const;
    bool IsAwake() const { return !IsSleeping(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Physics2D;
    friend class Collider2D;
    friend class HingeJoint2D;

    void CreateBody();
    /// Applies edits of the public fields to the body.
    void ApplySettings();
    /// Teleports the body to its node when the node was moved by code.
    void SyncFromNode();
    /// Mass and simulation kind, after the shapes or joints changed.
    void ApplyMassAndKind();
    void PrepareStep(float dt);
    void FinishStep();
    bool NeedsWriteBack() const;
    void WriteToNode();
    void DropWorld();
    void StopMoving();
    /// Field edits take effect now, so that a release followed by a push acts as one.
    void Refresh();
    /// Held still in place and rotation.
    bool IsHeld() const {
        return bodyType == RigidbodyType2D::Dynamic &&
               HasConstraint(constraints, RigidbodyConstraints2D::FreezeAll);
    }
    bool AcceptsForces() const;
    /// A solid body the world moves on its own (dynamic, not held) that is awake now.
    bool IsFreeSolidAwake() const;
    /// True when mass and kind are out of date with the shapes (see posesDirty_).
    bool NeedsMassAndKind() const { return shapesDirty_ || (posesDirty_ && !IsHeld()); }
    Vec2 MaskHeldAxes(Vec2 v) const;

    b2Body* body_ = nullptr;
    bool registered_ = false;
    // The node's world matrix at the last look, while the pose synced from it still stands.
    Mat23 seenWorld_;
    bool seenWorldValid_ = false;
    bool shapesDirty_ = true;
    // Shapes only moved on the body (an arm posed by the aim): the mass follows, except while
    // held, when it waits for the release (a held body's mass stops nothing differently).
    bool posesDirty_ = false;
    // What was last applied to the body, to notice edits of the public fields.
    RigidbodyType2D appliedType_ = RigidbodyType2D::Dynamic;
    RigidbodyConstraints2D appliedConstraints_ = RigidbodyConstraints2D::None;
    float appliedGravityScale_ = 1, appliedMass_ = 1, appliedDrag_ = 0, appliedAngularDrag_ = 0.05f;
    bool appliedAutoMass_ = false;
    bool sensorOnly_ = true;
    bool settingsApplied_ = false;
    // Pose last exchanged with the node, radians.
    Vec2 syncedPosition_;
    float syncedAngle_ = 0;
    int depth_ = 0;
    // The step in flight.
    bool hasMovePosition_ = false, hasMoveRotation_ = false, restoreVelocity_ = false;
    Vec2 movePosition_;
    float moveAngle_ = 0;
    Vec2 savedVelocity_;
    float savedAngularVelocity_ = 0;
    Vec2 heldPosition_;
    float heldAngle_ = 0;
    Vec2 stepStartPosition_;
    float stepStartAngle_ = 0;
};

}  // namespace kelvo
