#pragma once
// LimbSpace: the spaces the limbs of one pose are turned and placed in. A fighter's arms hang from
// its torso and its legs from the torso and the body under it; turning a limb along a world
// direction, or putting it at a world point, takes its parent's world matrix inverted, and each
// of those walks all the parents above. The space inverts each parent's matrix once, the first
// time one of its limbs asks, and gives exactly what the transform would, to the last bit: turning
// or placing a limb never moves its own parent, and a parent that does lie under the moved limb is
// worked out again.
//
//   LimbSpace space;
//   space.PointAlong(upperArm, elbow - shoulder);
//   space.PointAlong(lowerArm, hand - elbow);   // the same torso: its matrix is not walked again
//
// A space lasts one pose: a node moved outside it (by the physics, another script, or by hand
// without Moved) it never hears of.
#include "platform/Math.h"

namespace kelvo {

class Node;

class LimbSpace {
public:
    /// The angle, in degrees, that the world direction `dir` has in the space `limb` is posed in.
    /// For an upright fighter that is the world angle itself; for one mirrored by a scale of -1
    /// it is the mirrored angle, so the drawn limb still points along `dir`.
    float LocalAngleOf(const Node* limb, Vec2 dir);
    /// Turns `limb` so that its drawn +x axis points along the world direction `dir`; a zero
    /// direction leaves it as it is.
    void PointAlong(Node* limb, Vec2 dir);
    /// Puts `limb` at a world point, as Transform::SetPosition does; the Vec2 form keeps the
    /// limb's world height.
    void PlaceAt(Node* limb, Vec3 world);
    void PlaceAt(Node* limb, Vec2 world) { PlaceAt(limb, Vec3(world, WorldZ(limb))); }
    /// The local pose of `node` was changed by hand: a parent known to the space that hangs under
    /// it is worked out again.
    void Moved(const Node* node);

    /// The world points of two nodes, each exactly as Transform::GetPosition gives it; for two
    /// children of one parent the walk up is shared.
    static void WorldPoints(const Node* a, const Node* b, Vec3& atA, Vec3& atB);
    /// The world height of `n` (the z of Transform::GetPosition) without its x and y.
    static float WorldZ(const Node* n);
    /// `n` is `node` or hangs under it.
    static bool IsUnder(const Node* n, const Node* node);

private:
    /// The inverse of the world matrix of `parent`.
    Mat23 ToLocal(const Node* parent);

    struct Known {
        const Node* parent;
        Mat23 toLocal;
    };
    // The torso, the body under it and the bow's shaft: a fuller space inverts again each time.
    static constexpr int kKnown = 3;
    Known known_[kKnown];
    int count_ = 0;
};

}  // namespace kelvo
