/*
 * Maps seconds played to a pose time.
 */
#include "platform/skeleton/TrackEntry.h"

#include <algorithm>
#include <cmath>

namespace kelvo {

float TrackEntry::AnimationTime() const {
    if (trackTime_ <= 0) return 0;
    // With zero duration, fmod would give NaN.
    if (loop && duration_ > 0) return std::fmod(trackTime_, duration_);
    return std::min(trackTime_, duration_);
}

}  // namespace kelvo
