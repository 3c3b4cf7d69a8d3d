// The game's two-word generator: every lockstep draw and every shuffle comes from one of these.
#pragma once

#include <cstdint>
#include <cstring>

class RyRandomFast
{
public:
    static constexpr std::uint32_t kDefaultA = 0x8EE80243u;
    static constexpr std::uint32_t kDefaultB = 0xC7896C01u;

    // The process-wide instance for ids and cosmetic values (seeded from the clock at start-up).
    static RyRandomFast& GetGlobal();

    // a = s ^ 0xDEADBEEF; b = a ^ 0x49616E42 (= s ^ 0x97CCD0AD).
    void Seed(std::uint32_t s)
    {
        a = s ^ 0xDEADBEEFu;
        b = a ^ 0x49616E42u;
    }

    // a = rotl(a, 16) + b; b = b + a; yields a.
    std::uint32_t Next()
    {
        a = ((a << 16) | (a >> 16)) + b;
        b += a;
        return a;
    }

    // [0, 1): bits 8..30 of the next word as the mantissa of a float in [1, 2), minus 1.
    float NextFloat()
    {
        const std::uint32_t bits = (Next() >> 8) | 0x3F800000u;
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f - 1.0f;
    }

    // The next word modulo n (unsigned); 0 for n of 0.
    std::uint32_t NextBelow(std::uint32_t n) { return n ? Next() % n : (Next(), 0u); }

    bool operator==(const RyRandomFast& o) const { return a == o.a && b == o.b; }
    bool operator!=(const RyRandomFast& o) const { return !(*this == o); }

    std::uint32_t a = kDefaultA;
    std::uint32_t b = kDefaultB;
};

// Scales (x, y) to length 1; a zero vector stays zero.
void RyNormalize(float& x, float& y);
// A random direction from two draws: x from the second, y from the first; never zero.
void RyRandomUnitVector(RyRandomFast& rng, float& x, float& y);
