// A bomb design card, read from "BombCards.csv".
#pragma once

#include <cstdint>

#include "KaGameBitCard.h"
#include "RyString.h"
#include "RyFreeList.h"

class BoCsvIn;

class KaGameBitCardBomb : public KaGameBitCard
{
public:
    // From the free list of its size: every search copy and undo snapshot makes and drops a
    // full set of the pieces and players.
    static void* operator new(std::size_t size) { return RyFreeListOf<KaGameBitCardBomb>::New(size); }
    static void operator delete(void* p, std::size_t size) { RyFreeListOf<KaGameBitCardBomb>::Delete(p, size); }

    enum BombType
    {
        TypeUranium = 0,
        TypePlutonium = 1,
    };
    // Bomb card IDs the deck and the loaded-bomb markers accept.
    static constexpr int kMinId = 0;
    static constexpr int kMaxId = 29;

    int GetType() const override { return TYPE_CARD_BOMB; }
    KaGameBitCardBomb* AsCardBomb() override { return this; }

    // Fills the fields from one row; false (reason in pReason) when the ID is outside the range.
    bool ReadFromCsv(BoCsvIn& table, int row, RyString* pReason = nullptr);
    void CopyFrom(const KaGameBitCardBomb& other);
    bool SameValuesAs(const KaGameBitCardBomb& other) const;

    RyString GetName() const { return RyString(m_pName); }
    const char* GetNameCStr() const { return m_pName ? m_pName : ""; }
    void SetName(const char* pName);
    bool IsPlutonium() const { return iBombType == TypePlutonium; }

    // The CSV Type column: 0 uranium, 1 plutonium, -1 unknown. (iId is in KaGameBitCard.)
    int iBombType = -1;
    int iInScientist = -1;
    int iInEngineer = -1;
    int iInUranium = -1;
    int iInPlutonium = -1;
    int iLoadCost = -1;
    int iOutPointsLow = -1;
    // Points of a built plutonium bomb once its owner holds an implosion token.
    int iOutPointsHigh = -1;

    int iOwner = -1;
    // The seat that tested it (testing clears the owner).
    int iTester = -1;
    // 0..players while the card lies in the current design offer.
    int iDealtSlot = -1;
    bool bBuilt = false;
    bool bTested = false;
    bool bLoaded = false;
    // Its place on the owner's board: the owner's count of design cards when it took this one.
    int iOrderIndex = 0;
    // The board piece that draws it.
    std::uint32_t uActorId = 0;

private:
    // A shared text (RyInternString): copies of the state carry the pointer, not a copy.
    const char* m_pName = nullptr;
};
