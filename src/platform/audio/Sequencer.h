#pragma once
// The music part of the synthesiser: plays the notes of each track on its instrument.
#include <cstdint>
#include <vector>

#include "platform/audio/ClipDefinition.h"

namespace kelvo {

class Sequencer {
public:
    /// Renders the tracks as interleaved samples (`channels` 1 or 2). A looping sequence is
    /// exactly one pass long, with the tails of its last notes and echoes sounding over its start.
    static std::vector<float> Render(const MusicSequence& music, int channels, uint32_t seed);
    /// Seconds of one pass: the bars, or the end of the longest track.
    static float Length(const MusicSequence& music);
    /// Equal-tempered pitch of a MIDI note (69 = A4 = 440 Hz).
    static float MidiToFrequency(float midi);
};

}  // namespace kelvo
