#pragma once
// What a solid contact tells the components of the two nodes that touched.
#include "platform/Math.h"

namespace kelvo {

class Collider2D;
class Rigidbody2D;

/// One solid contact as seen from one side. The pointers are valid during the callback only.
struct Collision2D {
    /// The collider that was touched (the other one).
    Collider2D* collider = nullptr;
    /// The body the other collider belongs to; nullptr for a collider that stands on its own.
    Rigidbody2D* rigidbody = nullptr;
    /// This side's collider and body.
    Collider2D* otherCollider = nullptr;
    Rigidbody2D* otherRigidbody = nullptr;
    /// World point where the shapes met (zero on exit).
    Vec2 point;
    /// Unit normal pointing from the other collider towards this one (zero on exit).
    Vec2 normal;
    /// Velocity of the other collider relative to this one at the contact point, units per second.
    Vec2 relativeVelocity;
};

}  // namespace kelvo
