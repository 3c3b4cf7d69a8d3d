// Reference sequences of the fast and strong generators, the pool picker and random directions.
#include "BoRandomPoolPicker.h"
#include "RyRandomFast.h"
#include "RyRandomStrong.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <sstream>
#include <vector>

namespace
{
// The fast step written out independently: a = rotl(a, 16) + b; b += a.
std::vector<std::uint32_t> ModelSequence(std::uint32_t a, std::uint32_t b, int count)
{
    std::vector<std::uint32_t> out;
    for (int i = 0; i < count; ++i)
    {
        a = ((a << 16) | (a >> 16)) + b;
        b = b + a;
        out.push_back(a);
    }
    return out;
}

std::vector<std::uint32_t> Draw(RyRandomFast& rng, int count)
{
    std::vector<std::uint32_t> out;
    for (int i = 0; i < count; ++i)
        out.push_back(rng.Next());
    return out;
}

// The standard library's MT19937 started from the same 624 words; its next draw twists them.
std::mt19937 StandardFromSeed(std::uint32_t seed)
{
    std::ostringstream words;
    std::uint32_t x = seed | 1u;
    for (int i = 0; i < 624; ++i, x *= 69069u)
        words << x << ' ';
    words << 624;
    std::mt19937 mt;
    std::istringstream in(words.str());
    in >> mt;
    return mt;
}
} // namespace

TEST(RyRandomFast, SeedAndDefaultState)
{
    RyRandomFast rng;
    EXPECT_EQ(rng.a, 0x8EE80243u);
    EXPECT_EQ(rng.b, 0xC7896C01u);
    rng.Seed(0);
    EXPECT_EQ(rng.a, 0xDEADBEEFu);
    EXPECT_EQ(rng.b, 0x97CCD0ADu);
    rng.Seed(0x12345678u);
    EXPECT_EQ(rng.b, 0x12345678u ^ 0x97CCD0ADu);
}

TEST(RyRandomFast, ReferenceSequences)
{
    RyRandomFast rng;
    rng.Seed(0);
    // First step by hand: rotl(0xDEADBEEF, 16) = 0xBEEFDEAD; + 0x97CCD0AD = 0x56BCAF5A.
    const std::vector<std::uint32_t> seeded = Draw(rng, 4);
    EXPECT_EQ(seeded[0], 0x56BCAF5Au);
    EXPECT_EQ(seeded, ModelSequence(0xDEADBEEFu, 0x97CCD0ADu, 4));
    EXPECT_EQ(seeded, (std::vector<std::uint32_t>{0x56BCAF5Au, 0x9DE3D6C3u, 0x6330F4ADu, 0xE44BAEA7u}));

    // Default state: rotl(0x8EE80243, 16) = 0x02438EE8; + 0xC7896C01 = 0xC9CCFAE9.
    RyRandomFast fresh;
    EXPECT_EQ(Draw(fresh, 3), (std::vector<std::uint32_t>{0xC9CCFAE9u, 0x8C4030B6u, 0x4E4D23E0u}));
}

TEST(RyRandomFast, FloatTakesBits8To30)
{
    RyRandomFast rng;
    rng.Seed(0);
    EXPECT_EQ(rng.NextFloat(), static_cast<float>(0x56BCAF5Au >> 8 & 0x7FFFFF) / 8388608.0f);

    // Force chosen words: with b = 0 and a = rotl(w, 16) the next word is w.
    struct Case { std::uint32_t word; float value; };
    const Case cases[] = {{0x000000FFu, 0.0f}, {0xFFFFFFFFu, 1.0f - 1.0f / 8388608.0f},
                          {0x80000000u, 0.0f}, {0x40000000u, 0.5f}};
    for (const Case& c : cases)
    {
        RyRandomFast forced;
        forced.a = (c.word << 16) | (c.word >> 16);
        forced.b = 0;
        const float f = forced.NextFloat();
        EXPECT_EQ(f, c.value) << std::hex << c.word;
        EXPECT_LT(f, 1.0f);
    }
}

TEST(RyRandomFast, BelowIsWordModuloN)
{
    RyRandomFast a;
    RyRandomFast b;
    a.Seed(99);
    b.Seed(99);
    for (std::uint32_t n : {1u, 6u, 52u, 1000u})
        EXPECT_EQ(a.NextBelow(n), b.Next() % n);
    EXPECT_EQ(a.NextBelow(0), 0u);
}

TEST(RyRandomStrong, MatchesTheStandardTwistAndTemper)
{
    RyRandomStrong::Seed(20140307u);
    std::mt19937 reference = StandardFromSeed(20140307u);
    for (int i = 0; i < 1300; ++i) // crosses two regenerations
        ASSERT_EQ(RyRandomStrong::Next(), reference()) << i;
}

