#pragma once
// One voice of the synthesiser: an oscillator shaped by pitch sweep, envelope, filters and drive.
// Sound effects stack a few layers; music instruments are layers played at each note's pitch.
#include <string>

namespace kelvo {

enum class Waveform { Sine, Square, Triangle, Saw, Noise, FilteredNoise };

/// How a pitch (or filter) sweep moves from its start to its end value.
enum class SweepShape { Exponential, Linear };

/// Volume envelope in seconds. The level rises over `attack`, falls to `sustain` (0..1) over
/// `decay`, holds, and fades to zero over the last `release` seconds of `duration` (attack and
/// release shrink together when they do not fit).
struct Envelope {
    float attack = 0.005f;
    float decay = 0.05f;
    float sustain = 0.7f;
    float release = 0.05f;
    float duration = 0.3f;
};

/// Pitch wobble: `depth` in semitones at `rate` Hz.
struct Vibrato {
    float rate = 0;
    float depth = 0;
};

/// Volume wobble: `depth` 0..1 at `rate` Hz.
struct Tremolo {
    float rate = 0;
    float depth = 0;
};

/// Resonant band-pass (formants, resonant bodies); freq 0 is off. Sweeps to freqEnd.
struct BandPass {
    float freq = 0;
    float freqEnd = 0;
    float q = 2;
};

/// Feedback delay: `delay` seconds, `feedback` 0..0.95 per repeat, `mix` 0..1 of the wet
/// signal; delay 0 is off.
struct Echo {
    float delay = 0;
    float feedback = 0;
    float mix = 0;
};

/// Plays the layer `count` times, each `interval` seconds after the previous (the interval is
/// multiplied by `intervalGrowth` each time, the volume by `gainStep`, the pitch by `pitchStep`).
struct Repeat {
    int count = 1;
    float interval = 0.1f;
    float intervalGrowth = 1;
    float gainStep = 1;
    float pitchStep = 1;
};

/// Parameters of one layer. Frequencies in Hz, times in seconds, 0 turns a filter off.
struct SynthLayer {
    Waveform wave = Waveform::Sine;
    /// Share of the cycle a square wave is high.
    float duty = 0.5f;
    float freq = 440;
    float freqEnd = 440;
    SweepShape sweep = SweepShape::Exponential;
    /// Seconds the pitch takes to reach freqEnd; 0 sweeps over the whole layer.
    float sweepTime = 0;
    /// Pitch offset in semitones (octave layers, detuned doubles).
    float detune = 0;
    /// Random pitch roughness, a fraction of the pitch (0.05 = +-5 %), changing every few ms.
    float jitter = 0;
    /// Q of the band a filteredNoise layer keeps around its pitch.
    float q = 1.5f;
    float volume = 1;
    /// Onset within the clip, seconds.
    float start = 0;
    /// Stereo position -1 (left) .. 1 (right).
    float pan = 0;
    Envelope envelope;
    Vibrato vibrato;
    Tremolo tremolo;
    BandPass bandpass;
    float lowpass = 0;
    /// Where the low-pass cutoff ends up (exponential over the layer); 0 keeps it still.
    float lowpassEnd = 0;
    float highpass = 0;
    /// Soft clipping drive 0..1.
    float distortion = 0;
    Repeat repeat;
    /// In an instrument: keep freq whatever the note (drums).
    bool fixedPitch = false;
    /// In an instrument: sound for envelope.duration whatever the note length (plucks, drums);
    /// otherwise the note holds the sustain and the release follows it.
    bool fixedDuration = true;
};

}  // namespace kelvo
