/*
 * Keeps a collider's Box2D fixtures in step with its node. Sync finds the Rigidbody2D that carries
 * the node or, without one, gives the collider a body of its own; it then compares pose, settings
 * and shape fields with those last built and does nothing, calls Refilter, moves the shapes in
 * place or builds them afresh. Subclasses supply the shapes in BuildShapes and, in AppendShapeKey,
 * the fields whose change calls for a new build. Fixtures have to go before the body that holds
 * them, so DestroyFixtures comes before ReleaseOwnBody throughout.
 */
#include "platform/physics/Collider2D.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/Node.h"
#include "platform/physics/Box2DBridge.h"
#include "platform/physics/ContactRecorder.h"
#include "platform/physics/ConvexDecomposition.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace kelvo {
namespace {

// A standing trigger (a teleport zone, a gift) is simulated as a body that never moves, so that
// kinematic bodies passing through it are noticed: the world never pairs a kinematic body with a
// static one. Two standing colliders still never meet (see LayerContactFilter).
b2BodyType OwnBodyType(bool trigger) {
    return trigger ? b2_dynamicBody : b2_staticBody;
}

}  // namespace

Collider2D::~Collider2D() {
    // Normally OnDestroy let go already; this covers a collider deleted without one.
    if (fixtures_.empty() && !ownBody_) return;
    DestroyFixtures();
    ReleaseOwnBody();
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return CarryingBody();
}

// The search is repeated once the tree version or the version of the physics body list has moved
// on. A null result is cached like any other, so a collider without a body does not search again
// on each call.
Rigidbody2D* Collider2D::CarryingBody() const {
    const Physics2D& physics = Physics2D::Get();
    if (carrierTreeVersion_ == Node::TreeVersion() &&
        carrierBodiesVersion_ == physics.bodiesVersion_) {
        // A body destroyed since is gone from the list too, which changed its version.
        return carrier_.Get();
    }
    Rigidbody2D* rb = physics.FindBody(node);
    carrier_ = rb;
    carrierTreeVersion_ = Node::TreeVersion();
    carrierBodiesVersion_ = physics.bodiesVersion_;
    return rb;
}

Bounds2D Collider2D::GetBounds() const {
    // Nothing is built yet, or nothing could be: an empty box at the node's position.
    if (fixtures_.empty()) return {node->transform.GetPosition().xy(), {0, 0}};
    // These are the boxes held for the broad phase, so they can lag behind shapes that Reshape has
    // moved until the body's fixtures are brought up to date there.
    b2AABB box = fixtures_[0]->GetAABB(0);
    for (b2Fixture* f : fixtures_)
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) box.Combine(f->GetAABB(i));
    return {FromB2(box.GetCenter()), FromB2(box.upperBound - box.lowerBound)};
}

bool Collider2D::OverlapPoint(Vec2 point) const {
    for (b2Fixture* f : fixtures_)
        if (f->TestPoint(ToB2(point))) return true;
    return false;
}

void Collider2D::OnEnable() {
    Physics2D& physics = Physics2D::Get();
    // Shapes are made at the next physics step or query, once every body they may belong to is
    // known.
    if (!registered_) physics.Register(this);
}

// The collider stays registered while disabled, which is why OnEnable looks at `registered_`
// first; OnDestroy is where it is unregistered.
void Collider2D::OnDisable() {
    DestroyFixtures();
    ReleaseOwnBody();
}

void Collider2D::OnDestroy() {
    DestroyFixtures();
    ReleaseOwnBody();
    if (registered_) Physics2D::Get().Unregister(this);
}

void Collider2D::AddCircle(std::vector<ColliderShape2D>& out, Vec2 center, float radius) {
    // Written as a negated comparison so that a NaN radius is turned away too, along with zero,
    // negative and tiny ones.
    if (!(radius > ConvexDecomposition::kWeldDistance * 0.5f)) return;
    ColliderShape2D s;
    s.kind = ColliderShape2D::Kind::Circle;
    s.center = center;
    s.radius = radius;
    out.push_back(s);
}

