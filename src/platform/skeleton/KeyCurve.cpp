#include "platform/skeleton/KeyCurve.h"

#include <cmath>

#include "platform/Math.h"

namespace kelvo {

namespace {

// One coordinate of the cubic Bezier from 0 to 1 with inner control values p1 and p2.
float BezierAt(float p1, float p2, float s) {
    const float u = 1 - s;
    return 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s;
}

float BezierSlope(float p1, float p2, float s) {
    const float u = 1 - s;
    return 3 * u * u * p1 + 6 * u * s * (p2 - p1) + 3 * s * s * (1 - p2);
}

}  // namespace

float KeyCurve::Evaluate(float t) const {
    t = Clamp01(t);
    switch (kind) {
        case Kind::Linear:
            return t;
        case Kind::Stepped:
            return t >= 1 ? 1.0f : 0.0f;
        case Kind::Eased:
            return EvaluateEase(ease, t);
        case Kind::Bezier: {
            // Find the curve parameter whose x is t (Newton, then bisection if it stalls), and
            // read y there. Control x values are kept in 0..1 at load, so x(s) only rises.
            float s = t;
            for (int i = 0; i < 6; ++i) {
                const float dx = BezierAt(cx1, cx2, s) - t;
                const float slope = BezierSlope(cx1, cx2, s);
                if (std::fabs(dx) < 1e-5f) return BezierAt(cy1, cy2, s);
                if (std::fabs(slope) < 1e-4f) break;
                s = Clamp01(s - dx / slope);
            }
            float lo = 0, hi = 1;
            s = t;
            for (int i = 0; i < 30; ++i) {
                const float x = BezierAt(cx1, cx2, s);
                if (std::fabs(x - t) < 1e-5f) break;
                (x < t ? lo : hi) = s;
                s = 0.5f * (lo + hi);
            }
            return BezierAt(cy1, cy2, s);
        }
    }
    return t;
}

bool KeyCurve::FromName(const std::string& name, KeyCurve& out) {
    if (name == "linear") {
        out = Linear();
        return true;
    }
    if (name == "stepped") {
        out = Stepped();
        return true;
    }
    for (int e = int(Ease::Linear); e <= int(Ease::InOutBounce); ++e) {
        if (name == EaseName(Ease(e))) {
            out = Eased(Ease(e));
            return true;
        }
    }
    return false;
}

}  // namespace kelvo
