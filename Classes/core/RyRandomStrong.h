// The process-wide Mersenne Twister (MT19937) that draws the master seed of a new game.
#pragma once

#include <cstdint>

class RyRandomStrong
{
public:
    static constexpr int kWords = 624;

    // word 0 = seed | 1, each next word = previous x 69069; the next draw regenerates.
    static void Seed(std::uint32_t seed);
    // The next tempered word; a generator never seeded is seeded with 4357 first.
    static std::uint32_t Next();
    // Back to the never-seeded state.
    static void Reset();

private:
    static std::uint32_t Regenerate();
};
