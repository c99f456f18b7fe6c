/*
 * Stores samples as whole frames and measures their peak.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cstdlib>

namespace kelvo {

AudioClip::AudioClip(std::string name, int channels, std::vector<int16_t> samples, bool loopable)
    : name_(std::move(name)),
      channels_(channels == 2 ? 2 : 1),
      samples_(std::move(samples)),
      loopable_(loopable) {
    // Drops an incomplete last frame: 7 stereo samples become 6. The divisor is already forced to
    // 1 or 2.
    samples_.resize(samples_.size() - samples_.size() % size_t(channels_));
}

AudioClip AudioClip::Silence(std::string name, float seconds) {
    size_t frames = size_t(seconds > 0 ? seconds * kSampleRate : 0);
    return AudioClip(std::move(name), 1, std::vector<int16_t>(frames, 0));
}

float AudioClip::Peak() const {
    int peak = 0;
    // Widened to int because 32768, the magnitude of -32768, does not fit int16_t.
    for (int16_t s : samples_) peak = std::max(peak, std::abs(int(s)));
    return float(peak) / 32768.0f;
}

}  // namespace kelvo
