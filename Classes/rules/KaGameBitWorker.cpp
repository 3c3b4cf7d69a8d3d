// Workers: the name and its hash, copies and comparison.
#include "KaGameBitWorker.h"

#include <cstring>

void KaGameBitWorker::SetName(const char* pName)
{
    if (pName == m_Name.GetCString() && pName != nullptr)
        return;
    m_Name.ClearString();
    m_Name.SetCString(pName);
    m_hName = RyHashString(pName);
}

void KaGameBitWorker::CopyFrom(const KaGameBitWorker& o)
{
    iKind = o.iKind;
    iOwner = o.iOwner;
    bContract = o.bContract;
    bHired = o.bHired;
    SetName(o.m_Name.GetCString());
    iBoardLocationId = o.iBoardLocationId;
    iBombId = o.iBombId;
    iBuildingId = o.iBuildingId;
    iImplosionValue = o.iImplosionValue;
    iRoundPlaced = o.iRoundPlaced;
}

bool KaGameBitWorker::SameValuesAs(const KaGameBitWorker& o) const
{
    return iKind == o.iKind && iOwner == o.iOwner && bContract == o.bContract && bHired == o.bHired &&
           std::strcmp(m_Name.c_str(), o.m_Name.c_str()) == 0 && iBoardLocationId == o.iBoardLocationId &&
           iBombId == o.iBombId && iBuildingId == o.iBuildingId && iImplosionValue == o.iImplosionValue &&
           iRoundPlaced == o.iRoundPlaced;
}
