#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/Sequencer.h"

namespace kelvo {
namespace {

constexpr float kTwoPi = 6.28318530717958647692f;
constexpr float kMinAttack = 0.001f;
constexpr float kMinRelease = 0.002f;
// Filter coefficients of sweeping filters are refreshed this often (samples): cheap, and far
// below anything a player could hear as steps.
constexpr int kCoefficientStride = 16;
// Jitter picks a new pitch offset this often; smoothing in between keeps it from buzzing.
constexpr float kJitterPeriod = 0.004f;
// A clip cut short by a fixed duration fades out over this long instead of clicking.
constexpr float kTrimFade = 0.005f;
// Tails quieter than this share of the peak (-80 dB) are cut off.
constexpr float kTailThreshold = 1e-4f;

// xorshift32: a fixed signal source, so noise sounds the same on every render.
struct NoiseSource {
    uint32_t state;
    explicit NoiseSource(uint32_t seed) : state(seed ? seed : 0x9E3779B9u) {}
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return float(state) / 2147483648.0f - 1.0f;
    }
};

// Zero-delay-feedback state-variable band-pass, unity gain at the centre.
struct BandPassFilter {
    float ic1 = 0, ic2 = 0;
    float a1 = 0, a2 = 0, a3 = 0, k = 1;
    void Tune(float freq, float q) {
        float fc = std::clamp(freq, 10.0f, 0.45f * Synth::kSampleRate);
        float g = std::tan(3.14159265f * fc / Synth::kSampleRate);
        k = 1.0f / std::max(q, 0.05f);
        a1 = 1.0f / (1.0f + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    float Process(float x) {
        float v3 = x - ic2;
        float v1 = a1 * ic1 + a2 * v3;
        float v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        return k * v1;
    }
};

float OnePoleCoefficient(float cutoff) {
    float fc = std::clamp(cutoff, 1.0f, 0.49f * Synth::kSampleRate);
    return 1.0f - std::exp(-kTwoPi * fc / Synth::kSampleRate);
}

float PolyBlep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

float Sweep(float from, float to, float u, SweepShape shape) {
    u = std::clamp(u, 0.0f, 1.0f);
    if (from == to) return from;
    if (shape == SweepShape::Linear || from <= 0 || to <= 0) return from + (to - from) * u;
    return from * std::pow(to / from, u);
}

// The envelope before its release: attack, decay to sustain, hold.
float EnvelopeBeforeRelease(const Envelope& e, float t) {
    if (t < e.attack) return t / e.attack;
    t -= e.attack;
    if (t < e.decay) {
        float v = 1.0f - t / e.decay;
        return e.sustain + (1.0f - e.sustain) * v * v;
    }
    return e.sustain;
}

struct Timing {
    Envelope envelope;   // as played: attack and release fitted into the length
    float length;        // seconds one play of the layer sounds
    float releaseStart;  // seconds into it the release begins
};

Timing LayerTiming(const SynthLayer& layer, float hold) {
    Timing t{layer.envelope, 0, 0};
    Envelope& e = t.envelope;
    e.attack = std::max(e.attack, kMinAttack);
    e.release = std::max(e.release, kMinRelease);
    if (hold >= 0 && !layer.fixedDuration) {
        t.length = hold + e.release;
        t.releaseStart = hold;
        return t;
    }
    t.length = std::max(e.duration, kMinAttack + kMinRelease);
    // A short sound with a long attack and release still reaches full level: both shrink
    // together to fit.
    if (e.attack + e.release > t.length) {
        float k = t.length / (e.attack + e.release);
        e.attack *= k;
        e.release *= k;
    }
    t.releaseStart = t.length - e.release;
    return t;
}

// Renders one play of the layer into `out` starting at frame `at`.
void RenderOnce(const SynthLayer& layer, float pitchScale, float gain, const Timing& timing,
                uint32_t seed, std::vector<float>& out, size_t at) {
    const float sr = float(Synth::kSampleRate);
    const size_t frames = size_t(std::ceil(timing.length * sr));
    if (at + frames > out.size()) out.resize(at + frames, 0.0f);

    const float pitch = pitchScale * std::exp2(layer.detune / 12.0f);
    const float f0 = layer.freq * pitch;
    const float f1 = layer.freqEnd * pitch;
    const float sweepTime = layer.sweepTime > 0 ? layer.sweepTime : timing.length;
    // The pitch is worked out exactly at the start of each block of kCoefficientStride samples
    // and stepped in between: an exponential sweep gains a fixed ratio each sample, a linear
    // one a fixed amount.
    const bool exponentialSweep = layer.sweep != SweepShape::Linear && f0 > 0 && f1 > 0;
    const float sweepSamples = sweepTime * sr;
    const float sweepRatio = exponentialSweep ? std::pow(f1 / f0, 1.0f / sweepSamples) : 1.0f;
    const float sweepStep = exponentialSweep ? 0.0f : (f1 - f0) / sweepSamples;
    float sweptFreq = f0;
    const Envelope& envelope = timing.envelope;
    const float releaseLevel = EnvelopeBeforeRelease(envelope, timing.releaseStart);
    const float release = envelope.release;

    NoiseSource noise(seed);
    NoiseSource jitterNoise(seed ^ 0x5bd1e995u);
    float jitterFrom = 0, jitterTo = jitterNoise.Next();
    const int jitterFrames = std::max(1, int(kJitterPeriod * sr));

    // Triangle and saw start mid-slope so a fast attack does not start on a jump.
    float phase = layer.wave == Waveform::Triangle ? 0.25f : layer.wave == Waveform::Saw ? 0.5f : 0;

    BandPassFilter noiseBand, body;
    const bool hasBody = layer.bandpass.freq > 0;
    const float bodyEnd = layer.bandpass.freqEnd > 0 ? layer.bandpass.freqEnd : layer.bandpass.freq;
    float noiseBandGain = 1;
    float lowState = 0, highState = 0;
    const float highA = layer.highpass > 0 ? OnePoleCoefficient(layer.highpass) : 0;
    float lowA = 0;
    const float lowEnd = layer.lowpassEnd > 0 ? layer.lowpassEnd : layer.lowpass;
    const float drive = 1.0f + 12.0f * layer.distortion;
    const float driveNorm = 1.0f / std::tanh(drive);

    for (size_t i = 0; i < frames; ++i) {
        const float t = float(i) / sr;
        const float u = t / timing.length;
        const float sweepU = t / sweepTime;
        if (sweepU >= 1 || i % kCoefficientStride == 0)
            sweptFreq = Sweep(f0, f1, sweepU, layer.sweep);
        else
            sweptFreq = exponentialSweep ? sweptFreq * sweepRatio : sweptFreq + sweepStep;
        float f = sweptFreq;
        if (layer.vibrato.depth != 0 && layer.vibrato.rate > 0)
            f *= std::exp2(layer.vibrato.depth * std::sin(kTwoPi * layer.vibrato.rate * t) / 12.0f);
        if (layer.jitter > 0) {
            int k = int(i % size_t(jitterFrames));
            if (k == 0) {
                jitterFrom = jitterTo;
                jitterTo = jitterNoise.Next();
            }
            float s = float(k) / float(jitterFrames);
            f *= 1.0f + layer.jitter * (jitterFrom + (jitterTo - jitterFrom) * s);
        }
        const float dt = std::clamp(f / sr, 0.0f, 0.49f);

        float x = 0;
        switch (layer.wave) {
            case Waveform::Sine:
                x = std::sin(kTwoPi * phase);
                break;
            case Waveform::Square: {
                float d = std::clamp(layer.duty, 0.01f, 0.99f);
                x = phase < d ? 1.0f : -1.0f;
                x += PolyBlep(phase, dt);
                x -= PolyBlep(std::fmod(phase + 1.0f - d, 1.0f), dt);
                // A narrow pulse sits off centre; centring it keeps the mix free of DC.
                x -= 2.0f * d - 1.0f;
                break;
            }
            case Waveform::Triangle:
                x = 1.0f - 4.0f * std::fabs(phase - 0.5f);
                break;
            case Waveform::Saw:
                x = 2.0f * phase - 1.0f - PolyBlep(phase, dt);
                break;
            case Waveform::Noise:
            case Waveform::FilteredNoise:
                x = noise.Next();
                break;
        }
        phase += dt;
        if (phase >= 1.0f) phase -= 1.0f;

        if (i % kCoefficientStride == 0) {
            if (layer.wave == Waveform::FilteredNoise) {
                noiseBand.Tune(f, layer.q);
                // A narrow band keeps little of white noise; give back roughly what it lost so
                // layer volumes mean the same for noise and tones.
                float bandwidth = std::max(f / std::max(layer.q, 0.05f), 20.0f);
                noiseBandGain = std::min(8.0f, 0.5f * std::sqrt(sr / (3.14159265f * bandwidth)));
            }
            if (hasBody)
                body.Tune(Sweep(layer.bandpass.freq, bodyEnd, u, SweepShape::Exponential),
                          layer.bandpass.q);
            if (layer.lowpass > 0)
                lowA = OnePoleCoefficient(Sweep(layer.lowpass, lowEnd, u, SweepShape::Exponential));
        }
        if (layer.wave == Waveform::FilteredNoise) x = noiseBandGain * noiseBand.Process(x);
        if (hasBody) x = body.Process(x);
        if (highA > 0) {
            highState += highA * (x - highState);
            x -= highState;
        }

        float level = t < timing.releaseStart ? EnvelopeBeforeRelease(envelope, t) : 0.0f;
        if (t >= timing.releaseStart) {
            float r = (t - timing.releaseStart) / release;
            level = r >= 1 ? 0.0f : releaseLevel * (1.0f - r) * (1.0f - r);
        }
        if (layer.tremolo.depth > 0 && layer.tremolo.rate > 0)
            level *= 1.0f - layer.tremolo.depth * 0.5f *
                                (1.0f - std::cos(kTwoPi * layer.tremolo.rate * t));
        x *= level;
        if (layer.distortion > 0) x = std::tanh(drive * x) * driveNorm;
        if (layer.lowpass > 0) {
            lowState += lowA * (x - lowState);
            x = lowState;
        }
        out[at + i] += x * layer.volume * gain;
    }
}

}  // namespace

uint32_t Synth::Hash(const std::string& text) {
    uint32_t h = 2166136261u;
    for (unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

float Synth::LayerLength(const SynthLayer& layer, float hold) {
    Timing timing = LayerTiming(layer, hold);
    float offset = 0, interval = layer.repeat.interval;
    for (int k = 1; k < layer.repeat.count; ++k) {
        offset += interval;
        interval *= layer.repeat.intervalGrowth;
    }
    return offset + timing.length;
}

std::vector<float> Synth::RenderLayer(const SynthLayer& layer, float pitchScale, float hold,
                                      uint32_t seed) {
    Timing timing = LayerTiming(layer, hold);
    std::vector<float> out(size_t(std::ceil(LayerLength(layer, hold) * kSampleRate)), 0.0f);
    float offset = 0, interval = layer.repeat.interval, gain = 1, pitch = pitchScale;
    for (int k = 0; k < std::max(1, layer.repeat.count); ++k) {
        RenderOnce(layer, pitch, gain, timing, seed + uint32_t(k) * 0x9E3779B9u, out,
                   size_t(std::lround(offset * kSampleRate)));
        offset += interval;
        interval *= layer.repeat.intervalGrowth;
        gain *= layer.repeat.gainStep;
        pitch *= layer.repeat.pitchStep;
    }
    return out;
}

void Synth::MixInto(std::vector<float>& target, int channels, const std::vector<float>& source,
                    long at, float gain, float pan, bool wrap) {
    if (source.empty()) return;
    const size_t ch = size_t(channels);
    float left = gain, right = gain;
    if (channels == 2) {
        float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * 0.25f * 3.14159265f;
        // Equal-power pan, scaled so the centre keeps the mono level.
        left = gain * std::cos(angle) * 1.41421356f;
        right = gain * std::sin(angle) * 1.41421356f;
    }
    if (wrap) {
        const long frames = long(target.size() / ch);
        if (frames == 0) return;
        long start = ((at % frames) + frames) % frames;
        for (size_t i = 0; i < source.size(); ++i) {
            size_t f = size_t((start + long(i)) % frames);
            target[f * ch] += source[i] * left;
            if (ch == 2) target[f * ch + 1] += source[i] * right;
        }
        return;
    }
    if (at < 0) at = 0;
    size_t needed = (size_t(at) + source.size()) * ch;
    if (target.size() < needed) target.resize(needed, 0.0f);
    for (size_t i = 0; i < source.size(); ++i) {
        size_t f = size_t(at) + i;
        target[f * ch] += source[i] * left;
        if (ch == 2) target[f * ch + 1] += source[i] * right;
    }
}

float Synth::EchoTail(const Echo& echo) {
    if (echo.delay <= 0 || echo.mix <= 0) return 0;
    float repeats = echo.feedback > 0.001f
                        ? std::ceil(std::log(0.001f) / std::log(std::min(echo.feedback, 0.95f)))
                        : 1.0f;
    return std::min(4.0f, echo.delay * (repeats + 1));
}

void Synth::ApplyEcho(std::vector<float>& samples, int channels, const Echo& echo, bool wrap) {
    const size_t ch = size_t(channels);
    const size_t delay = size_t(std::lround(echo.delay * kSampleRate));
    const size_t frames = samples.size() / ch;
    if (delay == 0 || echo.mix <= 0 || frames == 0) return;
    std::vector<float> dry(frames), line(delay);
    for (size_t c = 0; c < ch; ++c) {
        for (size_t i = 0; i < frames; ++i) dry[i] = samples[i * ch + c];
        std::fill(line.begin(), line.end(), 0.0f);
        size_t pos = 0;
        // A loop runs twice so the echoes of its end sound over its start.
        const int passes = wrap ? 2 : 1;
        for (int pass = 0; pass < passes; ++pass) {
            for (size_t i = 0; i < frames; ++i) {
                float wet = line[pos];
                line[pos] = dry[i] + echo.feedback * wet;
                pos = pos + 1 == delay ? 0 : pos + 1;
                if (pass == passes - 1) samples[i * ch + c] = dry[i] + echo.mix * wet;
            }
        }
    }
}

AudioClip Synth::Render(const ClipDefinition& def) {
    const int channels = def.stereo ? 2 : 1;
    const uint32_t seed = Hash(def.name);
    std::vector<float> mix;
    bool loop = false;
    if (def.music) {
        mix = Sequencer::Render(*def.music, channels, seed);
        loop = def.music->loop;
    } else {
        for (size_t i = 0; i < def.layers.size(); ++i) {
            const SynthLayer& layer = def.layers[i];
            Synth::MixInto(mix, channels, RenderLayer(layer, 1, -1, seed + uint32_t(i) * 7919u),
                           std::lround(layer.start * kSampleRate), 1, layer.pan, false);
        }
    }
    if (!loop)
        mix.resize(mix.size() + size_t(EchoTail(def.echo) * kSampleRate) * size_t(channels), 0.0f);
    Synth::ApplyEcho(mix, channels, def.echo, loop);
    if (def.duration > 0 && !loop) {
        size_t frames = size_t(std::lround(def.duration * kSampleRate));
        bool trimmed = mix.size() > frames * size_t(channels);
        mix.resize(frames * size_t(channels), 0.0f);
        if (trimmed) {
            size_t fade = std::min(frames, size_t(kTrimFade * kSampleRate));
            for (size_t i = 0; i < fade; ++i) {
                float g = float(i) / float(fade);
                for (int c = 0; c < channels; ++c)
                    mix[(frames - 1 - i) * size_t(channels) + size_t(c)] *= g;
            }
        }
    }
    float peak = 0;
    for (float s : mix) peak = std::max(peak, std::fabs(s));
    if (def.duration <= 0 && !loop) {
        // Echo and release tails leave a stretch of near-silence; a clip lasts as long as it is
        // heard, which is also how long its source reports playing.
        size_t frames = mix.size() / size_t(channels);
        while (frames > 0) {
            bool quiet = true;
            for (int c = 0; c < channels; ++c)
                quiet = quiet && std::fabs(mix[(frames - 1) * size_t(channels) + size_t(c)]) <
                                     peak * kTailThreshold;
            if (!quiet) break;
            --frames;
        }
        mix.resize(frames * size_t(channels));
    }
    float scale = def.peak > 0 && peak > 0 ? def.peak / peak : 1.0f;
    std::vector<int16_t> pcm(mix.size());
    for (size_t i = 0; i < mix.size(); ++i) {
        // Rounded half away from zero, as lround does, without its call per sample.
        const float v = std::clamp(mix[i] * scale, -1.0f, 1.0f) * 32767.0f;
        pcm[i] = int16_t(v + (v < 0 ? -0.5f : 0.5f));
    }
    return AudioClip(def.name, channels, std::move(pcm), loop);
}

}  // namespace kelvo
