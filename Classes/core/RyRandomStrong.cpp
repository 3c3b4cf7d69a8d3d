// The process-wide Mersenne Twister (MT19937) that draws the master seed of a new game.
#include "RyRandomStrong.h"

namespace
{
// Produces 32-bit words in blocks of 624 from state shared by the whole process. Seed fills the
// array but leaves no words to hand out, so the next draw goes through Regenerate, which twists
// the array in place. Later draws only temper the stored words in order.
constexpr int kN = RyRandomStrong::kWords;
constexpr int kM = 397;
constexpr std::uint32_t kMatrix = 0x9908B0DFu;
constexpr std::uint32_t kUpper = 0x80000000u;
constexpr std::uint32_t kLower = 0x7FFFFFFFu;

std::uint32_t s_aState[kN];
int s_iLeft = -1; // words left before the next regeneration; -1: never seeded
int s_iNext = 0;

std::uint32_t Temper(std::uint32_t y)
{
    y ^= y >> 11;
    y ^= (y << 7) & 0x9D2C5680u;
    y ^= (y << 15) & 0xEFC60000u;
    y ^= y >> 18;
    return y;
}

std::uint32_t Twist(std::uint32_t upper, std::uint32_t lower, std::uint32_t far)
{
    const std::uint32_t y = (upper & kUpper) | (lower & kLower);
    return far ^ (y >> 1) ^ ((y & 1u) ? kMatrix : 0u);
}
} // namespace

void RyRandomStrong::Seed(std::uint32_t seed)
{
    // The low bit is forced on, so seed 0 cannot give an all-zero state; seeds 6 and 7 yield the
    // same sequence.
    std::uint32_t x = seed | 1u;
    for (int i = 0; i < kN; ++i)
    {
        s_aState[i] = x;
        x *= 69069u;
    }
    s_iLeft = 0;
}

void RyRandomStrong::Reset()
{
    s_iLeft = -1;
    s_iNext = 0;
}

std::uint32_t RyRandomStrong::Regenerate()
{
    // Next has already decremented the count, so -2 means never seeded and -1 means the block ran
    // out.
    if (s_iLeft < -1)
        Seed(4357u);
    for (int i = 0; i < kN; ++i)
        s_aState[i] = Twist(s_aState[i], s_aState[(i + 1) % kN], s_aState[(i + kM) % kN]);
    s_iLeft = kN - 1;
    s_iNext = 1;
    return Temper(s_aState[0]);
}

std::uint32_t RyRandomStrong::Next()
{
    if (--s_iLeft < 0)
        return Regenerate();
    return Temper(s_aState[s_iNext++]);
}
