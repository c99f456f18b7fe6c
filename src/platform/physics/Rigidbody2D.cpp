/*
 * Keeps a Box2D body and its node in agreement and carries edits of the public fields to the body.
 * For a step, SyncFromNode takes the node's pose, PrepareStep sets up requested moves and holds,
 * FinishStep undoes what the solver did to held axes and borrowed velocities, and WriteToNode
 * hands the result back. Both directions share the synced pose, in radians, which tells a move by
 * code from one by the solver. ApplySettings must come before ApplyMassAndKind, because it may
 * mark the mass and kind as out of date.
 */
#include "platform/physics/Rigidbody2D.h"

#include <algorithm>

#include "platform/Node.h"
#include "platform/physics/Box2DBridge.h"
#include "platform/physics/ContactRecorder.h"
#include "platform/physics/Physics2D.h"

namespace kelvo {
namespace {

// A held body is simulated as a very heavy one and put back in place after each step, so that
// what hits it bounces off as from a wall and what hangs from it by a hinge stays hanging.
constexpr float kHeldMassFactor = 1000.0f;
// Floor for a mass set by hand: Box2D would turn a mass of zero or less into 1 kg.
constexpr float kMinMass = 1e-4f;

}  // namespace

Rigidbody2D::~Rigidbody2D() {
    // Get() creates the physics system on first use, so a body that never joined must not reach it
    // from here.
    if (registered_ || body_) Physics2D::Get().Unregister(this);
}

void Rigidbody2D::Awake() {
    Physics2D::Get().Register(this);
}

void Rigidbody2D::OnEnable() {
    // DropWorld clears both registered_ and body_, so enabling after it registers again and builds
    // a new body.
    if (!registered_) Physics2D::Get().Register(this);
    if (!body_)
        CreateBody();
    else
        ApplySettings();
}

void Rigidbody2D::OnDisable() {
    // Pooled objects keep their body, out of the world until they come back.
    if (body_ && body_->IsEnabled()) body_->SetEnabled(false);
}

void Rigidbody2D::OnDestroy() {
    if (registered_ || body_) Physics2D::Get().Unregister(this);
}

void Rigidbody2D::CreateBody() {
    Physics2D& physics = Physics2D::Get();
    Mat23 w = node->transform.WorldMatrix();
    b2BodyDef def;
    // Kinematic bodies start as driven dynamic ones; the kind is settled once the shapes are known.
    def.type = bodyType == RigidbodyType2D::Static ? b2_staticBody : b2_dynamicBody;
    def.position = b2Vec2(w.tx, w.ty);
    def.angle = VisualAngle(w);
    def.enabled = simulated && IsActiveAndEnabled();
    def.bullet = collisionDetectionMode == CollisionDetectionMode2D::Continuous;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body_ = physics.World().CreateBody(&def);
    syncedPosition_ = {w.tx, w.ty};
    syncedAngle_ = def.angle;
    seenWorldValid_ = false;
    settingsApplied_ = false;
    shapesDirty_ = true;
    // The body has no fixtures yet, so sensorOnly_ comes out true and even a Static body turns
    // dynamic here. It gets its lasting kind when ApplyMassAndKind runs again with solid shapes or
    // a joint in place.
    ApplySettings();
    ApplyMassAndKind();
}

void Rigidbody2D::ApplySettings() {
    if (!body_) return;
    bool enabled = simulated && IsActiveAndEnabled();
    if (body_->IsEnabled() != enabled) body_->SetEnabled(enabled);
    if (!settingsApplied_ || appliedType_ != bodyType || appliedConstraints_ != constraints ||
        appliedMass_ != mass || appliedAutoMass_ != useAutoMass) {
        // A held body rests; let go (or changed), it moves on its own from now on.
        if (settingsApplied_ && !IsHeld() && bodyType != RigidbodyType2D::Static)
            body_->SetAwake(true);
        appliedType_ = bodyType;
        appliedConstraints_ = constraints;
        appliedMass_ = mass;
        appliedAutoMass_ = useAutoMass;
        // Only marked here; the work is done by ApplyMassAndKind, which Refresh calls right after.
        shapesDirty_ = true;
    }
    settingsApplied_ = true;
    // Kinematic and static bodies may be simulated as dynamic ones (see ApplyMassAndKind); without
    // zero gravity and damping they would fall or slow down by themselves.
    bool free = bodyType == RigidbodyType2D::Dynamic && !IsHeld();
    float g = free ? gravityScale : 0.0f;
    if (body_->GetGravityScale() != g) body_->SetGravityScale(g);
    // Negative damping would speed the body up a little each step, so it counts as zero.
    float linear = free ? std::max(drag, 0.0f) : 0.0f;
    float angular = free ? std::max(angularDrag, 0.0f) : 0.0f;
    if (body_->GetLinearDamping() != linear) body_->SetLinearDamping(linear);
    if (body_->GetAngularDamping() != angular) body_->SetAngularDamping(angular);
    bool bullet = collisionDetectionMode == CollisionDetectionMode2D::Continuous;
    if (body_->IsBullet() != bullet) body_->SetBullet(bullet);
}

void Rigidbody2D::ApplyMassAndKind() {
    if (!body_) return;
    shapesDirty_ = false;
    posesDirty_ = false;
    // Stays true for a body with no fixtures; one solid fixture is enough to clear it.
    sensorOnly_ = true;
    for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext())
        if (!f->IsSensor()) sensorOnly_ = false;
    bool jointed = body_->GetJointList() != nullptr;

