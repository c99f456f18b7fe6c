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
    // One eight-sided shape: each round end is four points on its half circle, a sixth of a turn
    // apart. A limb is then a single shape in the world rather than two discs and a bar, which
    // every move of the limb would refresh and pair three times over. It keeps within the true
    // capsule, and strays from it by under a seventh of the radius, at the round ends.
    const Vec2 d = (b - a).Normalized();
    const Vec2 n{-d.y, d.x};
    constexpr int kPointsPerEnd = ColliderShape2D::kMaxVertices / 2;
    constexpr float kQuarterTurn = kPi / 2;
    constexpr float kStep = 2 * kQuarterTurn / (kPointsPerEnd - 1);
    std::vector<Vec2> outline;
    outline.reserve(2 * kPointsPerEnd);
    for (int end = 0; end < 2; ++end) {
        const Vec2 center = end == 0 ? b : a;
        const Vec2 outward = end == 0 ? d : -d;
        const Vec2 side = end == 0 ? n : -n;
        for (int i = 0; i < kPointsPerEnd; ++i) {
            const float t = -kQuarterTurn + float(i) * kStep;
            outline.push_back(center + (outward * std::cos(t) + side * std::sin(t)) * radius);
        }
    }
    AddConvex(out, outline);
}

void CapsuleCollider2D::AppendShapeKey(std::vector<float>& key) const {
    key.insert(key.end(),
               {size.x, size.y, direction == CapsuleDirection2D::Vertical ? 0.0f : 1.0f});
}

}  // namespace kelvo
