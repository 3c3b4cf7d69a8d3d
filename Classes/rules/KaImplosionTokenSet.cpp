// The implosion token set: kept in ascending value.
#include "KaImplosionTokenSet.h"

#include "RyMemoryTracker.h"

// Keeps pointers to the implosion tokens in one list sorted by value, so each lookup is a walk
// that stops at its first match: from the front for a value or a holder, from the back for the
// highest free token. MakeCopy fills an empty set with new tokens, and DeleteTokens frees what the
// set lists. The destructor only empties the list, so the owner must call DeleteTokens before it,
// while the pointers are still there.
KaImplosionTokenSet::~KaImplosionTokenSet()
{
    List.Clear();
}

void KaImplosionTokenSet::Add(KaGameBitImplosionToken* pToken)
{
    if (pToken)
        List.InsertByPriority(pToken, pToken->iValue);
}

KaGameBitImplosionToken* KaImplosionTokenSet::FindByValue(int value) const
{
    for (RyList::Node* n = List.First(); n != List.End(); n = n->pNext)
    {
        KaGameBitImplosionToken* t = static_cast<KaGameBitImplosionToken*>(n->pItem);
        if (t->iValue == value)
            return t;
    }
    return nullptr;
}

KaGameBitImplosionToken* KaImplosionTokenSet::FindHighestFreeToken() const
{
    for (RyList::Node* n = List.Last(); n != List.End(); n = n->pPrev)
    {
        KaGameBitImplosionToken* t = static_cast<KaGameBitImplosionToken*>(n->pItem);
        if (t->bEnabled && t->iHolder == -1)
            return t;
    }
    return nullptr;
}

// An unheld token has holder -1, so calling this with seat -1 would return the lowest unheld
// token, enabled or not.
KaGameBitImplosionToken* KaImplosionTokenSet::FindHeldBy(int seat) const
{
    for (RyList::Node* n = List.First(); n != List.End(); n = n->pNext)
    {
        KaGameBitImplosionToken* t = static_cast<KaGameBitImplosionToken*>(n->pItem);
        if (t->iHolder == seat)
            return t;
    }
    return nullptr;
}

void KaImplosionTokenSet::MakeCopy(const KaImplosionTokenSet& source)
{
    for (RyList::Node* n = source.List.First(); n != source.List.End(); n = n->pNext)
    {
        RY_MEM_OWNER("KaImplosionTokenSet::MakeCopy");
        KaGameBitImplosionToken* t = new KaGameBitImplosionToken;
        t->CopyFrom(*static_cast<KaGameBitImplosionToken*>(n->pItem));
        // Appended in the source's order, which is already ascending.
        List.InsertByPriority(t, t->iValue);
    }
}

void KaImplosionTokenSet::DeleteTokens()
{
    for (RyList::Node* n = List.First(); n != List.End(); n = n->pNext)
    {
        KaGameBitImplosionToken* t = static_cast<KaGameBitImplosionToken*>(n->pItem);
        t->Deinit();
        RY_MEM_OWNER("KaImplosionTokenSet::DeleteTokens");
        // The loop still reads n->pNext after this: the node is separate from the token and lasts
        // until List.Clear.
        delete t;
    }
    List.Clear();
}
