/*
 * Runs the one Box2D world on behalf of the body, collider and hinge components, which register
 * here as handles. SyncAll carries node poses and settings into the world in the order bodies,
 * colliders, hinges, mass. PhysicsStep syncs, runs queued casts, steps the world, sweeps triggers
 * and writes poses back to nodes; AfterPhysicsStep then delivers the recorded contacts.
 * OverlapCircle, OverlapCircleAll and Raycast sync first, so they see nodes as they stand now.
 * Components hold raw Box2D pointers, which the destruction listener and OnReset have them drop
 * before the objects go.
 */
#include "platform/physics/Physics2D.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/physics/Box2DBridge.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/ContactRecorder.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/LayerContactFilter.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/StepCast.h"

namespace kelvo {

// Hears about joints and fixtures that the world removes along with a body.
class Physics2D::WorldListener final : public b2DestructionListener {
public:
    explicit WorldListener(Physics2D& physics) : physics_(physics) {}
    void SayGoodbye(b2Joint* joint) override { physics_.ForgetJoint(joint); }
    void SayGoodbye(b2Fixture* fixture) override { physics_.ForgetFixture(fixture); }

private:
    Physics2D& physics_;
};

namespace {

template <class T>
void Compact(std::vector<Handle<T>>& list) {
    list.erase(
        std::remove_if(list.begin(), list.end(), [](const Handle<T>& h) { return !h.IsValid(); }),
        list.end());
}

template <class T>
void EraseHandle(std::vector<Handle<T>>& list, T* object) {
    auto it = std::find(list.begin(), list.end(), Handle<T>(object));
    if (it != list.end()) list.erase(it);
}

// A layer outside 0..31 gives no bit, so no mask selects it and the shift stays defined.
uint32_t LayerBit(int layer) {
    return LayerCollisionMatrix::IsValidLayer(layer) ? 1u << layer : 0u;
}

}  // namespace

// The filter keeps a reference to matrix_, so its next decision follows a layer edit without the
// filter being made again.
Physics2D::Physics2D()
    : contacts_(std::make_unique<ContactRecorder>()),
      filter_(std::make_unique<LayerContactFilter>(matrix_)),
      listener_(std::make_unique<WorldListener>(*this)) {}

Physics2D::~Physics2D() = default;

Physics2D& Physics2D::Get() {
    // Never deleted, like the engine: bodies may be let go of while the program exits.
    static Physics2D* physics = [] {
        auto* p = new Physics2D();
        Engine::Get().AddSystem(p, 0);
        return p;
    }();
    return *physics;
}

b2World& Physics2D::World() {
    if (!world_) {
        world_ = std::make_unique<b2World>(ToB2(gravity_));
        world_->SetContactListener(contacts_.get());
        world_->SetContactFilter(filter_.get());
        world_->SetDestructionListener(listener_.get());
        world_->SetAllowSleeping(true);
        world_->SetContinuousPhysics(false);  // set each step: see PhysicsStep
    }
    return *world_;
}

// The static body that hinges to a fixed world point hold on to. It carries no user data, so code
// that looks for a Rigidbody2D behind it finds null.
b2Body* Physics2D::Ground() {
    if (!ground_) {
        b2BodyDef def;
        def.type = b2_staticBody;
        ground_ = World().CreateBody(&def);
    }
    return ground_;
}

// ---- settings ----

Vec2 Physics2D::GetGravity() {
    return Get().gravity_;
}

void Physics2D::SetGravity(Vec2 gravity) {
    Physics2D& p = Get();
    p.gravity_ = gravity;
    if (!p.world_) return;
    p.world_->SetGravity(ToB2(gravity));
    // Resting bodies would otherwise sleep through the change.
    for (b2Body* b = p.world_->GetBodyList(); b; b = b->GetNext())
        if (b->GetType() == b2_dynamicBody) b->SetAwake(true);
}

void Physics2D::SetLayerCollision(int a, int b, bool collide) {
    Get().matrix_.Set(a, b, collide);
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
    // Collides is false for an invalid layer, so without this test such a layer would read as
    // ignored.
    if (!LayerCollisionMatrix::IsValidLayer(a) || !LayerCollisionMatrix::IsValidLayer(b))
        return false;
    return !Get().matrix_.Collides(a, b);
}

const LayerCollisionMatrix& Physics2D::GetLayerCollisionMatrix() {
    return Get().matrix_;
}

bool Physics2D::LoadLayerCollisionMatrix(const nlohmann::json& content, const std::string& source) {
    return Get().matrix_.Load(content, source);
}

bool Physics2D::LoadLayerCollisionMatrixFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Error("physics layers ", path, ": cannot be read; keeping the layers as they are");
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    // With exceptions turned off, bad text comes back as a discarded value. Returning then skips
    // Load, whose first act is to reset the matrix.
    nlohmann::json content = nlohmann::json::parse(text.str(), nullptr, false);
    if (content.is_discarded()) {
        Log::Error("physics layers ", path, ": not valid JSON; keeping the layers as they are");
        return false;
    }
    return LoadLayerCollisionMatrix(content, path);
}

