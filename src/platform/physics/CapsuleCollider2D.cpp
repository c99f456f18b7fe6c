#include "platform/physics/CapsuleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/physics/ConvexDecomposition.h"

namespace kelvo {

void CapsuleCollider2D::BuildShapes(const Mat23& toBody, std::vector<ColliderShape2D>& out) const {
    bool vertical = direction == CapsuleDirection2D::Vertical;
    float w = std::fabs(size.x), h = std::fabs(size.y);
    float r = (vertical ? w : h) * 0.5f;
    float half = std::max((vertical ? h : w) * 0.5f - r, 0.0f);
    Vec2 axis = vertical ? Vec2{0, 1} : Vec2{1, 0};
    Vec2 across = vertical ? Vec2{1, 0} : Vec2{0, 1};
    Vec2 a = toBody.Apply(offset - axis * half);
    Vec2 b = toBody.Apply(offset + axis * half);
    float radius = r * toBody.ApplyVector(across).Length();
    if (Vec2::Distance(a, b) <= ConvexDecomposition::kWeldDistance) {
        AddCircle(out, (a + b) * 0.5f, radius);
        return;
    }
    // Two end discs and the bar between them.
    AddCircle(out, a, radius);
    AddCircle(out, b, radius);
    Vec2 d = (b - a).Normalized();
    Vec2 n = Vec2{-d.y, d.x} * radius;
    AddConvex(out, {a + n, b + n, b - n, a - n});
}

void CapsuleCollider2D::AppendShapeKey(std::vector<float>& key) const {
    key.insert(key.end(),
               {size.x, size.y, direction == CapsuleDirection2D::Vertical ? 0.0f : 1.0f});
}

}  // namespace kelvo
