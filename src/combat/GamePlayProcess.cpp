#include "combat/GamePlayProcess.h"

#include <cmath>

namespace kelvo {

float GamePlayProcess::CaculateAngle(float a) {
    return a > 0 ? kPi - a : -(a + kPi);
}

Vec2 GamePlayProcess::FindCircleIntersection(float x0, float y0, float r0, float x1, float y1,
                                             float r1, bool isDirRight) {
    const float dx = x1 - x0;
    const float dy = y1 - y0;
    const float d = std::sqrt(dx * dx + dy * dy);
    // Both ends on one point (a limb folded flat): there is no line to measure along, and a
    // NaN here would spread into every pose computed from it.
    if (d <= 0) return {x0, y0};
    const float a = (r0 * r0 - r1 * r1 + d * d) / (2 * d);
    const float h = r0 * r0 > a * a ? std::sqrt(r0 * r0 - a * a) : 0.0f;
    const float px = x0 + a * dx / d;
    const float py = y0 + a * dy / d;
    if (isDirRight) return {px + h * dy / d, py - h * dx / d};
    return {px - h * dy / d, py + h * dx / d};
}

}  // namespace kelvo