// ---- queries ----

namespace {

// Narrows the broad phase's box matches down to real overlaps with the circle. Returning true from
// ReportFixture continues the search, false ends it.
class OverlapQuery final : public b2QueryCallback {
public:
    OverlapQuery(const b2CircleShape& circle, uint32_t mask, bool firstOnly)
        : circle_(circle), mask_(mask), firstOnly_(firstOnly) {}
    bool ReportFixture(b2Fixture* f) override {
        Collider2D* c = ColliderOf(f);
        if (!c || c->IsDestroyRequested()) return true;
        if (!(mask_ & LayerBit(c->node->layer))) return true;
        // A collider can own several fixtures; it is listed once.
        if (std::find(found.begin(), found.end(), c) != found.end()) return true;
        b2Transform identity;
        identity.SetIdentity();
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i)
            if (b2TestOverlap(&circle_, 0, f->GetShape(), i, identity,
                              f->GetBody()->GetTransform())) {
                found.push_back(c);
                return !firstOnly_;
            }
        return true;
    }
    std::vector<Collider2D*> found;

private:
    const b2CircleShape& circle_;
    uint32_t mask_;
    bool firstOnly_;
};

class ClosestRay final : public b2RayCastCallback {
public:
    explicit ClosestRay(uint32_t mask) : mask_(mask) {}
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
        Collider2D* c = ColliderOf(f);
        if (!c || c->IsDestroyRequested() || !(mask_ & LayerBit(c->node->layer)))
            return -1;  // look past it
        hit = c;
        hitPoint = FromB2(point);
        hitNormal = FromB2(normal);
        hitFraction = fraction;
        // Cuts the ray at this hit, so later reports can only be nearer and the last one stored is
        // the closest.
        return fraction;
    }
    Collider2D* hit = nullptr;
    Vec2 hitPoint, hitNormal;
    float hitFraction = 0;

private:
    uint32_t mask_;
};

std::vector<Collider2D*> Overlap(b2World* world, Vec2 center, float radius, uint32_t mask,
                                 bool firstOnly) {
    if (!world || !IsFinite(center) || !std::isfinite(radius)) return {};
    b2CircleShape circle;
    circle.m_p = ToB2(center);
    // A negative radius becomes zero, which tests the bare point.
    circle.m_radius = std::max(radius, 0.0f);
    OverlapQuery query(circle, mask, firstOnly);
    b2AABB box;
    box.lowerBound = ToB2(center - Vec2{circle.m_radius, circle.m_radius});
    box.upperBound = ToB2(center + Vec2{circle.m_radius, circle.m_radius});
    world->QueryAABB(&query, box);
    return std::move(query.found);
}

}  // namespace

Collider2D* Physics2D::OverlapCircle(Vec2 center, float radius, uint32_t layerMask) {
    SyncTransforms();
    auto found = Overlap(Get().world_.get(), center, radius, layerMask, true);
    // The first collider the broad phase reported, not necessarily the nearest to the centre.
    return found.empty() ? nullptr : found.front();
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 center, float radius,
                                                     uint32_t layerMask) {
    SyncTransforms();
    return Overlap(Get().world_.get(), center, radius, layerMask, false);
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
    SyncTransforms();
    return RaycastAsSynced(origin, direction, distance, layerMask);
}

// Uses the poses of the last sync, so a node moved since then is still hit at its old place.
RaycastHit2D Physics2D::RaycastAsSynced(Vec2 origin, Vec2 direction, float distance,
                                        uint32_t layerMask) {
    RaycastHit2D result;
    Physics2D& p = Get();
    Vec2 dir = direction.Normalized();
    // Written as !(distance > 0) so that NaN is turned away along with zero and negatives; an
    // infinite distance would give no usable end point and is refused too.
    if (!p.world_ || dir.SqrLength() == 0 || !(distance > 0) || !IsFinite(origin) ||
        !std::isfinite(distance))
        return result;
    ClosestRay ray(layerMask);
    p.world_->RayCast(&ray, ToB2(origin), ToB2(origin + dir * distance));
    if (!ray.hit) return result;
    result.collider = ray.hit;
    result.rigidbody = ray.hit->attachedRigidbody();
    result.point = ray.hitPoint;
    result.normal = ray.hitNormal;
    result.fraction = ray.hitFraction;
    // dir has unit length, so a fraction of 0.25 on an 8 unit ray is 2 units.
    result.distance = ray.hitFraction * distance;
    return result;
}

