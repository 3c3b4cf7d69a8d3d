// The actor sorter: per-type counts for the console and the pick list for touches.
#include "KaActorSorter.h"

#include <algorithm>

#include "KaActorManager.h"
#include "KaActorVisible.h"

// Walks the manager's actor list once to count actors by type and to gather the touchable visible
// ones, then answers which piece lies under a world point. Collect refills both globals from
// scratch, while GetPickOrder and Pick read only the pick list, so they see the world as it was at
// the last Collect.
KaActorSorter* g_pKaActorSorter = nullptr;
int g_aKaActorTypeCounts[TYPE_ACTOR_COUNT] = {};
RyList g_KaActorPickList;

void KaActorSorter::CreateInstance()
{
    if (g_pKaActorSorter == nullptr)
        g_pKaActorSorter = new KaActorSorter();
}

void KaActorSorter::DeleteInstance()
{
    // Deleting null does nothing, so a call without an instance only clears the list.
    delete g_pKaActorSorter;
    g_pKaActorSorter = nullptr;
    // The list must not keep pointers to actors that the manager is about to delete.
    g_KaActorPickList.Clear();
}

void KaActorSorter::Collect()
{
    Collect(g_pKaActorManager);
}

void KaActorSorter::Collect(const KaActorManager* manager)
{
    g_KaActorPickList.Clear();
    std::fill(std::begin(g_aKaActorTypeCounts), std::end(g_aKaActorTypeCounts), 0);
    if (manager == nullptr)
        return;
    const RyList& actors = manager->GetActors();
    for (RyList::Node* n = actors.First(); n != actors.End(); n = n->pNext)
    {
        KaActor* actor = static_cast<KaActor*>(n->pItem);
        const int type = actor->GetType();
        // An actor whose type lies outside the table goes uncounted but can still enter the pick
        // list below.
        if (type >= 0 && type < TYPE_ACTOR_COUNT)
            ++g_aKaActorTypeCounts[type];
        KaActorVisible* visible = actor->AsActorVisible();
        if (visible != nullptr && visible->bTouchable)
            g_KaActorPickList.PushBack(visible);
    }
}

void KaActorSorter::GetPickOrder(std::vector<KaActorVisible*>& out)
{
    out.clear();
    for (RyList::Node* n = g_KaActorPickList.First(); n != g_KaActorPickList.End(); n = n->pNext)
        out.push_back(static_cast<KaActorVisible*>(n->pItem));
    // The sort must be stable to keep list order among equals: z orders 5, 8, 5 come out as 8,
    // first 5, second 5.
    std::stable_sort(out.begin(), out.end(),
                     [](const KaActorVisible* a, const KaActorVisible* b) { return a->iZOrder > b->iZOrder; });
}

KaActorVisible* KaActorSorter::Pick(const eng::Vec2& world)
{
    std::vector<KaActorVisible*> order;
    GetPickOrder(order);
    for (KaActorVisible* a : order)
        if (a->HitTest(world))
            return a;
    return nullptr;
}
