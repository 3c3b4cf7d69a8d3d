// Taking an undo snapshot of a game state.
#include "KaGameStateUndo.h"

#include "KaGameBitPlayerDumb.h"
#include "RyMemoryTracker.h"

void KaGameStateUndo::MakeCopy(const KaGameState& source)
{
    m_iBombPicker = source.m_iBombPicker;
    m_iRepairPicker = source.m_iRepairPicker;
    // A snapshot kept from an earlier capture holds the same pieces and players: it takes the
    // values only. Anything else starts over.
    if (GetNumPlayers() == source.GetNumPlayers() && CopyCoreValuesFrom(source))
    {
        RyList::Node* to = m_Players.First();
        for (RyList::Node* n = source.m_Players.First(); n != source.m_Players.End(); n = n->pNext, to = to->pNext)
            static_cast<KaGameBitPlayer*>(to->pItem)->CopyValuesFrom(*static_cast<const KaGameBitPlayer*>(n->pItem));
        return;
    }
    const int bombPicker = m_iBombPicker;
    const int repairPicker = m_iRepairPicker;
    Deinit();
    m_iBombPicker = bombPicker;
    m_iRepairPicker = repairPicker;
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