// ---- the step ----

void Physics2D::SyncTransforms() {
    Get().SyncAll();
}

// Walks from the node up through its parents to the nearest living Rigidbody2D. An entry whose
// handle has expired is passed over and the search goes on upward.
Rigidbody2D* Physics2D::FindBody(const Node* node) const {
    if (bodyByNode_.empty()) return nullptr;
    for (const Node* n = node; n; n = n->Parent()) {
        auto it = bodyByNode_.find(n);
        if (it == bodyByNode_.end()) continue;
        if (Rigidbody2D* rb = it->second.Get()) return rb;
    }
    return nullptr;
}

// The order matters: hinges place their anchors from the body poses set first, and they mark
// shapesDirty_ on their bodies before the mass pass at the end. stepping_ is rebuilt from scratch
// as the enabled bodies that have a b2Body, so a second call within one step leaves no duplicates.
void Physics2D::SyncAll() {
    stepping_.clear();
    if (bodies_.empty() && colliders_.empty() && joints_.empty()) return;
    World();
    // Nothing below moves a node: each node's world matrix is worked out once for the lot.
    pass_ = Transform::NewPass();
    bool dead = false;
    for (auto& h : bodies_) {
        Rigidbody2D* rb = h.Get();
        if (!rb) {
            dead = true;
            continue;
        }
        if (!rb->body_) continue;
        rb->ApplySettings();
        if (!rb->body_->IsEnabled()) continue;
        rb->SyncFromNode();
        stepping_.push_back(rb);
    }
    if (dead) Compact(bodies_);
    dead = false;
    for (auto& h : colliders_) {
        if (Collider2D* c = h.Get())
            c->Sync();
        else
            dead = true;
    }
    if (dead) Compact(colliders_);
    RefreshReshapedBodies();
    dead = false;
    for (auto& h : joints_) {
        if (HingeJoint2D* j = h.Get())
            j->Sync();
        else
            dead = true;
    }
    if (dead) Compact(joints_);
    for (auto& h : bodies_)
        if (Rigidbody2D* rb = h.Get(); rb && rb->NeedsMassAndKind()) rb->ApplyMassAndKind();
}

void Physics2D::NoteReshaped(b2Body* body) {
    if (std::find(reshaped_.begin(), reshaped_.end(), body) == reshaped_.end())
        reshaped_.push_back(body);
}

void Physics2D::RefreshReshapedBodies() {
    // Setting a body where it is refreshes every fixture's bounds in the broad phase.
    for (b2Body* body : reshaped_) body->SetTransform(body->GetPosition(), body->GetAngle());
    reshaped_.clear();
}

void Physics2D::QueueStepCast(Component& owner, StepCast& cast) {
    // Only the address of the cast is kept, and RunStepCasts checks the owner before using it, so
    // the cast has to live as long as its owner.
    Get().casts_.push_back({Handle<Component>(&owner), &cast});
}

void Physics2D::RunStepCasts() {
    if (casts_.empty()) return;
    // Casts queue the next step's casts only from FixedUpdate, but take the list first anyway.
    // (Both lists are kept between steps so that a step allocates nothing.)
    runningCasts_.swap(casts_);
    casts_.clear();
    bool movedMore = false;
    std::vector<Component*>& moved = castOwners_;
    moved.clear();
    for (const QueuedCast& q : runningCasts_) {
        Component* owner = q.owner.Get();
        if (!owner || owner->IsDestroyRequested() || !owner->IsActiveAndEnabled()) continue;
        // CastInStep stands first so that it runs for the remaining casts even when movedMore is
        // already true.
        movedMore = q.cast->CastInStep() || movedMore;
        moved.push_back(owner);
    }
    runningCasts_.clear();
    if (movedMore) {
        SyncAll();
        return;
    }
    // Only the casters' own nodes moved: their bodies follow; nothing else needs a look.
    pass_ = Transform::NewPass();
    for (Component* owner : moved) {
        // A cast may have led to its owner's destruction being requested; that ends in the full
        // sync below.
        Rigidbody2D* rb = owner->IsDestroyRequested() ? nullptr : FindBody(owner->node);
        if (!rb || !rb->body_ || !rb->body_->IsEnabled()) {
            SyncAll();  // a caster without a simulated body of its own: look at everything
            return;
        }
        rb->SyncFromNode();
    }
}

