/*
 * Sends solid and trigger contacts through one test for the "EdgeScreen" tag; the first match
 * starts a delayed return to the pool.
 */
#include "combat/RigidBodyEffect.h"

#include "platform/Node.h"
#include "platform/content/ComponentRegistry.h"
#include "platform/content/ObjectPool.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"

namespace kelvo {

void RigidBodyEffect::OnEnable() {
    // A pooled piece is enabled again on reuse; with the flag still set from its last trip it
    // would ignore the edges.
    leaving_ = false;
}

void RigidBodyEffect::OnCollisionEnter2D(const Collision2D& collision) {
    if (collision.collider) TouchedSomething(collision.collider->node);
}

// Body parts and arrows carry trigger colliders; they meet the edges as overlaps.
void RigidBodyEffect::OnTriggerEnter2D(Collider2D* other) {
    if (other) TouchedSomething(other->node);
}

void RigidBodyEffect::TouchedSomething(const Node* other) {
    if (leaving_ || !other || !other->CompareTag("EdgeScreen")) return;
    // Set before the wait, so further edge contacts cannot start a second recycle.
    leaving_ = true;
    StartCoroutine(ReturnToPool());
}

Routine RigidBodyEffect::ReturnToPool() {
    co_await Wait(kDelay);
    ObjectPool::Recycle(node);
}

KELVO_REGISTER_COMPONENT(RigidBodyEffect, "RigidBodyEffect");

}  // namespace kelvo
