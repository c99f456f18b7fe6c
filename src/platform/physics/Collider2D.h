#pragma once
// Colliders: the shapes that touch. A collider moves with the nearest Rigidbody2D on its node or a
// parent; without one it stands still where its node is (a static collider, like the ground).
// Shapes follow the node's world scale, mirroring included: a fighter with x scale -1 has its
// colliders mirrored too. Public fields may be edited at any time; the physics picks the change up
// before its next step or query.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Handle.h"
#include "platform/Math.h"
#include "platform/physics/Bounds2D.h"
#include "platform/physics/ColliderShape2D.h"

class b2Body;
class b2Fixture;

namespace kelvo {

class Rigidbody2D;

/// Base of every 2D collider.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    /// Overlaps are reported (OnTriggerEnter2D / OnTriggerExit2D) and nothing is pushed back.
    bool isTrigger = false;
    /// Shift of the shape from the node's origin, in the node's local units.
    Vec2 offset{0, 0};
    /// Mass per square unit; counts when the body takes its mass from its colliders.
    float density = 1;
    /// Surface friction, 0 (ice) and up.
    float friction = 0.4f;
    /// Restitution: 0 stops dead, 1 bounces back at full speed.
    float bounciness = 0;

    /// The body this collider moves with, or nullptr when it stands on its own.
    Rigidbody2D* attachedRigidbody() const;
    /// World box around the shapes as of the last physics step or query; a zero-size box at the
    /// node's position while the collider has no shapes.
    Bounds2D GetBounds() const;
    /// True when the world point lies inside one of the shapes (as of the last step or query).
    bool OverlapPoint(Vec2 point) const;
    /// Convex pieces the collider is simulated with now (0 while inactive or squashed flat).
    int ShapeCount() const { return int(fixtures_.size()); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    /// Adds the pieces of this collider; `toBody` maps node-local points into body space.
    virtual void BuildShapes(const Mat23& toBody, std::vector<ColliderShape2D>& out) const = 0;
    /// Appends every field that shapes the collider, so that edits are noticed.
    virtual void AppendShapeKey(std::vector<float>& key) const = 0;

    static void AddCircle(std::vector<ColliderShape2D>& out, Vec2 center, float radius);
    /// Adds the convex hull of `points` (split into pieces of at most 8 corners).
    static void AddConvex(std::vector<ColliderShape2D>& out, const std::vector<Vec2>& points);
    /// Adds a simple outline, convex or not, cut into convex pieces; false if it crosses itself.
    static bool AddOutline(std::vector<ColliderShape2D>& out, const std::vector<Vec2>& outline);

private:
    friend class Physics2D;
    friend class Rigidbody2D;
    friend class ContactRecorder;
    friend class LayerContactFilter;

    /// Brings shapes, body and filter up to date with the node and the fields.
    void Sync();
    void Rebuild(b2Body* target, const Mat23& toBody, Rigidbody2D* rb);
    /// Moves the fixtures' shapes to a new pose on the same body; false when the shapes no
    /// longer match the fixtures one for one.
    bool Reshape(const Mat23& toBody);
    /// Reshape for a pose that differs from the built one by a turn and a shift only: the built
    /// shapes are carried over unchanged in form. False when the change also scales or mirrors.
    bool MoveRigidly(const Mat23& toBody);
    /// Keeps each fixture's shape as built, the base of later rigid moves.
    void KeepBaseShapes(const Mat23& toBody);
    /// The body this collider moves with, found again only when the tree or the bodies changed.
    Rigidbody2D* CarryingBody() const;
    void Refilter();
    void DestroyFixtures();
    void ReleaseOwnBody();
    /// The physics world went away: forget every pointer into it.
    void DropWorld();

    std::vector<b2Fixture*> fixtures_;
    b2Body* fixturesBody_ = nullptr;
    b2Body* ownBody_ = nullptr;
    Handle<Rigidbody2D> builtFor_;
    Mat23 builtToBody_;
    // The fields the shapes were built from: the shared ones, and the shape's own after a
    // leading marker (empty: not built, or built shapes forgotten).
    struct Settings {
        bool isTrigger = false;
        Vec2 offset;
        float density = 0, friction = 0, bounciness = 0;
        bool operator==(const Settings&) const = default;
    };
    Settings builtSettings_;
    std::vector<float> builtKey_;
    // Each fixture's shape as last built, in body space at baseToBody_ (count 0: a circle whose
    // centre is `centroid`).
    struct BaseShape {
        Vec2 centroid;
        std::array<Vec2, ColliderShape2D::kMaxVertices> vertices{};
        std::array<Vec2, ColliderShape2D::kMaxVertices> normals{};
        int count = 0;
    };
    std::vector<BaseShape> baseShapes_;
    Mat23 baseToBody_;
    mutable Handle<Rigidbody2D> carrier_;
    mutable uint64_t carrierTreeVersion_ = ~uint64_t(0);
    mutable uint64_t carrierBodiesVersion_ = ~uint64_t(0);
    int builtLayer_ = -1;
    uint32_t builtMatrixVersion_ = 0;
    Vec2 ownPosition_;
    float ownAngle_ = 0;
    bool registered_ = false;
    bool warnedLayer_ = false;
    bool warnedShape_ = false;
};

}  // namespace kelvo