    // Kinematic bodies that only carry triggers (arrows) are simulated as dynamic bodies steered by
    // velocity: that way they still meet static and other kinematic colliders, which the world
    // would otherwise never pair them with. Solid or hinged ones stay truly kinematic.
    // Static ones that only carry triggers likewise.
    b2BodyType kind = b2_dynamicBody;
    if (bodyType == RigidbodyType2D::Static && (!sensorOnly_ || jointed)) kind = b2_staticBody;
    if (bodyType == RigidbodyType2D::Kinematic && (!sensorOnly_ || jointed))
        kind = b2_kinematicBody;
    if (body_->GetType() != kind) {
        ContactRecorder& contacts = *Physics2D::Get().contacts_;
        // SetType destroys the body's contacts at once, which reports them as ended; the bracket
        // marks those ends for the recorder as part of a rebuild.
        contacts.BeginRebuild();
        body_->SetType(kind);
        contacts.EndRebuild();
    }
    bool fixedRotation = bodyType != RigidbodyType2D::Dynamic ||
                         HasConstraint(constraints, RigidbodyConstraints2D::FreezeRotation);
    // A change of this flag makes Box2D zero the spin and recompute the mass from the fixtures, so
    // it has to come before the mass is set below.
    if (body_->IsFixedRotation() != fixedRotation) body_->SetFixedRotation(fixedRotation);
    if (kind != b2_dynamicBody) return;

    b2MassData md;
    if (useAutoMass) {
        // Recomputed before it is read, since the body may still carry the held factor: a 2 kg
        // body would otherwise go to 2000 and then to 2000000.
        body_->ResetMassData();
        body_->GetMassData(&md);
    } else {
        // Weighs the shapes at density 1 just to learn their proportions, then scales to the
        // wanted mass. Shapes weighing 2 in all with `mass` 5 get 2.5 times their summed inertia.
        // Each piece's inertia is about the body's origin, as SetMassData expects, so the sums
        // need no shift.
        float total = 0, inertia = 0;
        b2Vec2 center(0, 0);
        for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
            b2MassData piece;
            f->GetShape()->ComputeMass(&piece, 1.0f);
            total += piece.mass;
            center += piece.mass * piece.center;
            inertia += piece.I;
        }
        md.mass = std::max(mass, kMinMass);
        if (total > 1e-9f) {
            md.center = (1.0f / total) * center;
            md.I = inertia * (md.mass / total);
        } else {
            md.center.SetZero();
            md.I = md.mass * 0.125f;  // a disc of half a unit across
        }
    }
    if (IsHeld()) {
        md.mass *= kHeldMassFactor;
        md.I *= kHeldMassFactor;
        StopMoving();
    }
    body_->SetMassData(&md);
}

