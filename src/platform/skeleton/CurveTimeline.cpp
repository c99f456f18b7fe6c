#include "platform/skeleton/CurveTimeline.h"

#include <algorithm>

namespace kelvo {

std::array<float, 4> CurveTimeline::Evaluate(float time) const {
    if (time <= keys.front().time) return keys.front().values;
    if (time >= keys.back().time) return keys.back().values;
    // First key after `time`; the one before it starts the stretch we are in.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const CurveKey& k) { return t < k.time; });
    const CurveKey& b = *next;
    const CurveKey& a = *(next - 1);
    const float span = b.time - a.time;
    const float share = span > 0 ? a.curve.Evaluate((time - a.time) / span) : 1.0f;
    std::array<float, 4> out;
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = a.values[i] + (b.values[i] - a.values[i]) * share;
    return out;
}

}  // namespace kelvo