namespace {
void AddPieces(std::vector<ColliderShape2D>& out, const std::vector<std::vector<Vec2>>& pieces) {
    for (auto& piece : pieces) {
        // A piece that is no polygon, or has more corners than the fixed vertex array holds, is
        // left out.
        if (piece.size() < 3 || piece.size() > size_t(ColliderShape2D::kMaxVertices)) continue;
        ColliderShape2D s;
        s.kind = ColliderShape2D::Kind::Polygon;
        s.count = int(piece.size());
        for (size_t i = 0; i < piece.size(); ++i) s.vertices[i] = piece[i];
        out.push_back(s);
    }
}
}  // namespace

// The order of the points does not matter, as their hull is taken first. Points without a hull add
// no shape, and a hull with too many corners is split into several.
void Collider2D::AddConvex(std::vector<ColliderShape2D>& out, const std::vector<Vec2>& points) {
    std::vector<Vec2> hull = ConvexDecomposition::Hull(points);
    if (hull.empty()) return;
    AddPieces(out, ConvexDecomposition::SplitConvex(hull, ColliderShape2D::kMaxVertices));
}

// False means that the outline crosses itself; whatever pieces the decomposition gave are added
// all the same.
bool Collider2D::AddOutline(std::vector<ColliderShape2D>& out, const std::vector<Vec2>& outline) {
    bool crossed = false;
    AddPieces(out,
              ConvexDecomposition::Decompose(outline, ColliderShape2D::kMaxVertices, &crossed));
    return !crossed;
}

void Collider2D::Sync() {
    if (!IsActiveAndEnabled()) {
        DestroyFixtures();
        ReleaseOwnBody();
        return;
    }
    Physics2D& physics = Physics2D::Get();
    Rigidbody2D* rb = CarryingBody();
    // A body left out of the simulation (a live fighter's arm, which only goes limp when the
    // fighter falls) has nothing in the world to meet: its shapes stay as built until it is
    // simulated again, and are brought up to date in that pass, before the world moves.
    if (rb && rb->body_ && !rb->body_->IsEnabled() && fixturesBody_ == rb->body_ &&
        builtFor_ == Handle<Rigidbody2D>(rb) && !fixtures_.empty())
        return;
    const Mat23 world = node->transform.WorldMatrixInPass(physics.pass_);
    b2Body* target = nullptr;
    if (rb) {
        // The collider stood alone before and has now come under a Rigidbody2D: its own body is
        // given up and the fixtures move to the carrier's.
        if (ownBody_) {
            DestroyFixtures();
            ReleaseOwnBody();
        }
        target = rb->body_;
    } else {
        Vec2 p{world.tx, world.ty};
        float angle = VisualAngle(world);
        // A pose that is not finite must not reach the world, so the collider leaves it; a later
        // Sync with a finite pose builds it again.
        if (!IsFinite(p) || !std::isfinite(angle)) {
            DestroyFixtures();
            ReleaseOwnBody();
            return;
        }
        if (!ownBody_) {
            // A trigger's own body is dynamic, so gravity and rotation are switched off to keep it
            // from falling or turning. The node's pose is what moves it.
            b2BodyDef def;
            def.type = OwnBodyType(isTrigger);
            def.position = ToB2(p);
            def.angle = angle;
            def.gravityScale = 0;
            def.fixedRotation = true;
            ownBody_ = physics.World().CreateBody(&def);
            ownPosition_ = p;
            ownAngle_ = angle;
        } else if (Vec2::Distance(p, ownPosition_) > kPoseEpsilon ||
                   std::fabs(WrapRadians(angle - ownAngle_)) > kAngleEpsilon) {
            // The pose is compared with the one last handed to Box2D, so slow drift adds up
            // instead of being lost: at 0.00004 units a step, the third step makes 0.00012 and
            // passes the 0.0001 threshold. SetTransform does not wake a sleeping body, hence the
            // call after it.
            ownBody_->SetTransform(ToB2(p), angle);
            ownBody_->SetAwake(true);
            ownPosition_ = p;
            ownAngle_ = angle;
        }
        target = ownBody_;
    }
    // The carrying Rigidbody2D has no Box2D body at the moment, so there is nothing to put
    // fixtures on.
    if (!target) {
        DestroyFixtures();
        return;
    }

    // Takes points from the node's space to the body's, scale included. With the body at (5, 0)
    // and the node at (6, 2), both unrotated, and node scale 2, local (1, 0) is (8, 2) in the
    // world and (3, 2) on the body.
    Mat23 toBody = WorldToBody(target->GetTransform()) * world;
    const Settings settings{isTrigger, offset, density, friction, bounciness};
    // Kept between calls for its capacity, so that a Sync that finds no change need not allocate.
    static thread_local std::vector<float> key;
    key.clear();
    AppendShapeKey(key);
    // Index 0 of the built key is the marker, so the comparison starts at 1; testing for an empty
    // key first keeps that start within the vector. The four-iterator form also tells keys of
    // different lengths apart.
    const bool sameShape = !builtKey_.empty() && settings == builtSettings_ &&
                           std::equal(key.begin(), key.end(), builtKey_.begin() + 1,
                                      builtKey_.end());
    // The Rigidbody2D is compared besides the b2Body pointer, because Box2D reuses freed memory
    // and another body may turn up at the same address.
    bool rebuild = target != fixturesBody_ || builtFor_ != Handle<Rigidbody2D>(rb) ||
                   !sameShape || !NearlyEqual(toBody, builtToBody_, 1e-4f);
    if (rebuild) {
        // An arm posed by the aim moves its shapes on the same body every step: move them in
        // place; anything else (another body, other settings, a new shape) builds afresh.
        const bool poseOnly =
            target == fixturesBody_ && builtFor_ == Handle<Rigidbody2D>(rb) && sameShape;
        if (!poseOnly || !Reshape(toBody)) {
            // Rebuild begins with DestroyFixtures, which clears the built key, so key and settings
            // have to be stored after it. Stored before, the key would be lost and each Sync would
            // build again.
            Rebuild(target, toBody, rb);
            // A leading marker keeps the key non-empty for shapes with no fields of their own.
            builtKey_.assign(1, 1.0f);
            builtKey_.insert(builtKey_.end(), key.begin(), key.end());
            builtSettings_ = settings;
        }
    } else if (node->layer != builtLayer_ || physics.matrix_.Version() != builtMatrixVersion_) {
        Refilter();
    }
}