void Physics2D::PhysicsStep(float dt) {
    // Also catches NaN. Casts queued for this step are dropped, not kept for the next.
    if (!(dt > 0)) {
        casts_.clear();
        return;
    }
    contacts_->BeginStep();
    SyncAll();
    RunStepCasts();
    if (!world_) return;
    // The world's time-of-impact pass keeps free solid bodies (a falling ragdoll, a knocked-off
    // helmet) from sinking into what they land on. While none is awake it would only search held
    // parts, put back in place after the step anyway, against the ground: it is left out then.
    bool freeSolidAwake = false;
    for (Rigidbody2D* rb : stepping_) {
        rb->PrepareStep(dt);
        freeSolidAwake = freeSolidAwake || rb->IsFreeSolidAwake();
    }
    world_->SetContinuousPhysics(freeSolidAwake);
    world_->Step(dt, velocityIterations, positionIterations);
    // Sweeps need the poses the step ended in, so they run before FinishStep and before nodes are
    // written.
    for (Rigidbody2D* rb : stepping_)
        if (rb->collisionDetectionMode == CollisionDetectionMode2D::Continuous) SweepTriggers(rb);
    for (Rigidbody2D* rb : stepping_) rb->FinishStep();
    WriteBack();
    stepping_.clear();
}

void Physics2D::WriteBack() {
    // Parents first: writing a parent moves its children, which then get their own pose.
    std::stable_sort(
        stepping_.begin(), stepping_.end(),
        [](const Rigidbody2D* a, const Rigidbody2D* b) { return a->depth_ < b->depth_; });
    for (Rigidbody2D* rb : stepping_)
        if (rb->NeedsWriteBack()) rb->WriteToNode();
}

namespace {

class CandidateQuery final : public b2QueryCallback {
public:
    bool ReportFixture(b2Fixture* f) override {
        found.push_back(f);
        return true;
    }
    std::vector<b2Fixture*> found;
};

}  // namespace

void Physics2D::SweepTriggers(Rigidbody2D* rb) {
    // Triggers are not swept by the world itself: a fast arrow could step over a thin arm. Look
    // for shapes the trigger crossed between its pose before and after the step.
    b2Body* body = rb->body_;
    b2Transform from(ToB2(rb->stepStartPosition_), b2Rot(rb->stepStartAngle_));
    const b2Transform& to = body->GetTransform();
    // The distance is squared: a move under 0.0001 units together with a turn under 0.000001
    // radians counts as standing still. A body that only turns is still swept.
    if (b2DistanceSquared(from.p, to.p) < 1e-8f &&
        std::fabs(rb->stepStartAngle_ - body->GetAngle()) < 1e-6f)
        return;
    static thread_local CandidateQuery query;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        if (!f->IsSensor()) continue;
        Collider2D* self = ColliderOf(f);
        if (!self) continue;
        b2AABB a, b;
        f->GetShape()->ComputeAABB(&a, from, 0);
        f->GetShape()->ComputeAABB(&b, to, 0);
        a.Combine(b);
        query.found.clear();
        world_->QueryAABB(&query, a);
        for (b2Fixture* g : query.found) {
            b2Body* other = g->GetBody();
            // QueryAABB matches enlarged boxes, so fixtures whose own box misses the path are
            // dropped before the costly test.
            if (other == body || !b2TestOverlap(a, g->GetAABB(0))) continue;
            Collider2D* target = ColliderOf(g);
            if (!target || target == self || !filter_->ShouldCollide(f, g)) continue;
            // Box2D makes no contact between two bodies that are both non-dynamic, and the sweep
            // keeps to the same rule.
            if (body->GetType() != b2_dynamicBody && other->GetType() != b2_dynamicBody) continue;
            // The pair is already known as touching or entered, so it needs no crossing as well.
            if (contacts_->IsTouching(self, target) || contacts_->EnteredThisStep(self, target))
                continue;
            b2TOIInput input;
            input.proxyA.Set(f->GetShape(), 0);
            input.proxyB.Set(g->GetShape(), 0);
            input.sweepA.localCenter = body->GetLocalCenter();
            // A sweep moves the centre of mass, not the body origin, so the start centre is
            // derived from the start pose.
            input.sweepA.c0 = b2Mul(from, body->GetLocalCenter());
            input.sweepA.c = body->GetWorldCenter();
            input.sweepA.a0 = rb->stepStartAngle_;
            input.sweepA.a = body->GetAngle();
            input.sweepA.alpha0 = 0;
            input.sweepB.localCenter = other->GetLocalCenter();
            // The other body is held still at its pose after the step, so its own movement does
            // not count.
            input.sweepB.c0 = input.sweepB.c = other->GetWorldCenter();
            input.sweepB.a0 = input.sweepB.a = other->GetAngle();
            input.sweepB.alpha0 = 0;
            input.tMax = 1;
            b2TOIOutput output;
            b2TimeOfImpact(&output, &input);
            // e_overlapped means the shapes already met at the start of the sweep; a separated or
            // failed result records nothing.
            if (output.state == b2TOIOutput::e_touching ||
                output.state == b2TOIOutput::e_overlapped)
                contacts_->RecordCrossing(self, target);
        }
    }
}

