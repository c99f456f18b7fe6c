/*
 * Each track is built up in its own mono buffer: every note is rendered per pitch and per
 * instrument layer by Synth, then added at its onset. The track's echo runs over the finished
 * buffer, which is then mixed into the output with the track's volume and pan. Looping buffers
 * keep the length of one pass, while others grow to fit their tails.
 */
#include "platform/audio/Sequencer.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/Synth.h"

namespace kelvo {

float Sequencer::MidiToFrequency(float midi) {
    return 440.0f * std::exp2((midi - 69.0f) / 12.0f);
}

float Sequencer::Length(const MusicSequence& music) {
    float beats = music.bars * float(music.beatsPerBar);
    // Without bars, the latest note end sets the length: beat 6 lasting 2 beats gives 8, or 4 s at
    // tempo 120.
    if (beats <= 0)
        for (const MusicTrack& track : music.tracks)
            for (const NoteEvent& note : track.notes)
                beats = std::max(beats, note.beat + note.beats);
    return beats * 60.0f / music.tempo;
}

std::vector<float> Sequencer::Render(const MusicSequence& music, int channels, uint32_t seed) {
    const float secondsPerBeat = 60.0f / music.tempo;
    const size_t frames = size_t(std::lround(Length(music) * Synth::kSampleRate));
    std::vector<float> out(frames * size_t(channels), 0.0f);
    for (size_t t = 0; t < music.tracks.size(); ++t) {
        const MusicTrack& track = music.tracks[t];
        // The index keeps two tracks of the same name from sharing noise.
        const uint32_t trackSeed = seed ^ Synth::Hash(track.name) ^ (uint32_t(t) * 0x85ebca6bu);
        std::vector<float> line(frames, 0.0f);
        for (size_t n = 0; n < track.notes.size(); ++n) {
            const NoteEvent& note = track.notes[n];
            // The release comes on top of this: one beat at tempo 120 with gate 0.5 holds 0.25 s.
            const float hold = note.beats * secondsPerBeat * track.gate;
            const long onset = std::lround(note.beat * secondsPerBeat * Synth::kSampleRate);
            // A drum hit has no pitch of its own: it plays the instrument as written.
            std::vector<float> pitches = note.midi;
            // -1 fails the >= 0 test below, so scale stays 1.
            if (pitches.empty()) pitches.push_back(-1);
            for (size_t p = 0; p < pitches.size(); ++p) {
                for (size_t l = 0; l < track.instrument.size(); ++l) {
                    const SynthLayer& layer = track.instrument[l];
                    float scale = 1;
                    // Note 69 on a 220 Hz layer gives scale 2.
                    if (pitches[p] >= 0 && !layer.fixedPitch && layer.freq > 0)
                        scale = MidiToFrequency(pitches[p]) / layer.freq;
                    uint32_t noteSeed = trackSeed + uint32_t(n * 131 + p * 17 + l) * 2654435761u;
                    std::vector<float> sound = Synth::RenderLayer(layer, scale, hold, noteSeed);
                    long at = onset + std::lround(layer.start * Synth::kSampleRate);
                    Synth::MixInto(line, 1, sound, at, note.velocity, 0, music.loop);
                }
            }
        }
        // ApplyEcho never lengthens its buffer, so room for the tail must exist first.
        if (!music.loop)
            line.resize(line.size() + size_t(Synth::EchoTail(track.echo) * Synth::kSampleRate),
                        0.0f);
        Synth::ApplyEcho(line, 1, track.echo, music.loop);
        Synth::MixInto(out, channels, line, 0, track.volume, track.pan, music.loop);
    }
    return out;
}

}  // namespace kelvo
