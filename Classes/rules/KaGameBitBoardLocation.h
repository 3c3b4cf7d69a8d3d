// One action space of the main board, read from "BoardLocations.csv".
#pragma once

#include "KaGameBit.h"
#include "RyString.h"
#include "RyFreeList.h"

class BoCsvIn;

class KaGameBitBoardLocation : public KaGameBit
{
public:
    // From the free list of its size: every search copy and undo snapshot makes and drops a
    // full set of the pieces and players.
    static void* operator new(std::size_t size) { return RyFreeListOf<KaGameBitBoardLocation>::New(size); }
    static void operator delete(void* p, std::size_t size) { RyFreeListOf<KaGameBitBoardLocation>::Delete(p, size); }

    // Location types; every type occurs once on the board.
    enum LocationType
    {
        Construction = 0,
        Airstrike1 = 1,
        Airstrike2 = 2,
        Repair = 3,
        FactoryFighters = 4,
        FactoryBombers = 5,
        FactoryCakeToMoney = 6,
        FactoryMoneyShared = 7,
        FactoryMoney = 8,
        MineMoneyToCake = 9,
        MineCakeShared = 10,
        MineCake = 11,
        UniversityLaborers = 12,
        UniversityEngineer = 13,
        UniversityScientist = 14,
        UniversityHire = 15,
        DesignBomb = 16,
        Plant = 17,
        Reactor = 18,
        Espionage = 19,
        LocationTypeNone = 20,
        kLocationTypeCount = 20,
    };
    // Location IDs the loader accepts (a worker's board placement -1 means "not placed").
    static constexpr int kMinId = 0;
    static constexpr int kMaxId = 99;

    struct Position
    {
        float x;
        float y;
    };

    int GetType() const override { return TYPE_BOARD_LOCATION; }

    // The type whose Type hash the text has; empty or unknown text gives LocationTypeNone.
    static int LocationTypeFromName(const char* pText);
    // The Type hash a data file's word must have for a type (0 outside 0..19).
    static unsigned int GetTypeHash(int locationType);
    // Board units; (0, 0) for any type outside 0..19.
    static Position GetBoardPosition(int locationType);

    // Fills the fields from one row, cells found by column name. Returns false, with the reason
    // in pReason when given, when the row's ID lies outside kMinId..kMaxId.
    bool ReadFromCsv(BoCsvIn& table, int row, RyString* pReason = nullptr);
    void CopyFrom(const KaGameBitBoardLocation& other);
    bool SameValuesAs(const KaGameBitBoardLocation& other) const;

    RyString GetName() const { return RyString(m_pName); }
    const char* GetNameCStr() const { return m_pName ? m_pName : ""; }
    void SetName(const char* pName);

    int iId = -1;
    int iLocationType = LocationTypeNone;
    bool bOccupied = false;
    int iInAnyWorker = -1;
    int iInEngineer = -1;
    int iInScientist = -1;
    int iInOptionEngineer = -1;
    int iInOptionScientist = -1;
    // Table columns only; the rules use their own fixed costs.
    int iInMoney = -1;
    int iInCake = -1;

private:
    // A shared text (RyInternString): copies of the state carry the pointer, not a copy.
    const char* m_pName = nullptr;
};
