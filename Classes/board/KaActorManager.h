// Owner of every actor: ids, the per-frame pass and deletion deferred to the end of it.
#pragma once

#include <cstdint>

#include "RyHashTable.h"
#include "RyList.h"

namespace eng
{
class Node;
}
class KaActor;

class KaActorManager
{
public:
    static constexpr unsigned kIdSlots = 8192;
    using IdTable = RyHashTable<kIdSlots, KaActor*>;
    // The table keeps one slot empty so every probe ends.
    static constexpr int kMaxIds = IdTable::kCapacity;

    // Makes the manager (nothing when it exists) and binds the texture utilities' sprite purge.
    static void CreateInstance();
    // Deletes every actor, then the manager; unbinds the purge.
    static void DeleteInstance();

    // A random id from the shared fast generator that the table does not hold (never 0).
    static std::uint32_t NewGuid();

    KaActorManager() = default;
    KaActorManager(const KaActorManager&) = delete;
    KaActorManager& operator=(const KaActorManager&) = delete;
    ~KaActorManager();

    // Gives the actor an id when it has none, lists it once and enters its id. False when the
    // table refuses the id: the actor is then updated but cannot be found by id.
    bool AddActor(KaActor* actor);
    // False for id 0, a full table or an id already held.
    bool InsertActorId(std::uint32_t id, KaActor* actor);
    KaActor* FindActor(std::uint32_t id) const;
    void RemoveActorId(std::uint32_t id);
    bool HasActorId(std::uint32_t id) const { return m_Ids.Contains(id); }
    int GetIdCount() const { return m_Ids.GetCount(); }

    // Queues the actor (once) for the next flush; safe while the actor list is walked.
    void MarkForDeletion(KaActor* actor);
    // Unlinks, unregisters, deinitialises and deletes every queued actor in queue order.
    void DeleteAllActorsInPendingDeletionList();
    // Queues every actor and forgets every id; the caller then flushes.
    void DeleteAllActors();
    // Updates every actor in the order of addition, then flushes.
    void UpdateAll(float dt);
    // Every visible actor jumps to its place, in list order (after a replay).
    void SnapAllVisible();
    // Every visible actor drops its sprite (the texture purge).
    void DestroyAllSprites();

    const RyList& GetActors() const { return m_Actors; }
    const RyList& GetPendingDeletion() const { return m_PendingDeletion; }

    // The layer under which every piece adds its sprites.
    eng::Node* pSpriteParentNode = nullptr;

private:
    RyList m_Actors;
    RyList m_PendingDeletion;
    IdTable m_Ids;
};

extern KaActorManager* g_pKaActorManager;
