#pragma once
// The value a tween drives, as up to four channels, so one tween type serves floats, points,
// positions and colours alike.
#include "platform/Math.h"

namespace kelvo {

/// Up to four channels: a float (x), a Vec2 (x, y), a Vec3 (x, y, z) or a Color (r, g, b, a).
struct TweenValue {
    float c[4] = {0, 0, 0, 0};

    static TweenValue Of(float v) { return {{v, 0, 0, 0}}; }
    static TweenValue Of(Vec2 v) { return {{v.x, v.y, 0, 0}}; }
    static TweenValue Of(Vec3 v) { return {{v.x, v.y, v.z, 0}}; }
    static TweenValue Of(Color v) { return {{v.r, v.g, v.b, v.a}}; }
    float AsFloat() const { return c[0]; }
    Vec2 AsVec2() const { return {c[0], c[1]}; }
    Vec3 AsVec3() const { return {c[0], c[1], c[2]}; }
    Color AsColor() const { return {c[0], c[1], c[2], c[3]}; }

    TweenValue operator+(const TweenValue& o) const {
        return {{c[0] + o.c[0], c[1] + o.c[1], c[2] + o.c[2], c[3] + o.c[3]}};
    }
    TweenValue operator-(const TweenValue& o) const {
        return {{c[0] - o.c[0], c[1] - o.c[1], c[2] - o.c[2], c[3] - o.c[3]}};
    }
    TweenValue operator*(float s) const { return {{c[0] * s, c[1] * s, c[2] * s, c[3] * s}}; }
    bool operator==(const TweenValue&) const = default;

    /// Exact at both ends, so a finished tween lands on its end value to the bit.
    static TweenValue Lerp(const TweenValue& a, const TweenValue& b, float t) {
        if (t == 0.0f) return a;
        if (t == 1.0f) return b;
        return a + (b - a) * t;
    }
};

}  // namespace kelvo
