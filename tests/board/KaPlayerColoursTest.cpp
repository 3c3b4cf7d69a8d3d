// Seat colours through the table the scene build writes, and the seat labels.
#include <gtest/gtest.h>

#include "KaPlayerColours.h"

namespace {

// The seat table is global, so this test saves its entries, writes its own and restores them at
// the end. The checks are all EXPECTs, which carry on after a failure, so the restore is still
// reached.
TEST(PlayerColours, SeatsFollowTheTableAndOutsideSeatsAreGrey) {
    using namespace KaPlayerColours;
    // Written out for five seats: a larger kSeatCount would leave the extra saved entries at zero,
    // and the restore would write those zeros back.
    const int saved[kSeatCount] = {g_aSeatColourIndex[0], g_aSeatColourIndex[1], g_aSeatColourIndex[2],
                                   g_aSeatColourIndex[3], g_aSeatColourIndex[4]};
    // Before the scene build every seat is colourless.
    EXPECT_EQ(GetSeatColourIndex(3), kNoColour);
    // Needs a table nobody has filled yet; 64 is the same grey that seats outside 1 to 5 get
    // below.
    EXPECT_EQ(GetPlayerColour(3).r, 64);
    for (int i = 0; i < kSeatCount; ++i) g_aSeatColourIndex[i] = i;

    struct { int seat; int r, g, b; const char* label; const char* word; } cases[] = {
        {1, 128, 150, 200, "P1", "Blue"}, {2, 0, 255, 0, "P2", "Green"}, {3, 195, 95, 195, "P3", "Purple"},
        {4, 255, 0, 0, "P4", "Red"},     {5, 255, 255, 0, "P5", "Yellow"}, {0, 64, 64, 64, "ERROR", nullptr},
        {6, 64, 64, 64, "ERROR", nullptr}, {-1, 64, 64, 64, "ERROR", nullptr},
    };
    for (const auto& c : cases) {
        const eng::Rgb rgb = GetPlayerColour(c.seat);
        EXPECT_EQ(rgb.r, c.r) << c.seat;
        EXPECT_EQ(rgb.g, c.g) << c.seat;
        EXPECT_EQ(rgb.b, c.b) << c.seat;
        EXPECT_STREQ(GetPlayerLabel(c.seat), c.label);
        const char* word = GetColourWord(GetSeatColourIndex(c.seat));
        // A null word marks a seat outside the table, whose colour index must have no word.
        if (c.word) {
            EXPECT_STREQ(word, c.word);
        } else {
            EXPECT_EQ(word, nullptr);
        }
    }
    for (int i = 0; i < kSeatCount; ++i) g_aSeatColourIndex[i] = saved[i];
}

}  // namespace
