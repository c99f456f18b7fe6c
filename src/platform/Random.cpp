/*
 * Produces random numbers from one shared state, so each draw shifts what later callers get. The
 * ranged draws all reduce to NextBits, and Save and Restore copy the state to rewind or swap the
 * sequence.
 */
#include "platform/Random.h"

namespace kelvo {
namespace {
// xoshiro256** with splitmix64 seeding: fast, small state and the same sequence everywhere
// (the standard distributions differ between libraries, so we map bits ourselves).
uint64_t gState[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull, 1};

uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

uint64_t SplitMix(uint64_t& s) {
    uint64_t z = (s += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
}  // namespace

// Mixing gives four different words, even for seed 0; an all-zero state would yield zeros forever.
void Random::Seed(uint64_t seed) {
    uint64_t s = seed;
    for (auto& v : gState) v = SplitMix(s);
}

Random::State Random::Save() {
    State state;
    for (int i = 0; i < 4; ++i) state.s[i] = gState[i];
    return state;
}

void Random::Restore(const State& state) {
    for (int i = 0; i < 4; ++i) gState[i] = state.s[i];
}

uint64_t Random::NextBits() {
    uint64_t result = Rotl(gState[1] * 5, 7) * 9;
    uint64_t t = gState[1] << 17;
    gState[2] ^= gState[0];
    gState[3] ^= gState[1];
    gState[1] ^= gState[2];
    gState[0] ^= gState[3];
    gState[2] ^= t;
    gState[3] = Rotl(gState[3], 45);
    return result;
}

int Random::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Widened first, since a span such as INT_MIN to INT_MAX overflows int.
    uint64_t span = uint64_t(int64_t(maxExclusive) - int64_t(min));
    // Rejection keeps every value equally likely.
    uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    // For span 10 the limit ends in 610, a multiple of 10; the six draws from there up are
    // redrawn.
    uint64_t r;
    do r = NextBits();
    while (r >= limit);
    return int(int64_t(min) + int64_t(r % span));
}

// The top 24 bits fit a float exactly, and dividing by 16777215 makes 1 reachable.
float Random::Value() { return float(NextBits() >> 40) / float((1u << 24) - 1); }

float Random::Range(float min, float max) {
    if (max <= min) return min;
    float v = min + (max - min) * Value();
    // Rounding in the line above can land just past max.
    return v > max ? max : v;
}

}  // namespace kelvo
