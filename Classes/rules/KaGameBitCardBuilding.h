// A building card, read from "BuildingCards.csv".
#pragma once

#include <cstdint>

#include "KaGameBitCard.h"
#include "RyFreeList.h"

class BoCsvIn;
class RyString;

class KaGameBitCardBuilding : public KaGameBitCard
{
public:
    // From the free list of its size: every search copy and undo snapshot makes and drops a
    // full set of the pieces and players.
    static void* operator new(std::size_t size) { return RyFreeListOf<KaGameBitCardBuilding>::New(size); }
    static void operator delete(void* p, std::size_t size) { RyFreeListOf<KaGameBitCardBuilding>::Delete(p, size); }

    enum BuildingType
    {
        TypeFactory = 0,
        TypeMine = 1,
        TypeUniversity = 2,
        TypePlant = 3,
        TypeReactor = 4,
    };
    // Building card IDs every table accepts: the deck copies index 0..50, the damage markers 1..50.
    static constexpr int kMinId = 1;
    static constexpr int kMaxId = 50;
    // Market slots 0..6 while offered for construction.
    static constexpr int kMarketSlots = 7;
    // The type's word as the tables and the cards spell it ("Factory"); "" for another type.
    static const char* GetTypeWord(int type);

    int GetType() const override { return TYPE_CARD_BUILDING; }
    KaGameBitCardBuilding* AsCardBuilding() override { return this; }

    // Fills the fields from one row; false (reason in pReason) when the ID is outside the range.
    bool ReadFromCsv(BoCsvIn& table, int row, RyString* pReason = nullptr);
    void CopyFrom(const KaGameBitCardBuilding& other);
    bool SameValuesAs(const KaGameBitCardBuilding& other) const;
    // The player is asked which output to take.
    bool HasOutputOption() const;

    bool bIsStartCard = false;
    // (iId is in KaGameBitCard.)
    int iBuildingType = TypeFactory;

    int iInMoney = 0;
    int iInCake = 0;
    int iInAnyWorker = 0;
    int iInEngineer = 0;
    int iInScientist = 0;
    int iInUranium = 0;
    int iInOptionCake = 0;
    int iInOptionUranium = 0;
    int iOutPlutonium = 0;
    int iOutUranium = 0;
    int iOutLaborer = 0;
    int iOutEngineer = 0;
    int iOutScientist = 0;
    int iOutOptionScientist = 0;
    int iOutOptionEngineer = 0;
    int iOutMoney = 0;
    int iOutCake = 0;
    int iOutFighter = 0;
    int iOutBomber = 0;
    int iOutOptionMoney = 0;
    int iOutOptionFighters = 0;
    int iOutOptionBombers = 0;

    int iOwner = -1;
    // 0..6 while offered for construction; -1 otherwise.
    int iMarketSlot = -1;
    // Its place among its owner's buildings.
    int iOrderIndex = 0;
    // Workers stand on it until they are retrieved.
    bool bOccupied = false;
    int iDamage = 0;
    std::uint32_t uActorId = 0;
};
