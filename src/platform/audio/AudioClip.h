#pragma once
// A rendered sound: 16-bit PCM at 44100 Hz, mono or stereo interleaved.
#include <cstdint>
#include <string>
#include <vector>

namespace kelvo {

class AudioClip {
public:
    static constexpr int kSampleRate = 44100;

    AudioClip() = default;
    AudioClip(std::string name, int channels, std::vector<int16_t> samples, bool loopable = false);
    /// A clip of zeros: what bad or missing content plays.
    static AudioClip Silence(std::string name, float seconds);

    const std::string& Name() const { return name_; }
    /// 1 (mono) or 2 (stereo, interleaved left/right).
    int Channels() const { return channels_; }
    int SampleRate() const { return kSampleRate; }
    /// Sample frames (one sample per channel each).
    int Frames() const { return channels_ > 0 ? int(samples_.size()) / channels_ : 0; }
    /// Length in seconds.
    float Length() const { return float(Frames()) / float(kSampleRate); }
    const std::vector<int16_t>& Samples() const { return samples_; }
    /// True for music made to loop: its end joins its start.
    bool Loopable() const { return loopable_; }
    /// Largest absolute sample, 0..1.
    float Peak() const;
    bool IsSilent() const { return Peak() == 0; }

private:
    std::string name_;
    int channels_ = 1;
    std::vector<int16_t> samples_;
    bool loopable_ = false;
};

}  // namespace kelvo
