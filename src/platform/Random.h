#pragma once
// The game's one seeded random source. Every random draw in the game goes through it, so a seed
// and fixed frames replay a run exactly.
#include <cstdint>

namespace kelvo {

class Random {
public:
    static void Seed(uint64_t seed);
    /// Whole number uniform in [min, maxExclusive); returns min when the range is empty.
    static int Range(int min, int maxExclusive);
    /// Real number uniform in [min, max], both bounds included.
    static float Range(float min, float max);
    /// Real number uniform in [0, 1].
    static float Value();
    /// Raw 64 random bits.
    static uint64_t NextBits();

    /// The source's whole state: a built-in player that must not touch the game's sequence
    /// (an online duel's, whose other side draws nothing of it) keeps a stream of its own.
    struct State {
        uint64_t s[4];
    };
    static State Save();
    static void Restore(const State& state);
};

}  // namespace kelvo
