#include "combat/BowHint.h"

#include <algorithm>

#include "combat/Arrow.h"

namespace kelvo {

std::vector<int> BowHint::DotSteps(bool shortHint, int range) {
    std::vector<int> steps;
    if (!shortHint) {
        for (int n = 1; n <= kLongHintLastStep; n += 2) steps.push_back(n);
        return steps;
    }
    const int spacing = std::max(range, 1);
    for (int n = 1; n < kShortHintSpacings * spacing; n += spacing) steps.push_back(n);
    return steps;
}

std::vector<Vec2> BowHint::PathAt(Vec2 origin, Vec2 velocity, float gravity, float dt,
                                  const std::vector<int>& steps) {
    std::vector<Vec2> dots;
    dots.reserve(steps.size());
    // Stepping with the arrow's own function keeps every dot on the arrow's path to the last
    // bit, where a closed formula would drift from it by rounding.
    int done = 0;
    for (int n : steps) {
        for (; done < n; ++done) Arrow::StepFlight(origin, velocity, gravity, dt);
        dots.push_back(origin);
    }
    return dots;
}

}  // namespace kelvo
