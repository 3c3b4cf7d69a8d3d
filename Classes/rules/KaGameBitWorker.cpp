// Workers: the name and its hash, copies and comparison.
#include "KaGameBitWorker.h"

#include <cstring>


// Hash and shared text are always set together from the same string, so code that finds a worker
// by hash and code that prints the name agree.
void KaGameBitWorker::SetName(const char* pName)
{
    m_hName = RyHashString(pName);
    m_pName = RyInternString(pName);
}

void KaGameBitWorker::CopyFrom(const KaGameBitWorker& o)
{
    iKind = o.iKind;
    iOwner = o.iOwner;
    bContract = o.bContract;
    bHired = o.bHired;
    // The shared text itself: no look-up.
    m_pName = o.m_pName;
    m_hName = o.m_hName;
    iBoardLocationId = o.iBoardLocationId;
    iBombId = o.iBombId;
    iBuildingId = o.iBuildingId;
    iImplosionValue = o.iImplosionValue;
    iRoundPlaced = o.iRoundPlaced;
}

// Names are compared as text through GetNameCStr, so a null name equals an empty one and two names
// with the same hash still differ. bReserved takes no part.
bool KaGameBitWorker::SameValuesAs(const KaGameBitWorker& o) const
{
    return iKind == o.iKind && iOwner == o.iOwner && bContract == o.bContract && bHired == o.bHired &&
           std::strcmp(GetNameCStr(), o.GetNameCStr()) == 0 && iBoardLocationId == o.iBoardLocationId &&
           iBombId == o.iBombId && iBuildingId == o.iBuildingId && iImplosionValue == o.iImplosionValue &&
           iRoundPlaced == o.iRoundPlaced;
}