// The synced pose is left alone while the difference is within tolerance, so small moves by code
// add up until they pass it and then teleport the body.
void Rigidbody2D::SyncFromNode() {
    // The depth orders the write-back: parents first. (A node moved under another parent
    // keeping its look changes depth, not matrix.)
    int depth = 0;
    for (Node* p = node->Parent(); p; p = p->Parent()) ++depth;
    depth_ = depth;
    const Mat23 w = node->transform.WorldMatrixInPass(Physics2D::Get().pass_);
    // The arrows' sweep and the step both bring bodies up to date, and most nodes have not
    // moved in between: nothing to compare again.
    if (seenWorldValid_ && w == seenWorld_) return;
    seenWorld_ = w;
    seenWorldValid_ = true;
    Vec2 p{w.tx, w.ty};
    float angle = VisualAngle(w);
    // The bad matrix is already remembered as seen, so the body keeps its last pose until the
    // node's matrix changes again.
    if (!IsFinite(p) || !std::isfinite(angle)) return;
    if (Vec2::Distance(p, syncedPosition_) <= kPoseEpsilon &&
        std::fabs(WrapRadians(angle - syncedAngle_)) <= kAngleEpsilon)
        return;
    // Moved by code since the last step: the body jumps there, keeping its velocity. A held
    // body goes on resting.
    body_->SetTransform(ToB2(p), angle);
    if (body_->GetType() != b2_staticBody && !IsHeld()) body_->SetAwake(true);
    syncedPosition_ = p;
    syncedAngle_ = angle;
}

// Needs a body and a dt above zero. FinishStep must follow once the world has stepped, to put back
// what is changed here.
void Rigidbody2D::PrepareStep(float dt) {
    b2Vec2 pos = body_->GetPosition();
    float angle = body_->GetAngle();
    stepStartPosition_ = FromB2(pos);
    stepStartAngle_ = angle;
    restoreVelocity_ = false;
    if (hasMovePosition_ || hasMoveRotation_) {
        // Velocity does not move a static body, so it is placed at its target directly.
        if (body_->GetType() == b2_staticBody) {
            body_->SetTransform(hasMovePosition_ ? ToB2(movePosition_) : pos,
                                hasMoveRotation_ ? moveAngle_ : angle);
        } else if (!IsHeld()) {
            savedVelocity_ = FromB2(body_->GetLinearVelocity());
            savedAngularVelocity_ = body_->GetAngularVelocity();
            restoreVelocity_ = true;
            // The move is made by velocity so that the solver sweeps it: from x 2.0 to 2.5 in 0.02
            // s takes 25 units per second. A part that was not requested keeps its own velocity,
            // and the turn goes the short way round.
            Vec2 v = hasMovePosition_ ? (movePosition_ - FromB2(pos)) / dt : savedVelocity_;
            float w =
                hasMoveRotation_ ? WrapRadians(moveAngle_ - angle) / dt : savedAngularVelocity_;
            body_->SetLinearVelocity(ToB2(v));
            body_->SetAngularVelocity(w);
            body_->SetAwake(true);
        }
        // Requests are dropped even when a held body ignored them, so they do not fire later on
        // release.
        hasMovePosition_ = hasMoveRotation_ = false;
    }
    // The pose before the step, from which FinishStep restores the held axes.
    heldPosition_ = FromB2(pos);
    heldAngle_ = angle;
    if (bodyType != RigidbodyType2D::Dynamic) return;
    if (IsHeld()) {
        StopMoving();
        // Out of the solver until something moving runs into it (which wakes it for the step).
        if (body_->IsAwake()) body_->SetAwake(false);
        return;
    }
    bool fx = HasConstraint(constraints, RigidbodyConstraints2D::FreezePositionX);
    bool fy = HasConstraint(constraints, RigidbodyConstraints2D::FreezePositionY);
    if (!fx && !fy) return;  // (setting a velocity wakes the body: leave resting ones alone)
    b2Vec2 v = body_->GetLinearVelocity();
    // This also cancels a MovePosition along a frozen axis. The solver can still push the body off
    // it, which FinishStep corrects.
    if (fx) v.x = 0;
    if (fy) v.y = 0;
    body_->SetLinearVelocity(v);
}

