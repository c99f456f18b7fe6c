#include "platform/physics/LayerContactFilter.h"

#include "platform/physics/Box2DBridge.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/LayerCollisionMatrix.h"
#include "platform/physics/Rigidbody2D.h"

namespace kelvo {
namespace {

// Colliders without a body, and bodies set to Static, stand still: two of them never meet, even
// where the world simulates a standing trigger as a body of its own.
bool StandsStill(b2Fixture* f) {
    auto* rb = reinterpret_cast<const Rigidbody2D*>(f->GetBody()->GetUserData().pointer);
    return !rb || rb->bodyType == RigidbodyType2D::Static;
}

}  // namespace

bool LayerContactFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    const Collider2D* ca = ColliderOf(a);
    const Collider2D* cb = ColliderOf(b);
    if (!ca || !cb) return false;
    if (StandsStill(a) && StandsStill(b)) return false;
    return matrix_.Collides(ca->builtLayer_, cb->builtLayer_);
}

}  // namespace kelvo
