// The deck of bomb design cards (30 at most, IDs 0..29).
#pragma once

#include "KaCardDeck.h"
#include "KaGameBit.h"
#include "KaGameBitCardBomb.h"

class BoCsvIn;

class KaCardDeckBombs : public KaCardDeck
{
public:
    static constexpr int kCapacity = 30;

    KaCardDeckBombs();

    KaGameBitCardBomb* GetCard(int index) const { return static_cast<KaGameBitCardBomb*>(GetCardAt(index)); }
    KaGameBitCardBomb* FindCard(int id) const { return static_cast<KaGameBitCardBomb*>(FindCardById(id)); }
    // The first card of the pile that lies in the design offer and has no owner, or null.
    KaGameBitCardBomb* FindUnclaimedDealtCard() const;
    // Appends (to this empty deck) a new card for each card of the source, every field copied.
    void MakeCopy(const KaCardDeckBombs& source);

    // Appends a new card for each row 1.. of a loaded "BombCards.csv" table, in row order. A row
    // whose ID is out of range or already taken, or that no longer fits, is refused: its line goes
    // to the report and the row is skipped. Returns the number of cards added.
    int LoadFromCsv(BoCsvIn& table, const char* pFileName, const KaLoadReport& report);
};