void Rigidbody2D::FinishStep() {
    if (bodyType == RigidbodyType2D::Dynamic) {
        if (IsHeld()) {
            // SetTransform refreshes the bounds of the body's fixtures in the world, so a held
            // body that was not pushed skips it.
            if (Vec2::Distance(FromB2(body_->GetPosition()), heldPosition_) > 0 ||
                body_->GetAngle() != heldAngle_)
                body_->SetTransform(ToB2(heldPosition_), heldAngle_);
            StopMoving();
        } else {
            bool fx = HasConstraint(constraints, RigidbodyConstraints2D::FreezePositionX);
            bool fy = HasConstraint(constraints, RigidbodyConstraints2D::FreezePositionY);
            if (fx || fy) {
                b2Vec2 p = body_->GetPosition();
                b2Vec2 v = body_->GetLinearVelocity();
                if (fx) {
                    // Only the frozen axis goes back: held at x 3, a body left at (3.02, 1.5) ends
                    // at (3, 1.5).
                    p.x = heldPosition_.x;
                    v.x = 0;
                }
                if (fy) {
                    p.y = heldPosition_.y;
                    v.y = 0;
                }
                body_->SetTransform(p, body_->GetAngle());
                body_->SetLinearVelocity(v);
            }
        }
    }
    // Comes last, so that the velocity borrowed for a move, and any change the solver made to it,
    // ends with the step.
    if (restoreVelocity_) {
        body_->SetLinearVelocity(ToB2(savedVelocity_));
        body_->SetAngularVelocity(savedAngularVelocity_);
        restoreVelocity_ = false;
    }
}

// Compares exactly, so the smallest motion is written, while the node of a resting body keeps its
// matrix and SyncFromNode can return early. It asks for the simulated kind, not bodyType.
bool Rigidbody2D::NeedsWriteBack() const {
    if (!body_ || !body_->IsEnabled() || body_->GetType() == b2_staticBody || IsHeld())
        return false;
    return Vec2::Distance(FromB2(body_->GetPosition()), syncedPosition_) > 0 ||
           body_->GetAngle() != syncedAngle_;
}

// Works from the parents' poses as they stand now, so a parent has to be written before its
// children.
void Rigidbody2D::WriteToNode() {
    Vec2 p = FromB2(body_->GetPosition());
    float angle = body_->GetAngle();
    Transform& t = node->transform;
    Mat23 w = t.WorldMatrix();
    // Under a mirrored parent a turn of the local angle draws as the opposite turn.
    float own = t.localScale.x * t.localScale.y;
    // Multiplying by the node's own mirroring cancels it and leaves the parents'. Own scale (-1,
    // 1) under a plain parent gives a positive product and sign 1; scale (1, 1) under a mirrored
    // parent gives -1.
    float sign = w.Determinant() * own < 0 ? -1.0f : 1.0f;
    t.localRotation += sign * WrapRadians(angle - VisualAngle(w)) * Rad2Deg;
    t.SetPosition(p);
    syncedPosition_ = p;
    syncedAngle_ = angle;
    // The write changed the node's matrix, so the next SyncFromNode has to compare poses again; it
    // finds them equal within tolerance.
    seenWorldValid_ = false;
}

void Rigidbody2D::StopMoving() {
    // Setting even a zero velocity would keep waking a resting body.
    if (body_->GetLinearVelocity().LengthSquared() > 0) body_->SetLinearVelocity(b2Vec2(0, 0));
    if (body_->GetAngularVelocity() != 0) body_->SetAngularVelocity(0);
}

// Forgets the body without destroying it, along with pending moves. OnEnable can then start from
// nothing.
void Rigidbody2D::DropWorld() {
    body_ = nullptr;
    seenWorldValid_ = false;
    registered_ = false;
    settingsApplied_ = false;
    shapesDirty_ = true;
    hasMovePosition_ = hasMoveRotation_ = restoreVelocity_ = false;
}

void Rigidbody2D::Refresh() {
    ApplySettings();
    // Tested after ApplySettings, which may have just set shapesDirty_.
    if (NeedsMassAndKind()) ApplyMassAndKind();
}

bool Rigidbody2D::AcceptsForces() const {
    return body_ && body_->IsEnabled() && bodyType == RigidbodyType2D::Dynamic && !IsHeld();
}

// sensorOnly_ rules out trigger carriers that are merely simulated as dynamic; it is as fresh as
// the last ApplyMassAndKind.
bool Rigidbody2D::IsFreeSolidAwake() const {
    return body_ && !sensorOnly_ && !IsHeld() && body_->GetType() == b2_dynamicBody &&
           body_->IsAwake();
}

