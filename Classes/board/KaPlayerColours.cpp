// Seat colours and labels.
#include "KaPlayerColours.h"

namespace
{
// Resolves a seat to its colour in two steps: g_aSeatColourIndex turns seats 1 to 5 into a colour
// index, and that index picks a row of kColours. If seat 2 holds index 3, GetPlayerColour(2) reads
// entry 1 and returns red. Labels depend on the seat alone.
struct ColourEntry
{
    const char* word;
    eng::Rgb rgb;
};

const ColourEntry kColours[KaPlayerColours::kSeatCount] = {
    {"Blue", eng::Rgb(128, 150, 200)},
    {"Green", eng::Rgb(0, 255, 0)},
    {"Purple", eng::Rgb(195, 95, 195)},
    {"Red", eng::Rgb(255, 0, 0)},
    {"Yellow", eng::Rgb(255, 255, 0)},
};

const eng::Rgb kNoColourRgb(64, 64, 64);
const char* const kSeatLabels[KaPlayerColours::kSeatCount] = {"P1", "P2", "P3", "P4", "P5"};
} // namespace

namespace KaPlayerColours
{
int g_aSeatColourIndex[kSeatCount] = {kNoColour, kNoColour, kNoColour, kNoColour, kNoColour};

int GetSeatColourIndex(int seat)
{
    return (seat >= 1 && seat <= kSeatCount) ? g_aSeatColourIndex[seat - 1] : kNoColour;
}

const char* GetColourWord(int colourIndex)
{
    return (colourIndex >= 0 && colourIndex < kSeatCount) ? kColours[colourIndex].word : nullptr;
}
} // namespace KaPlayerColours

eng::Rgb GetPlayerColour(int seat)
{
    const int index = KaPlayerColours::GetSeatColourIndex(seat);
    // kNoColour equals kSeatCount, so it fails this range check and gives the grey without a test
    // of its own.
    return (index >= 0 && index < KaPlayerColours::kSeatCount) ? kColours[index].rgb : kNoColourRgb;
}

const char* GetPlayerLabel(int seat)
{
    return (seat >= 1 && seat <= KaPlayerColours::kSeatCount) ? kSeatLabels[seat - 1] : "ERROR";
}
