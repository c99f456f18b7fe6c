#pragma once
// Engine-side helpers for talking to Box2D. Only the physics layer includes this file.
#include <box2d/b2_time_of_impact.h>
#include <box2d/box2d.h>

#include <cmath>

#include "platform/Math.h"

namespace kelvo {

class Collider2D;

inline b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
/// A NaN or infinity that reached the world would break its broad phase for good.
inline bool IsFinite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
inline Vec2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}

/// Node moves smaller than this are float noise, not teleports (units, radians).
constexpr float kPoseEpsilon = 1e-4f;
constexpr float kAngleEpsilon = 1e-4f;

/// The rotation a node is drawn with, radians: the direction of its y axis. The y axis is never
/// mirrored (fighters mirror on x), so this stays smooth when a parent has x scale -1.
inline float VisualAngle(const Mat23& m) {
    if (std::fabs(m.c) + std::fabs(m.d) < 1e-12f) return std::atan2(m.b, m.a);
    return std::atan2(-m.c, m.d);
}

inline float WrapRadians(float a) {
    a = std::remainder(a, 2 * kPi);
    return a;
}

/// World-to-body matrix of a body at this transform.
inline Mat23 WorldToBody(const b2Transform& xf) {
    float c = xf.q.c, s = xf.q.s;
    Mat23 inv{c, -s, s, c, 0, 0};
    inv.tx = -(c * xf.p.x + s * xf.p.y);
    inv.ty = -(-s * xf.p.x + c * xf.p.y);
    return inv;
}

inline bool NearlyEqual(const Mat23& a, const Mat23& b, float tolerance) {
    return std::fabs(a.a - b.a) <= tolerance && std::fabs(a.b - b.b) <= tolerance &&
           std::fabs(a.c - b.c) <= tolerance && std::fabs(a.d - b.d) <= tolerance &&
           std::fabs(a.tx - b.tx) <= tolerance && std::fabs(a.ty - b.ty) <= tolerance;
}

inline Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

}  // namespace kelvo
