#pragma once
// A hinge between this node's Rigidbody2D and another body (or a fixed point in the world): the
// joint of a ragdoll's shoulder or knee. Needs a Rigidbody2D on the same node.
#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"

class b2Joint;

namespace kelvo {

class Rigidbody2D;

/// Turning range of a hinge, degrees, relative to the pose the joint was made in.
struct JointAngleLimits2D {
    float min = 0;
    float max = 0;
};

class HingeJoint2D : public Component {
public:
    ~HingeJoint2D() override;

    /// The body hinged to; empty: the hinge holds on to a fixed world point.
    Handle<Rigidbody2D> connectedBody;
    /// Pivot in this node's local units.
    Vec2 anchor{0, 0};
    /// Pivot in the connected node's local units (world units without a connected body).
    Vec2 connectedAnchor{0, 0};
    /// True: `connectedAnchor` is worked out from `anchor` when the joint is made.
    bool autoConfigureConnectedAnchor = true;
    /// Lets the two hinged bodies collide with each other.
    bool enableCollision = false;
    bool useLimits = false;
    /// Range this body may turn relative to the connected one. Mirrored nodes bend the mirrored
    /// way.
    JointAngleLimits2D limits;

    /// True once the hinge holds both bodies.
    bool IsConnected() const { return joint_ != nullptr; }
    /// Angle turned since the joint was made, degrees as drawn.
    float GetJointAngle() const;
    /// World position of the pivot on this body, and on the connected body (or world point).
    Vec2 GetAnchorWorld() const;
    Vec2 GetConnectedAnchorWorld() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class Physics2D;
    void Sync();
    void ApplyLimits();
    void DestroyJoint();
    void DropWorld();

    b2Joint* joint_ = nullptr;
    bool registered_ = false;
    bool mirrored_ = false;
    bool warnedNoBody_ = false;
    bool appliedUseLimits_ = false;
    JointAngleLimits2D appliedLimits_;
    // The fields the joint was made from: an edit of any makes it again.
    struct Shape {
        Vec2 anchor;
        Vec2 connectedAnchor;  // zero while worked out from `anchor`
        bool autoConfigure = true;
        bool enableCollision = false;
        bool operator==(const Shape&) const = default;
    };
    Shape CurrentShape() const;
    Shape builtShape_;
    Handle<Rigidbody2D> builtSelf_, builtConnected_;
};

}  // namespace kelvo
