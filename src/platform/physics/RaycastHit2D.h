#pragma once
// The result of a ray cast through the physics world.
#include "platform/Math.h"

namespace kelvo {

class Collider2D;
class Rigidbody2D;

/// Closest hit of a ray; reads false when nothing was hit. Pointers are valid this frame only.
struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Rigidbody2D* rigidbody = nullptr;
    Vec2 point;
    Vec2 normal;
    /// Distance from the ray's origin, world units.
    float distance = 0;
    /// Distance as a fraction of the cast length, 0..1.
    float fraction = 0;
    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace kelvo
