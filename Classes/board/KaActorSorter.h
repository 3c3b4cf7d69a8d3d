// After each pass: the actor count per type and the touchable pieces for touch picking.
#pragma once

#include <vector>

#include "KaActor.h"
#include "RyList.h"
#include "Types.h"

class KaActorManager;

// Actors of each type value, as of the last Collect.
extern int g_aKaActorTypeCounts[TYPE_ACTOR_COUNT];
// The touchable visible actors, in the actor list's order, as of the last Collect.
extern RyList g_KaActorPickList;

class KaActorSorter
{
public:
    static void CreateInstance();
    static void DeleteInstance();

    // Rebuilds the counts and the pick list from the manager's actors (empties them without a
    // manager).
    void Collect(const KaActorManager* manager);
    void Collect();

    // The pick list ordered for picking: the highest z order first, equal z in list order.
    static void GetPickOrder(std::vector<KaActorVisible*>& out);
    // The first piece in pick order whose hit test takes the world point, or null.
    static KaActorVisible* Pick(const eng::Vec2& world);
};

extern KaActorSorter* g_pKaActorSorter;