void Physics2D::AfterPhysicsStep() {
    contacts_->SettleSuspended();
    contacts_->Deliver();
}

// Components drop their pointers first, while the world still exists; world_.reset() then frees
// bodies, fixtures and joints together without calling the destruction listener. The ground goes
// with the world, so its pointer is cleared too, and the next World() call starts from the default
// gravity set here. The listener, filter and contact recorder stay.
void Physics2D::OnReset() {
    for (auto& h : bodies_)
        if (Rigidbody2D* rb = h.Get()) rb->DropWorld();
    for (auto& h : colliders_)
        if (Collider2D* c = h.Get()) c->DropWorld();
    for (auto& h : joints_)
        if (HingeJoint2D* j = h.Get()) j->DropWorld();
    bodies_.clear();
    colliders_.clear();
    joints_.clear();
    bodyByNode_.clear();
    ++bodiesVersion_;
    reshaped_.clear();
    stepping_.clear();
    casts_.clear();
    runningCasts_.clear();
    castOwners_.clear();
    contacts_->Clear();
    ground_ = nullptr;
    world_.reset();
    gravity_ = {0, kDefaultGravityY};
    matrix_.Reset();
    velocityIterations = 8;
    positionIterations = 3;
}

// ---- bookkeeping ----

void Physics2D::Register(Rigidbody2D* rb) {
    if (!rb->registered_) bodies_.emplace_back(rb);
    rb->registered_ = true;
    // Set even for a body already registered; with two bodies on one node, the latest registered
    // is the one FindBody returns.
    bodyByNode_[rb->node] = rb;
    ++bodiesVersion_;
}

void Physics2D::Unregister(Rigidbody2D* rb) {
    EraseHandle(bodies_, rb);
    auto it = bodyByNode_.find(rb->node);
    // Another body may have taken over this node's entry, which then has to stay.
    if (it != bodyByNode_.end() && it->second == Handle<Rigidbody2D>(rb)) bodyByNode_.erase(it);
    ++bodiesVersion_;
    rb->registered_ = false;
    if (rb->body_) {
        // Colliders remove their fixtures while the body still exists, since destroying the body
        // frees them too.
        DetachColliders(rb->body_);
        DestroyBody(rb->body_);
        rb->body_ = nullptr;
    }
}

void Physics2D::Register(Collider2D* c) {
    if (!c->registered_) colliders_.emplace_back(c);
    c->registered_ = true;
}

void Physics2D::Unregister(Collider2D* c) {
    EraseHandle(colliders_, c);
    c->registered_ = false;
}

void Physics2D::Register(HingeJoint2D* j) {
    if (!j->registered_) joints_.emplace_back(j);
    j->registered_ = true;
}

void Physics2D::Unregister(HingeJoint2D* j) {
    EraseHandle(joints_, j);
    j->registered_ = false;
}

void Physics2D::DetachColliders(b2Body* body) {
    for (auto& h : colliders_)
        if (Collider2D* c = h.Get(); c && c->fixturesBody_ == body) c->DestroyFixtures();
}

void Physics2D::DestroyBody(b2Body* body) {
    if (world_ && body) world_->DestroyBody(body);
}

// The user pointer was stored by HingeJoint2D::Sync. With joint_ null, the next Sync builds the
// hinge again if both its bodies are there.
void Physics2D::ForgetJoint(b2Joint* joint) {
    if (auto* j = reinterpret_cast<HingeJoint2D*>(joint->GetUserData().pointer))
        j->joint_ = nullptr;
}

void Physics2D::ForgetFixture(b2Fixture* fixture) {
    Collider2D* c = ColliderOf(fixture);
    if (!c) return;
    auto& list = c->fixtures_;
    list.erase(std::remove(list.begin(), list.end(), fixture), list.end());
    // A collider with three fixtures on a dying body passes here three times; the first two calls
    // leave its build key, the third clears it.
    if (list.empty()) {
        c->fixturesBody_ = nullptr;
        c->builtKey_.clear();
    }
}

}  // namespace kelvo
