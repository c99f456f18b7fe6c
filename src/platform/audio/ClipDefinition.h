#pragma once
// What a clip is made of, as read from content/sounds.json: sound-effect layers, or a small
// music sequence (tempo, tracks of notes played by layer instruments).
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/SynthLayer.h"

namespace kelvo {

/// One note (or chord, or drum hit) of a track, placed in beats from the track start.
struct NoteEvent {
    float beat = 0;
    float beats = 1;
    /// MIDI note numbers (60 = C4); empty means a hit at the instrument's own pitch.
    std::vector<float> midi;
    float velocity = 1;
};

/// A line of music: an instrument (one or more layers) and its notes.
struct MusicTrack {
    std::string name;
    std::vector<SynthLayer> instrument;
    std::vector<NoteEvent> notes;
    float volume = 1;
    float pan = 0;
    /// Share of each note's length that is held before the release (legato 1, staccato 0.5).
    float gate = 0.9f;
    Echo echo;
};

/// A tempo and the tracks played together; a looping sequence wraps its tails to the start so
/// its end joins its beginning seamlessly.
struct MusicSequence {
    float tempo = 120;
    int beatsPerBar = 4;
    /// Length in bars; 0 takes the longest track.
    float bars = 0;
    bool loop = false;
    std::vector<MusicTrack> tracks;
};

/// A full clip definition.
struct ClipDefinition {
    std::string name;
    bool stereo = false;
    /// Fixed length in seconds; 0 lets the layers (or the music) decide.
    float duration = 0;
    /// Loudest sample after rendering, 0..1; 0 leaves the mix as it is.
    float peak = 0.8f;
    std::vector<SynthLayer> layers;
    Echo echo;
    std::optional<MusicSequence> music;
};

}  // namespace kelvo
