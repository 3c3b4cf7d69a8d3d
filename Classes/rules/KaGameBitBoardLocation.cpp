// Board locations: the type table, positions and the table row.
#include "KaGameBitBoardLocation.h"

#include <cstring>

#include "KaCsvCells.h"

namespace
{
// Keeps a fixed table with the Type hash and board position of each location type, and fills,
// copies and compares location records. Loading hashes a row's Type word and searches the table,
// and the index found becomes the location type that the position and hash lookups take.
// LocationTypeNone has no table row, so those lookups test the range first. The copy and the
// comparison list the fields by hand, so a new field needs a line in both.
struct TypeInfo
{
    unsigned int uHash;
    float x;
    float y;
};

// Indexed by location type. The hashes are what the data file's Type words must hash to.
const TypeInfo kTypes[KaGameBitBoardLocation::kLocationTypeCount] = {
    {0xCA043C40u, -555.0f, -75.0f},  // Construction
    {0xFCC209CEu, -284.0f, -75.0f},  // Airstrike1
    {0xFBC2083Bu, -194.0f, -75.0f},  // Airstrike2
    {0x3CF926C8u, -22.0f, -75.0f},   // Repair
    {0xBFB89159u, 131.0f, -75.0f},   // FactoryFighters
    {0xBCB88CA0u, 234.0f, -75.0f},   // FactoryBombers
    {0xBDB88E33u, 341.0f, -75.0f},   // FactoryCakeToMoney
    {0xC2B89612u, 441.0f, -75.0f},   // FactoryMoneyShared
    {0xC3B897A5u, 538.0f, -75.0f},   // FactoryMoney
    {0xA640586Au, -639.0f, -425.0f}, // MineMoneyToCake
    {0xA54056D7u, -539.0f, -425.0f}, // MineCakeShared
    {0xA4405544u, -439.0f, -425.0f}, // MineCake
    {0x64964A55u, -297.0f, -425.0f}, // UniversityLaborers
    {0x6196459Cu, -205.0f, -425.0f}, // UniversityEngineer
    {0x6296472Fu, -116.0f, -425.0f}, // UniversityScientist
    {0x5F964276u, -25.0f, -425.0f},  // UniversityHire
    {0xB0737EFCu, 193.0f, -425.0f},  // DesignBomb
    {0x45D3A336u, 500.0f, -425.0f},  // Plant
    {0xA15B322Au, 385.0f, -425.0f},  // Reactor
    {0xBA189882u, -845.0f, -68.0f},  // Espionage
};

// LocationTypeNone equals the count, 20, so it fails here just as -1 does; 19 is the last value
// that passes.
bool IsType(int locationType)
{
    return locationType >= 0 && locationType < KaGameBitBoardLocation::kLocationTypeCount;
}
} // namespace

int KaGameBitBoardLocation::LocationTypeFromName(const char* pText)
{
    const unsigned int hash = RyHashString(pText);
    // 0 is what GetTypeHash answers for a type outside the table, so it is never taken as a match.
    if (hash == 0)
        return LocationTypeNone;
    // The hashes in the table all differ, so the first hit is the only one: 0x3CF926C8 stops at
    // index 3, Repair.
    for (int t = 0; t < kLocationTypeCount; ++t)
    {
        if (kTypes[t].uHash == hash)
            return t;
    }
    return LocationTypeNone;
}

unsigned int KaGameBitBoardLocation::GetTypeHash(int locationType)
{
    return IsType(locationType) ? kTypes[locationType].uHash : 0u;
}

KaGameBitBoardLocation::Position KaGameBitBoardLocation::GetBoardPosition(int locationType)
{
    // No table row lies at (0, 0), so a caller can tell this answer from a real position.
    if (!IsType(locationType))
        return Position{0.0f, 0.0f};
    return Position{kTypes[locationType].x, kTypes[locationType].y};
}

void KaGameBitBoardLocation::SetName(const char* pName)
{
    // The old pointer is just replaced and nothing is freed, because copies of this record may
    // still hold it.
    m_pName = RyInternString(pName);
}

bool KaGameBitBoardLocation::ReadFromCsv(BoCsvIn& table, int row, RyString* pReason)
{
    using namespace KaCsvCells;
    // The default -1 lies below kMinId, so a row without an ID fails the check at the end and gets
    // the "no ID" reason.
    iId = Int(table, row, "ID", -1);
    // From here on an empty cell gives 0, which replaces the -1 a new record starts with.
    iInAnyWorker = Int(table, row, "InAnyWorker");
    iInEngineer = Int(table, row, "InEngineer");
    iInScientist = Int(table, row, "InScientist");
    iInOptionEngineer = Int(table, row, "InOptionEngineer");
    iInOptionScientist = Int(table, row, "InOptionScientist");
    iInMoney = Int(table, row, "InMoney");
    iInCake = Int(table, row, "InCake");
    iLocationType = LocationTypeFromName(Text(table, row, "Type"));
    SetName(Text(table, row, "Name"));
    // Occupancy is not a column; a record that is read again starts free.
    bOccupied = false;
    // The check comes last, so a refused row has already overwritten the fields.
    return CheckId(iId, kMinId, kMaxId, pReason);
}

void KaGameBitBoardLocation::CopyFrom(const KaGameBitBoardLocation& other)
{
    if (this == &other)
        return;
    iId = other.iId;
    iLocationType = other.iLocationType;
    bOccupied = other.bOccupied;
    iInAnyWorker = other.iInAnyWorker;
    iInEngineer = other.iInEngineer;
    iInScientist = other.iInScientist;
    iInOptionEngineer = other.iInOptionEngineer;
    iInOptionScientist = other.iInOptionScientist;
    iInMoney = other.iInMoney;
    iInCake = other.iInCake;
    m_pName = other.m_pName;
}

bool KaGameBitBoardLocation::SameValuesAs(const KaGameBitBoardLocation& o) const
{
    // Names are compared by their text, and GetNameCStr turns null into "", so a null name equals
    // an empty one and strcmp gets no null.
    return iId == o.iId && iLocationType == o.iLocationType && bOccupied == o.bOccupied &&
           iInAnyWorker == o.iInAnyWorker && iInEngineer == o.iInEngineer && iInScientist == o.iInScientist &&
           iInOptionEngineer == o.iInOptionEngineer && iInOptionScientist == o.iInOptionScientist &&
           iInMoney == o.iInMoney && iInCake == o.iInCake &&
           std::strcmp(GetNameCStr(), o.GetNameCStr()) == 0;
}
