#include "combat/LimbSpace.h"

#include <cmath>

#include "platform/Node.h"

namespace kelvo {

Mat23 LimbSpace::ToLocal(const Node* parent) {
    for (int i = 0; i < count_; ++i)
        if (known_[i].parent == parent) return known_[i].toLocal;
    const Mat23 m = parent->transform.WorldMatrix().Inverse();
    if (count_ < kKnown) known_[count_++] = {parent, m};
    return m;
}

float LimbSpace::LocalAngleOf(const Node* limb, Vec2 dir) {
    if (const Node* parent = limb->Parent()) dir = ToLocal(parent).ApplyVector(dir);
    return std::atan2(dir.y, dir.x) * Rad2Deg;
}

void LimbSpace::PointAlong(Node* limb, Vec2 dir) {
    if (!limb || (dir.x == 0 && dir.y == 0)) return;
    limb->transform.localRotation = LocalAngleOf(limb, dir);
    Moved(limb);
}

void LimbSpace::PlaceAt(Node* limb, Vec3 world) {
    if (const Node* parent = limb->Parent())
        limb->transform.localPosition =
            Vec3(ToLocal(parent).Apply(world.xy()), world.z - WorldZ(parent));
    else
        limb->transform.localPosition = world;
    Moved(limb);
}

void LimbSpace::Moved(const Node* node) {
    for (int i = 0; i < count_;)
        if (IsUnder(known_[i].parent, node))
            known_[i] = known_[--count_];
        else
            ++i;
}

bool LimbSpace::IsUnder(const Node* n, const Node* node) {
    // The way up from `n` meets `node` before `node`'s own parent, or not at all: past that
    // parent it cannot meet it any more.
    const Node* parent = node->Parent();
    for (const Node* up = n; up && up != parent; up = up->Parent())
        if (up == node) return true;
    return false;
}

void LimbSpace::WorldPoints(const Node* a, const Node* b, Vec3& atA, Vec3& atB) {
    const Node* parent = a->Parent();
    if (!parent || parent != b->Parent()) {
        atA = a->transform.GetPosition();
        atB = b->transform.GetPosition();
        return;
    }
    // Transform::GetPosition's own steps for both points at each parent: the parent's matrix is
    // made once, and each point gets exactly the arithmetic it gets alone.
    Vec2 pa = a->transform.localPosition.xy();
    Vec2 pb = b->transform.localPosition.xy();
    float za = a->transform.localPosition.z;
    float zb = b->transform.localPosition.z;
    for (const Node* n = parent; n; n = n->Parent()) {
        const Mat23 m = n->transform.LocalMatrix();
        pa = m.Apply(pa);
        pb = m.Apply(pb);
        za += n->transform.localPosition.z;
        zb += n->transform.localPosition.z;
    }
    atA = {pa, za};
    atB = {pb, zb};
}

float LimbSpace::WorldZ(const Node* n) {
    float z = n->transform.localPosition.z;
    for (const Node* p = n->Parent(); p; p = p->Parent()) z += p->transform.localPosition.z;
    return z;
}

}  // namespace kelvo
