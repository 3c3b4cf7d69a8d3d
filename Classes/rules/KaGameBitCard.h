// Common base of the bomb and building cards.
#pragma once

#include "KaGameBit.h"

// Holds the ID both card kinds share, so a deck can find and index its cards without casts.
class KaGameBitCard : public KaGameBit
{
public:
    KaGameBitCard* AsCard() override { return this; }

    // CSV ID; -1 when the row had none.
    int iId = -1;
};
