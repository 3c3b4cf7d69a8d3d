// A laborer, engineer or scientist, of a seat or of the general supply.
#pragma once

#include <cstdint>

#include "KaGameBit.h"
#include "RyString.h"
#include "RyFreeList.h"

class KaGameBitWorker : public KaGameBit
{
public:
    // From the free list of its size: every search copy and undo snapshot makes and drops a
    // full set of the pieces and players.
    static void* operator new(std::size_t size) { return RyFreeListOf<KaGameBitWorker>::New(size); }
    static void operator delete(void* p, std::size_t size) { RyFreeListOf<KaGameBitWorker>::Delete(p, size); }

    enum Kind
    {
        KindEngineer = 0,
        KindLaborer = 1,
        KindScientist = 2,
        KindNone = 3,
    };

    int GetType() const override { return TYPE_WORKER; }
    KaGameBitWorker* AsWorker() override { return this; }

    // Replaces the name (moves name workers by its hash).
    void SetName(const char* pName);
    RyString GetName() const { return RyString(m_pName); }
    const char* GetNameCStr() const { return m_pName ? m_pName : ""; }
    // RyHashString of the name; 0 for an empty name.
    std::uint32_t GetNameHash() const { return m_hName; }

    // Hired, on no board location, building, bomb or implosion counter, and not reserved.
    bool IsFree() const
    {
        return bHired && iBoardLocationId == -1 && iBombId == -1 && iBuildingId == -1 &&
               iImplosionValue == -1 && !bReserved;
    }
    // Kind, owner, contract, hired, name and the five placements; the reserved flag stays.
    void CopyFrom(const KaGameBitWorker& other);
    bool SameValuesAs(const KaGameBitWorker& other) const;

    int iKind = KindNone;
    int iOwner = -1;
    // Belongs to the general supply, not to a seat.
    bool bContract = false;
    // In its owner's service.
    bool bHired = false;
    // Placements, -1 when not placed there.
    int iBoardLocationId = -1;
    int iBombId = -1;
    int iBuildingId = -1;
    int iImplosionValue = -1;
    int iRoundPlaced = -1;
    // Planned for by a computer player.
    bool bReserved = false;

private:
    // Names are shared texts, one per distinct name for the whole process: the search copies
    // every worker a hundred times per decision, and a copy of the name was an allocation each.
    const char* m_pName = nullptr;
    std::uint32_t m_hName = 0;
};
