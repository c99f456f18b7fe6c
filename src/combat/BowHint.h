#pragma once
// BowHint: the arithmetic of the aiming hint. The dots are the arrow's own flight stepped ahead:
// each one is where the drawn arrow will be after that many physics steps.
#include <vector>

#include "platform/Math.h"

namespace kelvo {

class BowHint {
public:
    /// Dots of the long hint: every other step from 1 to 59.
    static constexpr int kLongHintLastStep = 59;
    /// The short hint stops before this many spacings.
    static constexpr int kShortHintSpacings = 5;

    /// Physics steps that get a dot: 1, 3, ..., 59 for the long hint; 1, 1 + range, ... while
    /// below 5 x range for the short one (a range below 1 counts as 1).
    static std::vector<int> DotSteps(bool shortHint, int range);

    /// Where an arrow leaving `origin` at `velocity` is after each of `steps` (ascending) physics
    /// steps of `dt`, stepped exactly as a flying arrow steps itself.
    static std::vector<Vec2> PathAt(Vec2 origin, Vec2 velocity, float gravity, float dt,
                                    const std::vector<int>& steps);
};

}  // namespace kelvo
