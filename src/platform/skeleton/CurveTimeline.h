#pragma once
// Keyed values over time (one to four numbers per key: an angle, an offset, a scale, a colour),
// with the curve each key uses on the way to the next one.
#include <array>
#include <vector>

#include "platform/skeleton/KeyCurve.h"

namespace kelvo {

struct CurveKey {
    /// Seconds from the start of the animation.
    float time = 0;
    /// The keyed numbers (an angle uses values[0], an offset [0..1], a colour [0..3]).
    std::array<float, 4> values{0, 0, 0, 0};
    /// Curve from this key to the next.
    KeyCurve curve;
};

class CurveTimeline {
public:
    /// Keys in rising time order.
    std::vector<CurveKey> keys;

    /// True when nothing is keyed (the channel is left alone).
    bool Empty() const { return keys.empty(); }
    /// The values at `time`: the first key's before it, the last key's after it, and the curve's
    /// blend in between. Needs at least one key.
    std::array<float, 4> Evaluate(float time) const;
    /// Time of the last key (0 when empty).
    float EndTime() const { return keys.empty() ? 0.0f : keys.back().time; }
};

}  // namespace kelvo