void Collider2D::Rebuild(b2Body* target, const Mat23& toBody, Rigidbody2D* rb) {
    Physics2D& physics = Physics2D::Get();
    // Destroying fixtures makes Box2D end their contacts, so the recorder is told before that
    // happens, and told again once the new fixtures stand. A return added in between would leave
    // the rebuild open.
    physics.contacts_->BeginRebuild();
    DestroyFixtures();
    // `isTrigger` may have changed since the own body was made. The body holds no fixtures at this
    // point, and the new ones are created on the right type.
    if (target == ownBody_ && ownBody_->GetType() != OwnBodyType(isTrigger))
        ownBody_->SetType(OwnBodyType(isTrigger));

    static thread_local std::vector<ColliderShape2D> shapes;
    shapes.clear();
    BuildShapes(toBody, shapes);

    int layer = node->layer;
    // The fallback to layer 0 applies on each build, but the error is logged once per collider.
    if (!LayerCollisionMatrix::IsValidLayer(layer)) {
        if (!warnedLayer_)
            Log::Error("collider on \"", node->Path(), "\": layer ", layer,
                       " is not 0..31; using 0");
        warnedLayer_ = true;
        layer = 0;
    }
    builtLayer_ = layer;
    builtMatrixVersion_ = physics.matrix_.Version();

    b2FixtureDef def;
    def.density = std::max(density, 0.0f);
    def.friction = std::max(friction, 0.0f);
    def.restitution = std::max(bounciness, 0.0f);
    def.isSensor = isTrigger;
    // ColliderOf reads this pointer back from a fixture, so no fixture may outlive its collider.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    for (const ColliderShape2D& s : shapes) {
        if (s.kind == ColliderShape2D::Kind::Circle) {
            // A local shape is enough, as CreateFixture keeps a clone of it.
            b2CircleShape circle;
            circle.m_p = ToB2(s.center);
            circle.m_radius = s.radius;
            def.shape = &circle;
            fixtures_.push_back(target->CreateFixture(&def));
        } else {
            b2Vec2 v[ColliderShape2D::kMaxVertices];
            for (int i = 0; i < s.count; ++i) v[i] = ToB2(s.vertices[size_t(i)]);
            b2PolygonShape polygon;
            polygon.Set(v, s.count);
            def.shape = &polygon;
            fixtures_.push_back(target->CreateFixture(&def));
        }
    }
    fixturesBody_ = target;
    builtToBody_ = toBody;
    // Reads the shapes back from the fixtures, so it has to follow their creation.
    KeepBaseShapes(toBody);
    builtFor_ = rb;
    if (rb) rb->shapesDirty_ = true;
    physics.contacts_->EndRebuild();
}