Vec2 Rigidbody2D::MaskHeldAxes(Vec2 v) const {
    if (HasConstraint(constraints, RigidbodyConstraints2D::FreezePositionX)) v.x = 0;
    if (HasConstraint(constraints, RigidbodyConstraints2D::FreezePositionY)) v.y = 0;
    return v;
}

Vec2 Rigidbody2D::GetPosition() const {
    return body_ ? FromB2(body_->GetPosition()) : node->transform.GetPosition().xy();
}

float Rigidbody2D::GetRotation() const {
    return (body_ ? body_->GetAngle() : VisualAngle(node->transform.WorldMatrix())) * Rad2Deg;
}

Vec2 Rigidbody2D::GetVelocity() const {
    return body_ ? FromB2(body_->GetLinearVelocity()) : Vec2{};
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    if (!body_ || bodyType == RigidbodyType2D::Static || !IsFinite(velocity)) return;
    Refresh();
    if (IsHeld()) return;
    // Freezes bind Dynamic bodies only; a kinematic one moves as told.
    if (bodyType == RigidbodyType2D::Dynamic) velocity = MaskHeldAxes(velocity);
    body_->SetLinearVelocity(ToB2(velocity));
}

float Rigidbody2D::GetAngularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * Rad2Deg : 0.0f;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!body_ || bodyType == RigidbodyType2D::Static || !std::isfinite(degreesPerSecond)) return;
    Refresh();
    // Covers held bodies too, since FreezeAll includes FreezeRotation.
    if (bodyType == RigidbodyType2D::Dynamic &&
        HasConstraint(constraints, RigidbodyConstraints2D::FreezeRotation))
        return;
    body_->SetAngularVelocity(degreesPerSecond * Deg2Rad);
}

float Rigidbody2D::GetMass() const {
    if (!body_ || bodyType != RigidbodyType2D::Dynamic || !useAutoMass) return mass;
    // Divides the held factor out again: 3000 on the body reads as 3.
    return IsHeld() ? body_->GetMass() / kHeldMassFactor : body_->GetMass();
}

// Only stores the target, so the last call before a step wins and PrepareStep uses it up.
void Rigidbody2D::MovePosition(Vec2 position) {
    if (!IsFinite(position)) return;
    hasMovePosition_ = true;
    movePosition_ = position;
}

void Rigidbody2D::MoveRotation(float degrees) {
    if (!std::isfinite(degrees)) return;
    hasMoveRotation_ = true;
    moveAngle_ = degrees * Deg2Rad;
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (!body_ || !IsFinite(force)) return;
    Refresh();
    // Checked after Refresh, which may have just enabled the body or applied its release.
    if (!AcceptsForces()) return;
    b2Vec2 f = ToB2(MaskHeldAxes(force));
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulseToCenter(f, true);
    else
        body_->ApplyForceToCenter(f, true);
}

void Rigidbody2D::AddForceAtPosition(Vec2 force, Vec2 position, ForceMode2D mode) {
    if (!body_ || !IsFinite(force) || !IsFinite(position)) return;
    Refresh();
    if (!AcceptsForces()) return;
    // Masking before the push also removes the turn the frozen axis would cause: with X frozen,
    // (4, 2) applied one unit above the centre acts as (0, 2) and gives no torque.
    b2Vec2 f = ToB2(MaskHeldAxes(force));
    if (mode == ForceMode2D::Impulse)
        body_->ApplyLinearImpulse(f, ToB2(position), true);
    else
        body_->ApplyForce(f, ToB2(position), true);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!body_ || !std::isfinite(torque)) return;
    Refresh();
    if (!AcceptsForces() || HasConstraint(constraints, RigidbodyConstraints2D::FreezeRotation))
        return;
    if (mode == ForceMode2D::Impulse)
        body_->ApplyAngularImpulse(torque, true);
    else
        body_->ApplyTorque(torque, true);
}

void Rigidbody2D::Sleep() {
    // Box2D also clears velocities and pending forces here, so a later WakeUp does not resume the
    // old motion.
    if (body_) body_->SetAwake(false);
}

void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}

bool Rigidbody2D::IsSleeping() const {
    // Without a body the answer is awake.
    return body_ ? !body_->IsAwake() : false;
}

}  // namespace kelvo