TEST(RyRandomStrong, NeverSeededUses4357)
{
    RyRandomStrong::Reset();
    const std::uint32_t first = RyRandomStrong::Next();
    const std::uint32_t second = RyRandomStrong::Next();
    std::mt19937 reference = StandardFromSeed(4357u);
    EXPECT_EQ(first, reference());
    EXPECT_EQ(second, reference());
    EXPECT_EQ(first, 0xD13C8AF5u);
    EXPECT_EQ(second, 0xFFC27482u);
    RyRandomStrong::Seed(4357u);
    EXPECT_EQ(RyRandomStrong::Next(), first);
    // Even seeds lose their low bit: 4356 starts like 4357.
    RyRandomStrong::Seed(4356u);
    EXPECT_EQ(RyRandomStrong::Next(), first);
}

TEST(BoRandomPoolPicker, RangesInInsertionOrder)
{
    BoRandomPoolPicker picker;
    picker.AddValueInt(10, 1);
    picker.AddValueInt(99, 0);  // ignored
    picker.AddValueInt(98, -4); // ignored
    picker.AddValueInt(20, 3);
    EXPECT_EQ(picker.GetTotalWeight(), 4);
    // Force draws r: with b = 0 and a = rotl(r, 16) the next word is r.
    const int expected[] = {10, 20, 20, 20, 10, 20};
    for (std::uint32_t r = 0; r < 6; ++r)
    {
        RyRandomFast forced;
        forced.a = (r << 16) | (r >> 16);
        forced.b = 0;
        EXPECT_EQ(picker.PickValue(&forced), expected[r]) << r;
    }
}

TEST(BoRandomPoolPicker, ManyRangesKeepTheirOrderAcrossGrowth)
{
    // Far more ranges than the picker keeps in itself, then a Clear and a reuse.
    BoRandomPoolPicker picker;
    for (int round = 0; round < 2; ++round)
    {
        for (int v = 0; v < 300; ++v)
            picker.AddValueInt(1000 + v, 1);
        ASSERT_EQ(picker.GetTotalWeight(), 300);
        for (std::uint32_t r : {0u, 63u, 64u, 65u, 128u, 299u})
        {
            RyRandomFast forced;
            forced.a = (r << 16) | (r >> 16);
            forced.b = 0;
            EXPECT_EQ(picker.PickValue(&forced), 1000 + static_cast<int>(r)) << r;
        }
        picker.Clear();
    }
}

TEST(BoRandomPoolPicker, EmptyPickDrawsNothing)
{
    BoRandomPoolPicker picker;
    RyRandomFast rng;
    rng.Seed(3);
    const RyRandomFast before = rng;
    EXPECT_EQ(picker.PickValue(&rng), 0);
    EXPECT_EQ(rng, before);
    const RyRandomFast globalBefore = RyRandomFast::GetGlobal();
    EXPECT_EQ(picker.PickValue(nullptr), 0);
    EXPECT_EQ(RyRandomFast::GetGlobal(), globalBefore);
    picker.AddValueInt(7, 2);
    EXPECT_EQ(picker.PickValue(nullptr), 7);
    EXPECT_NE(RyRandomFast::GetGlobal(), globalBefore);
    picker.Clear();
    EXPECT_EQ(picker.GetTotalWeight(), 0);
}

TEST(RyRandomVector, UnitVectorsAndNormalize)
{
    RyRandomFast rng;
    rng.Seed(1);
    RyRandomFast model = rng;
    float x, y;
    RyRandomUnitVector(rng, x, y);
    const float r1 = model.NextFloat();
    const float r2 = model.NextFloat();
    float ex = (0.5f - r2) * 2.0f, ey = (0.5f - r1) * 2.0f;
    RyNormalize(ex, ey);
    EXPECT_EQ(x, ex);
    EXPECT_EQ(y, ey);
    for (int i = 0; i < 1000; ++i)
    {
        RyRandomUnitVector(rng, x, y);
        EXPECT_NEAR(std::sqrt(x * x + y * y), 1.0f, 1e-5f);
    }
    // A state whose next two floats are both 0.5 would give the zero vector: it becomes (1, 0).
    RyRandomFast half;
    half.a = 0x40004000u;
    half.b = 0xFFFFC000u;
    RyRandomUnitVector(half, x, y);
    EXPECT_EQ(x, 1.0f);
    EXPECT_EQ(y, 0.0f);
    float zx = 0.0f, zy = 0.0f;
    RyNormalize(zx, zy);
    EXPECT_EQ(zx, 0.0f);
    EXPECT_EQ(zy, 0.0f);
    float nx = 3.0f, ny = 4.0f;
    RyNormalize(nx, ny);
    EXPECT_FLOAT_EQ(nx, 0.6f);
    EXPECT_FLOAT_EQ(ny, 0.8f);
}