// Moves the existing fixtures' shapes to a new pose on the same body, which keeps the fixtures
// themselves. Returns false when the shapes no longer match them one to one, for instance when
// scaling made a piece vanish; Sync then rebuilds.
bool Collider2D::Reshape(const Mat23& toBody) {
    if (!MoveRigidly(toBody)) {
        static thread_local std::vector<ColliderShape2D> shapes;
        shapes.clear();
        BuildShapes(toBody, shapes);
        if (shapes.size() != fixtures_.size()) return false;
        // All kinds are compared before the first shape is written, so a refusal leaves the
        // fixtures as they were.
        for (size_t i = 0; i < shapes.size(); ++i) {
            const bool circle = shapes[i].kind == ColliderShape2D::Kind::Circle;
            if (circle != (fixtures_[i]->GetType() == b2Shape::e_circle)) return false;
            if (!circle && fixtures_[i]->GetType() != b2Shape::e_polygon) return false;
        }
        for (size_t i = 0; i < shapes.size(); ++i) {
            const ColliderShape2D& s = shapes[i];
            if (s.kind == ColliderShape2D::Kind::Circle) {
                auto* circle = static_cast<b2CircleShape*>(fixtures_[i]->GetShape());
                circle->m_p = ToB2(s.center);
                circle->m_radius = s.radius;
            } else {
                b2Vec2 v[ColliderShape2D::kMaxVertices];
                for (int k = 0; k < s.count; ++k) v[k] = ToB2(s.vertices[size_t(k)]);
                // Set works out hull, normals and centroid anew, which MoveRigidly avoids by
                // turning the stored ones.
                static_cast<b2PolygonShape*>(fixtures_[i]->GetShape())->Set(v, s.count);
            }
        }
        KeepBaseShapes(toBody);
    }
    // The body's fixtures get their new bounds in the broad phase once every collider on it has
    // moved its shapes.
    Physics2D::Get().NoteReshaped(fixturesBody_);
    builtToBody_ = toBody;
    if (Rigidbody2D* body = builtFor_.Get()) body->posesDirty_ = true;
    return true;
}

