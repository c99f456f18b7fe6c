#pragma once
// The game's own synthesiser: every sound is rendered from parameters, no recorded assets.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/ClipDefinition.h"

namespace kelvo {

class Synth {
public:
    static constexpr int kSampleRate = AudioClip::kSampleRate;

    /// Renders a clip. Noise comes from a generator seeded by the clip name, so a clip sounds the
    /// same every time and rendering never draws from the game's random source.
    static AudioClip Render(const ClipDefinition& def);

    /// One layer as mono samples. `pitchScale` multiplies its pitch; `hold` >= 0 is how long a
    /// note keeps its sustain before the release (instruments), < 0 uses envelope.duration.
    static std::vector<float> RenderLayer(const SynthLayer& layer, float pitchScale, float hold,
                                          uint32_t seed);

    /// Seconds a layer sounds, repeats included, for the given hold (see RenderLayer).
    static float LayerLength(const SynthLayer& layer, float hold);

    /// Seconds an echo needs to die away (its repeats under -60 dB), at most 4 s.
    static float EchoTail(const Echo& echo);

    /// Feedback delay over interleaved samples; `wrap` treats the buffer as an endless loop.
    static void ApplyEcho(std::vector<float>& samples, int channels, const Echo& echo, bool wrap);

    /// Adds mono `source` into interleaved `target` at frame `at`, panned (-1..1) when stereo;
    /// `wrap` folds what runs past the end back to the start, else the target grows.
    static void MixInto(std::vector<float>& target, int channels, const std::vector<float>& source,
                        long at, float gain, float pan, bool wrap);

    /// Stable 32-bit hash of a name (noise seeds).
    static uint32_t Hash(const std::string& text);
};

}  // namespace kelvo
