// Taking an undo snapshot of a game state.
#include "KaGameStateUndo.h"

#include "KaGameBitPlayerDumb.h"
#include "RyMemoryTracker.h"

void KaGameStateUndo::MakeCopy(const KaGameState& source)
{
    m_iBombPicker = source.m_iBombPicker;
    m_iRepairPicker = source.m_iRepairPicker;
    CopyCoreFrom(source);
    for (RyList::Node* n = source.m_Players.First(); n != source.m_Players.End(); n = n->pNext)
    {
        const KaGameBitPlayer* pSource = static_cast<const KaGameBitPlayer*>(n->pItem);
        RY_MEM_OWNER("KaGameStateUndo::MakeCopy");
        KaGameBitPlayerDumb* p = new KaGameBitPlayerDumb;
        p->Init(GetGameLayer());
        p->CopyValuesFrom(*pSource);
        p->pGameState = this;
        const int index = m_Players.GetCount() + 1;
        if (index <= kMaxPlayers)
            m_apSeatTable[index] = p;
        m_Players.PushBack(p);
    }
}
