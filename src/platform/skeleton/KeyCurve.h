#pragma once
// How a keyed value travels from one keyframe to the next: straight, held until the next key,
// along one of the tween eases, or along a cubic Bezier through (0,0), (cx1,cy1), (cx2,cy2), (1,1).
#include <string>

#include "platform/tween/Ease.h"

namespace kelvo {

struct KeyCurve {
    enum class Kind { Linear, Stepped, Eased, Bezier };

    Kind kind = Kind::Linear;
    /// The ease of an Eased curve.
    Ease ease = Ease::Linear;
    /// Inner control points of a Bezier curve (x values in 0..1).
    float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;

    /// Share of the way to the next key's value at share `t` (0..1) of the time between them.
    float Evaluate(float t) const;

    /// Ready-made curves.
    static KeyCurve Linear() { return {}; }
    static KeyCurve Stepped() { return {Kind::Stepped}; }
    static KeyCurve Eased(Ease e) { return {Kind::Eased, e}; }
    static KeyCurve Bezier(float cx1, float cy1, float cx2, float cy2) {
        return {Kind::Bezier, Ease::Linear, cx1, cy1, cx2, cy2};
    }
    /// "linear", "stepped" or an ease name ("InOutSine"); false when the name means nothing.
    static bool FromName(const std::string& name, KeyCurve& out);
};

}  // namespace kelvo
