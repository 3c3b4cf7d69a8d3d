// Building cards: the table row, copies and the output option test.
#include "KaGameBitCardBuilding.h"

#include "KaCsvCells.h"

namespace
{
// The 22 quantity columns, by name, with the field each fills.
struct Quantity
{
    const char* pColumn;
    // A pointer to member, so one loop can read or compare any of these fields on whichever card
    // it is applied to.
    int KaGameBitCardBuilding::*pField;
};

// Cells are found by column name, so the order here is free. ReadFromCsv and SameValuesAs walk
// this table but CopyFrom does not: a new quantity needs a row here and a line there, or copies
// lose it.
const Quantity kQuantities[] = {
    {"InMoney", &KaGameBitCardBuilding::iInMoney},
    {"InCake", &KaGameBitCardBuilding::iInCake},
    {"InAnyWorker", &KaGameBitCardBuilding::iInAnyWorker},
    {"InEngineer", &KaGameBitCardBuilding::iInEngineer},
    {"InScientist", &KaGameBitCardBuilding::iInScientist},
    {"InUranium", &KaGameBitCardBuilding::iInUranium},
    {"InOptionCake", &KaGameBitCardBuilding::iInOptionCake},
    {"InOptionUranium", &KaGameBitCardBuilding::iInOptionUranium},
    {"OutPlutonium", &KaGameBitCardBuilding::iOutPlutonium},
    {"OutUranium", &KaGameBitCardBuilding::iOutUranium},
    {"OutLaborer", &KaGameBitCardBuilding::iOutLaborer},
    {"OutEngineer", &KaGameBitCardBuilding::iOutEngineer},
    {"OutScientist", &KaGameBitCardBuilding::iOutScientist},
    {"OutOptionScientist", &KaGameBitCardBuilding::iOutOptionScientist},
    {"OutOptionEngineer", &KaGameBitCardBuilding::iOutOptionEngineer},
    {"OutMoney", &KaGameBitCardBuilding::iOutMoney},
    {"OutCake", &KaGameBitCardBuilding::iOutCake},
    {"OutFighter", &KaGameBitCardBuilding::iOutFighter},
    {"OutBomber", &KaGameBitCardBuilding::iOutBomber},
    {"OutOptionMoney", &KaGameBitCardBuilding::iOutOptionMoney},
    {"OutOptionFighters", &KaGameBitCardBuilding::iOutOptionFighters},
    {"OutOptionBombers", &KaGameBitCardBuilding::iOutOptionBombers},
};

// Indexed by BuildingType, so the order must follow that enum: entry 3 is "Plant" because
// TypePlant is 3.
const char* const kTypeWords[] = {"Factory", "Mine", "University", "Plant", "Reactor"};
} // namespace

const char* KaGameBitCardBuilding::GetTypeWord(int type)
{
    // The upper bound comes from the array size: with five words, type 4 gives "Reactor", while 5
    // and -1 give "".
    return type >= 0 && type < static_cast<int>(sizeof kTypeWords / sizeof kTypeWords[0]) ? kTypeWords[type] : "";
}

bool KaGameBitCardBuilding::ReadFromCsv(BoCsvIn& table, int row, RyString* pReason)
{
    using namespace KaCsvCells;
    const unsigned int typeHash = RyHashString(Text(table, row, "Type"));
    for (int t = 0; t < static_cast<int>(sizeof kTypeWords / sizeof kTypeWords[0]); ++t)
    {
        // The loop index is the type itself, so "Mine" stores 1. A text that matches no word
        // leaves the field as it was, which on a new card is TypeFactory.
        if (typeHash != 0 && typeHash == RyHashString(kTypeWords[t]))
            iBuildingType = t;
    }
    // An empty cell becomes -1, which lies outside the range and which CheckId reports as "no ID"
    // rather than as a bad number.
    iId = Int(table, row, "ID", -1);
    const char* pStart = Text(table, row, "IsStartCard");
    bIsStartCard = pStart != nullptr && RyStringToBool(pStart);
    // An empty or missing quantity column reads as 0, the same as the field's default.
    for (const Quantity& q : kQuantities)
        this->*q.pField = Int(table, row, q.pColumn);
    // The ID is tested last, so on false the other fields are already overwritten and the card
    // should be dropped, not reused.
    return CheckId(iId, kMinId, kMaxId, pReason);
}

void KaGameBitCardBuilding::CopyFrom(const KaGameBitCardBuilding& other)
{
    bIsStartCard = other.bIsStartCard;
    // The ID changes too, and a deck finds its cards through an index by ID, so copy into a card
    // before adding it.
    iId = other.iId;
    iBuildingType = other.iBuildingType;
    // Field by field, not through the column table: every search copy and snapshot copies
    // every card.
    iInMoney = other.iInMoney;
    iInCake = other.iInCake;
    iInAnyWorker = other.iInAnyWorker;
    iInEngineer = other.iInEngineer;
    iInScientist = other.iInScientist;
    iInUranium = other.iInUranium;
    iInOptionCake = other.iInOptionCake;
    iInOptionUranium = other.iInOptionUranium;
    iOutPlutonium = other.iOutPlutonium;
    iOutUranium = other.iOutUranium;
    iOutLaborer = other.iOutLaborer;
    iOutEngineer = other.iOutEngineer;
    iOutScientist = other.iOutScientist;
    iOutOptionScientist = other.iOutOptionScientist;
    iOutOptionEngineer = other.iOutOptionEngineer;
    iOutMoney = other.iOutMoney;
    iOutCake = other.iOutCake;
    iOutFighter = other.iOutFighter;
    iOutBomber = other.iOutBomber;
    iOutOptionMoney = other.iOutOptionMoney;
    iOutOptionFighters = other.iOutOptionFighters;
    iOutOptionBombers = other.iOutOptionBombers;
    // From here on come the values that change during play, not table columns.
    iOwner = other.iOwner;
    iMarketSlot = other.iMarketSlot;
    iOrderIndex = other.iOrderIndex;
    bOccupied = other.bOccupied;
    iDamage = other.iDamage;
    uActorId = other.uActorId;
}

bool KaGameBitCardBuilding::SameValuesAs(const KaGameBitCardBuilding& o) const
{
    // Covers the table's quantities; the fields outside it are compared one by one below.
    for (const Quantity& q : kQuantities)
    {
        if (this->*q.pField != o.*q.pField)
            return false;
    }
    // uActorId is copied by CopyFrom but not compared here, so cards that differ only in it count
    // as equal.
    return bIsStartCard == o.bIsStartCard && iId == o.iId && iBuildingType == o.iBuildingType &&
           iOwner == o.iOwner && iMarketSlot == o.iMarketSlot && iOrderIndex == o.iOrderIndex &&
           bOccupied == o.bOccupied && iDamage == o.iDamage;
}

bool KaGameBitCardBuilding::HasOutputOption() const
{
    // Only output options count: a card with just iInOptionCake or iInOptionUranium set gives
    // false.
    return iOutOptionScientist > 0 || iOutOptionEngineer > 0 || iOutOptionMoney > 0 || iOutOptionFighters > 0 ||
           iOutOptionBombers > 0;
}