// Tries the cheap way: if the change since the base shapes were kept is a pure turn and shift,
// their points are transformed directly. Starting from the base and not from the last pose keeps
// rounding errors from piling up.
bool Collider2D::MoveRigidly(const Mat23& toBody) {
    if (baseShapes_.size() != fixtures_.size() || baseShapes_.empty()) return false;
    const Mat23 move = toBody * baseToBody_.Inverse();
    constexpr float kTolerance = 1e-4f;
    // A turn has a = d, b = -c and a² + b² = 1. A quarter turn (a 0, b 1, c -1, d 0) passes; a
    // mirror on x (a -1, d 1) fails the first test, and a uniform scale of 2 fails the last with 4
    // - 1 = 3.
    if (std::fabs(move.a - move.d) > kTolerance || std::fabs(move.b + move.c) > kTolerance ||
        std::fabs(move.a * move.a + move.b * move.b - 1) > kTolerance)
        return false;
    for (size_t i = 0; i < fixtures_.size(); ++i) {
        const BaseShape& base = baseShapes_[i];
        b2Shape* shape = fixtures_[i]->GetShape();
        if (shape->GetType() == b2Shape::e_circle) {
            // A turn and shift leave the radius as it is, so the centre is all that changes.
            static_cast<b2CircleShape*>(shape)->m_p = ToB2(move.Apply(base.centroid));
        } else {
            auto* polygon = static_cast<b2PolygonShape*>(shape);
            polygon->m_centroid = ToB2(move.Apply(base.centroid));
            for (int k = 0; k < base.count; ++k) {
                polygon->m_vertices[k] = ToB2(move.Apply(base.vertices[size_t(k)]));
                // Normals are directions and take the turn without the shift.
                polygon->m_normals[k] = ToB2(move.ApplyVector(base.normals[size_t(k)]));
            }
        }
    }
    return true;
}

// Stores what Box2D holds, not what BuildShapes gave, because b2PolygonShape::Set may reorder or
// merge points and adds the normals and centroid that MoveRigidly needs. For a circle, `centroid`
// is its centre and `count` is 0.
void Collider2D::KeepBaseShapes(const Mat23& toBody) {
    baseShapes_.resize(fixtures_.size());
    baseToBody_ = toBody;
    for (size_t i = 0; i < fixtures_.size(); ++i) {
        BaseShape& base = baseShapes_[i];
        const b2Shape* shape = fixtures_[i]->GetShape();
        if (shape->GetType() == b2Shape::e_circle) {
            base.centroid = FromB2(static_cast<const b2CircleShape*>(shape)->m_p);
            base.count = 0;
        } else {
            const auto* polygon = static_cast<const b2PolygonShape*>(shape);
            base.centroid = FromB2(polygon->m_centroid);
            base.count = polygon->m_count;
            for (int k = 0; k < base.count; ++k) {
                base.vertices[size_t(k)] = FromB2(polygon->m_vertices[k]);
                base.normals[size_t(k)] = FromB2(polygon->m_normals[k]);
            }
        }
    }
}

void Collider2D::Refilter() {
    int layer = node->layer;
    if (!LayerCollisionMatrix::IsValidLayer(layer)) layer = 0;
    builtLayer_ = layer;
    builtMatrixVersion_ = Physics2D::Get().matrix_.Version();
    // Box2D then filters existing contacts again and lets pairs that were refused before be
    // considered anew.
    for (b2Fixture* f : fixtures_) f->Refilter();
}

// Also forgets what was built: with an empty key the next Sync cannot take the shapes for
// unchanged and has to rebuild. A second call finds no body and destroys nothing.
void Collider2D::DestroyFixtures() {
    if (fixturesBody_) {
        for (b2Fixture* f : fixtures_) fixturesBody_->DestroyFixture(f);
        if (Rigidbody2D* rb = builtFor_.Get()) rb->shapesDirty_ = true;
    }
    fixtures_.clear();
    baseShapes_.clear();
    fixturesBody_ = nullptr;
    builtFor_.Reset();
    builtKey_.clear();
}

// Expects DestroyFixtures to have run, since Box2D destroys a body's fixtures along with it and
// `fixtures_` would be left pointing at freed ones.
void Collider2D::ReleaseOwnBody() {
    if (!ownBody_) return;
    Physics2D::Get().DestroyBody(ownBody_);
    ownBody_ = nullptr;
}

// Forgets fixtures and body without destroying them, so it fits just when the world that owns them
// goes as well. Clearing `registered_` lets the next OnEnable register the collider again.
void Collider2D::DropWorld() {
    fixtures_.clear();
    baseShapes_.clear();
    fixturesBody_ = nullptr;
    ownBody_ = nullptr;
    builtFor_.Reset();
    builtKey_.clear();
    registered_ = false;
}

}  // namespace kelvo
