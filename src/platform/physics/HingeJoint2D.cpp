/*
 * Keeps one Box2D revolute joint matching the component's fields. Enabling only registers the
 * hinge; Physics2D then calls Sync on its passes, after bodies and colliders, and Sync makes,
 * keeps, rebuilds or removes the joint. Changed bodies or a mismatch with the snapshot in
 * builtShape_ cause a rebuild, while new limits go onto the living joint. Angles flip sign on
 * mirrored nodes, both when read and when limited.
 */
#include "platform/physics/HingeJoint2D.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/physics/Box2DBridge.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace kelvo {

HingeJoint2D::~HingeJoint2D() {
    DestroyJoint();
    if (registered_) Physics2D::Get().Unregister(this);
}

void HingeJoint2D::OnEnable() {
    // The hinge is made at the next physics step or query, when both bodies exist.
    if (!registered_) Physics2D::Get().Register(this);
}

void HingeJoint2D::OnDisable() {
    DestroyJoint();
}

void HingeJoint2D::OnDestroy() {
    DestroyJoint();
    if (registered_) Physics2D::Get().Unregister(this);
}

// Box2D measures body B against body A in radians, and Sync makes this body B. A joint angle of
// 0.5 reads as about 28.6 degrees, or -28.6 if the node was mirrored when the joint was made.
float HingeJoint2D::GetJointAngle() const {
    if (!joint_) return 0;
    float a = static_cast<b2RevoluteJoint*>(joint_)->GetJointAngle() * Rad2Deg;
    return mirrored_ ? -a : a;
}

Vec2 HingeJoint2D::GetAnchorWorld() const {
    return joint_ ? FromB2(joint_->GetAnchorB()) : node->transform.TransformPoint(anchor);
}

Vec2 HingeJoint2D::GetConnectedAnchorWorld() const {
    if (joint_) return FromB2(joint_->GetAnchorA());
    Rigidbody2D* other = connectedBody.Get();
    return other ? other->node->transform.TransformPoint(connectedAnchor) : connectedAnchor;
}

void HingeJoint2D::Sync() {
    if (!IsActiveAndEnabled()) {
        DestroyJoint();
        return;
    }
    Rigidbody2D* self = builtSelf_.Get();
    if (!self || self->node != node) self = node->GetComponent<Rigidbody2D>();
    if (!self || !self->body_) {
        DestroyJoint();
        if (!self && !warnedNoBody_)
            Log::Error("hinge on \"", node->Path(), "\" has no Rigidbody2D on its node");
        warnedNoBody_ = !self;
        return;
    }
    // A connected body that has been destroyed leaves the part loose, not nailed to the world.
    Rigidbody2D* other = connectedBody.Get();
    // A set id with no living body means the target was destroyed, whereas an empty id means the
    // world. A hinge to itself, or to a body that has no b2Body, gets no joint either.
    if ((!connectedBody.Id().IsEmpty() && !other) || other == self || (other && !other->body_)) {
        DestroyJoint();
        return;
    }

    const Shape shape = CurrentShape();
    if (joint_ && builtSelf_ == Handle<Rigidbody2D>(self) && builtConnected_ == connectedBody &&
        shape == builtShape_) {
        ApplyLimits();
        return;
    }
    DestroyJoint();

    Physics2D& physics = Physics2D::Get();
    Vec2 worldAnchor = node->transform.TransformPoint(anchor);
    // Has to run before worldConnected is worked out below, which reads the new value.
    if (autoConfigureConnectedAnchor)
        connectedAnchor =
            other ? other->node->transform.InverseTransformPoint(worldAnchor) : worldAnchor;
    Vec2 worldConnected =
        other ? other->node->transform.TransformPoint(connectedAnchor) : connectedAnchor;

    b2RevoluteJointDef def;
    def.bodyA = other ? other->body_ : physics.Ground();
    def.bodyB = self->body_;
    def.localAnchorA = def.bodyA->GetLocalPoint(ToB2(worldConnected));
    def.localAnchorB = def.bodyB->GetLocalPoint(ToB2(worldAnchor));
    // Makes the current pose angle zero: with this body at 90 degrees and the other at 30, the
    // reference is 60, and turning this body to 100 reads as 10.
    def.referenceAngle = def.bodyB->GetAngle() - def.bodyA->GetAngle();
    def.collideConnected = enableCollision;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    mirrored_ = node->transform.WorldMatrix().Mirrored();
    joint_ = physics.World().CreateJoint(&def);
    builtSelf_ = self;
    builtConnected_ = connectedBody;
    builtShape_ = shape;
    appliedUseLimits_ = !useLimits;  // forces the limits onto the new joint
    ApplyLimits();
    self->shapesDirty_ = true;
    if (other) other->shapesDirty_ = true;
}

HingeJoint2D::Shape HingeJoint2D::CurrentShape() const {
    Shape shape;
    shape.anchor = anchor;
    shape.autoConfigure = autoConfigureConnectedAnchor;
    shape.enableCollision = enableCollision;
    // Left at zero otherwise, because Sync itself writes connectedAnchor in that mode and the
    // change would pass for an edit and rebuild the joint.
    if (!autoConfigureConnectedAnchor) shape.connectedAnchor = connectedAnchor;
    return shape;
}

void HingeJoint2D::ApplyLimits() {
    if (appliedUseLimits_ == useLimits && appliedLimits_.min == limits.min &&
        appliedLimits_.max == limits.max)
        return;
    appliedUseLimits_ = useLimits;
    appliedLimits_ = limits;
    float lo = std::min(limits.min, limits.max) * Deg2Rad;
    float hi = std::max(limits.min, limits.max) * Deg2Rad;
    // Mirroring negates and swaps the ends, so 10..40 becomes -40..-10 and stays in the
    // lower-to-upper order Box2D requires.
    if (mirrored_) {
        float mirroredLo = -hi;
        hi = -lo;
        lo = mirroredLo;
    }
    auto* revolute = static_cast<b2RevoluteJoint*>(joint_);
    revolute->SetLimits(lo, hi);
    revolute->EnableLimit(useLimits);
}

void HingeJoint2D::DestroyJoint() {
    if (!joint_) return;
    Physics2D& physics = Physics2D::Get();
    // Read before the joint is freed. The ground body carries no user data, so the loop below
    // passes over it.
    b2Body* a = joint_->GetBodyA();
    b2Body* b = joint_->GetBodyB();
    physics.World().DestroyJoint(joint_);
    joint_ = nullptr;
    // Kinematic bodies with hinges are simulated differently; let them reconsider.
    for (b2Body* body : {a, b})
        if (auto* rb = reinterpret_cast<Rigidbody2D*>(body->GetUserData().pointer))
            rb->shapesDirty_ = true;
}

void HingeJoint2D::DropWorld() {
    // OnReset frees the whole world afterwards, so the pointer is only forgotten. Clearing
    // registered_ lets the next OnEnable register again.
    joint_ = nullptr;
    registered_ = false;
}

}  // namespace kelvo
