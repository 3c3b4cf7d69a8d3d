// Bomb design cards: the table row and copies.
#include "KaGameBitCardBomb.h"

#include <cstring>

#include "KaCsvCells.h"

// Fills a bomb card from its table row, and copies and compares cards. ReadFromCsv finds the cells
// by column name and hands the name to SetName, whose shared pointer CopyFrom then passes on.
// Reading leaves the play fields, such as owner, tester and the built flag, as they were, while
// copying carries them along.
void KaGameBitCardBomb::SetName(const char* pName)
{
    m_pName = RyInternString(pName);
}

bool KaGameBitCardBomb::ReadFromCsv(BoCsvIn& table, int row, RyString* pReason)
{
    using namespace KaCsvCells;
    const unsigned int typeHash = RyHashString(Text(table, row, "Type"));
    // Any other word leaves iBombType untouched, which is -1 in a new card; the row is not refused
    // for it.
    if (typeHash == RyHashString("Uranium"))
        iBombType = TypeUranium;
    else if (typeHash == RyHashString("Plutonium"))
        iBombType = TypePlutonium;
    // A missing ID becomes -1 and is refused below, while 0 is a valid bomb ID. The quantities
    // after it read an empty cell as 0.
    iId = Int(table, row, "ID", -1);
    iInScientist = Int(table, row, "InScientist");
    iInEngineer = Int(table, row, "InEngineer");
    iInUranium = Int(table, row, "InUranium");
    iInPlutonium = Int(table, row, "InPlutonium");
    iLoadCost = Int(table, row, "LoadCost");
    iOutPointsLow = Int(table, row, "OutPointsLow");
    iOutPointsHigh = Int(table, row, "OutPointsHigh");
    SetName(Text(table, row, "Name"));
    // All fields are already written when the ID is judged, so false leaves a filled card behind.
    return CheckId(iId, kMinId, kMaxId, pReason);
}

void KaGameBitCardBomb::CopyFrom(const KaGameBitCardBomb& o)
{
    if (this == &o)
        return;
    iId = o.iId;
    iBombType = o.iBombType;
    iInScientist = o.iInScientist;
    iInEngineer = o.iInEngineer;
    iInUranium = o.iInUranium;
    iInPlutonium = o.iInPlutonium;
    iLoadCost = o.iLoadCost;
    iOutPointsLow = o.iOutPointsLow;
    iOutPointsHigh = o.iOutPointsHigh;
    m_pName = o.m_pName;
    iOwner = o.iOwner;
    iTester = o.iTester;
    iDealtSlot = o.iDealtSlot;
    bBuilt = o.bBuilt;
    bTested = o.bTested;
    bLoaded = o.bLoaded;
    iOrderIndex = o.iOrderIndex;
    uActorId = o.uActorId;
}

// Names are compared by text, so cards match even when they hold different pointers, and a null
// name equals an empty one.
bool KaGameBitCardBomb::SameValuesAs(const KaGameBitCardBomb& o) const
{
    // The actor id is the view's, not the game's.
    return iId == o.iId && iBombType == o.iBombType && iInScientist == o.iInScientist &&
           iInEngineer == o.iInEngineer && iInUranium == o.iInUranium && iInPlutonium == o.iInPlutonium &&
           iLoadCost == o.iLoadCost && iOutPointsLow == o.iOutPointsLow && iOutPointsHigh == o.iOutPointsHigh &&
           std::strcmp(GetNameCStr(), o.GetNameCStr()) == 0 && iOwner == o.iOwner && iTester == o.iTester &&
           iDealtSlot == o.iDealtSlot && bBuilt == o.bBuilt && bTested == o.bTested && bLoaded == o.bLoaded &&
           iOrderIndex == o.iOrderIndex;
}
