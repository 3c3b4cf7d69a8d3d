// The deck of building cards (50 at most, IDs 1..50); its shuffle puts the start cards first.
#pragma once

#include "KaCardDeck.h"
#include "KaGameBit.h"
#include "KaGameBitCardBuilding.h"

class BoCsvIn;

class KaCardDeckBuildings : public KaCardDeck
{
public:
    static constexpr int kCapacity = 50;

    KaCardDeckBuildings();
    // The shuffle, then a stable partition: start cards before the others.
    void Shuffle(std::uint32_t seed) override;

    KaGameBitCardBuilding* GetCard(int index) const { return static_cast<KaGameBitCardBuilding*>(GetCardAt(index)); }
    KaGameBitCardBuilding* FindCard(int id) const { return static_cast<KaGameBitCardBuilding*>(FindCardById(id)); }
    void MakeCopy(const KaCardDeckBuildings& source);

    // As KaCardDeckBombs::LoadFromCsv, for "BuildingCards.csv".
    int LoadFromCsv(BoCsvIn& table, const char* pFileName, const KaLoadReport& report);
};
