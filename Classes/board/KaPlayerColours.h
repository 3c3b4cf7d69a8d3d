// The seat colour table and the seat functions that pieces, the HUD and windows share.
#pragma once

#include "Types.h"

namespace KaPlayerColours
{
constexpr int kSeatCount = 5;
// A colour index that names no colour: pieces of such a seat build no coloured sprite.
constexpr int kNoColour = 5;
// The texture-name word of a worker of the general supply.
constexpr const char* kSupplyWord = "Gray";

// Colour index of seats 1 to 5 (entry 0 is seat 1); kNoColour until the scene build writes them.
extern int g_aSeatColourIndex[kSeatCount];

// The seat's colour index; kNoColour for a seat outside 1..5.
int GetSeatColourIndex(int seat);
// "Blue", "Green", "Purple", "Red", "Yellow" for indexes 0 to 4, else null.
const char* GetColourWord(int colourIndex);
} // namespace KaPlayerColours

// The seat's colour through the table; dark grey for a seat or index without colour.
eng::Rgb GetPlayerColour(int seat);
// "P1" .. "P5" for seats 1 to 5, else "ERROR".
const char* GetPlayerLabel(int seat);
