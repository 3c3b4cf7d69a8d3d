// The actor manager: the id table, the ordered actor list and the deferred deletion.
#include "KaActorManager.h"

#include "KaActor.h"
#include "KaActorVisible.h"
#include "KaSoundManager.h"
#include "KaTextureUtils.h"
#include "RyRandomFast.h"

KaActorManager* g_pKaActorManager = nullptr;

namespace
{
void DestroyActorSprites()
{
    if (g_pKaActorManager != nullptr)
        g_pKaActorManager->DestroyAllSprites();
}

std::uint32_t ActorTypeNameHash(KaActor* actor)
{
    return actor != nullptr ? actor->GetTypeNameHash() : 0;
}
} // namespace

// A second call changes nothing. The two hooks let the texture and sound code reach the actors
// through plain function pointers, and DeleteInstance has to take them back.
void KaActorManager::CreateInstance()
{
    if (g_pKaActorManager != nullptr)
        return;
    g_pKaActorManager = new KaActorManager();
    KaTextureUtils::SetActorSpriteDestroyer(&DestroyActorSprites);
    g_pfnKaActorTypeNameHash = &ActorTypeNameHash;
}

// The hooks go first so that no outside code calls into the manager while actors are being
// deleted. The global pointer stays set until the end because a deinit may still queue actors
// through it; the destructor then finds both lists empty.
void KaActorManager::DeleteInstance()
{
    if (g_pKaActorManager == nullptr)
        return;
    KaTextureUtils::SetActorSpriteDestroyer(nullptr);
    g_pfnKaActorTypeNameHash = nullptr;
    g_pKaActorManager->DeleteAllActors();
    g_pKaActorManager->DeleteAllActorsInPendingDeletionList();
    delete g_pKaActorManager;
    g_pKaActorManager = nullptr;
}

KaActorManager::~KaActorManager()
{
    // Whoever deletes the manager directly still gets its actors deleted once.
    DeleteAllActors();
    DeleteAllActorsInPendingDeletionList();
}

// Draws until the id is neither 0, which AddActor reads as no id, nor in use. The id is not
// reserved by this call, only by its registration.
std::uint32_t KaActorManager::NewGuid()
{
    RyRandomFast& rng = RyRandomFast::GetGlobal();
    for (;;)
    {
        const std::uint32_t id = rng.Next();
        if (id != 0 && (g_pKaActorManager == nullptr || !g_pKaActorManager->HasActorId(id)))
            return id;
    }
}

// False for null or when the id table refuses the id. In the second case the actor is still in the
// ordered list, so it is updated and later deleted, but cannot be found by its id.
bool KaActorManager::AddActor(KaActor* actor)
{
    if (actor == nullptr)
        return false;
    actor->GetType();
    if (actor->hGuid == 0)
        actor->hGuid = NewGuid();
    if (!m_Actors.Contains(actor))
        m_Actors.InsertByPriority(actor, 0);
    return InsertActorId(actor->hGuid, actor);
}

bool KaActorManager::InsertActorId(std::uint32_t id, KaActor* actor)
{
    return m_Ids.Insert(id, actor);
}

KaActor* KaActorManager::FindActor(std::uint32_t id) const
{
    return m_Ids.Find(id);
}

void KaActorManager::RemoveActorId(std::uint32_t id)
{
    m_Ids.Remove(id);
}

// The check for a queued actor keeps one killed twice in a frame from being deleted twice.
void KaActorManager::MarkForDeletion(KaActor* actor)
{
    if (actor != nullptr && !m_PendingDeletion.Contains(actor))
        m_PendingDeletion.PushBack(actor);
}

void KaActorManager::DeleteAllActorsInPendingDeletionList()
{
    // A deinit may queue further actors: they join this flush.
    while (!m_PendingDeletion.IsEmpty())
    {
        KaActor* actor = static_cast<KaActor*>(m_PendingDeletion.FrontItem());
        // The actor leaves the queue, the ordered list and the id table before it is destroyed, so
        // no later walk or lookup meets a dead pointer. The id entry must go before Deinit, which
        // sets hGuid to 0.
        m_PendingDeletion.RemoveNode(m_PendingDeletion.First());
        m_Actors.Remove(actor);
        // Only the actor's own entry: an actor whose id was refused must not unregister
        // another actor holding the same id.
        if (m_Ids.Find(actor->hGuid) == actor)
            m_Ids.Remove(actor->hGuid);
        actor->Deinit();
        delete actor;
    }
}

// Only queues the actors: their memory is freed by the next flush of the pending list. From here
// on, lookups by id find none of them.
void KaActorManager::DeleteAllActors()
{
    for (RyList::Node* n = m_Actors.First(); n != m_Actors.End(); n = n->pNext)
        MarkForDeletion(static_cast<KaActor*>(n->pItem));
    m_Actors.Clear();
    m_Ids.Clear();
}

// Actors killed during the loop are freed only after it, so one killed by an earlier actor can
// still get its update this frame.
void KaActorManager::UpdateAll(float dt)
{
    for (RyList::Node* n = m_Actors.First(); n != m_Actors.End();)
    {
        // The successor is read before the update, so the walk goes on even if the actor's own
        // list node is removed meanwhile.
        RyList::Node* next = n->pNext;
        static_cast<KaActor*>(n->pItem)->Update(dt);
        n = next;
    }
    DeleteAllActorsInPendingDeletionList();
}

void KaActorManager::SnapAllVisible()
{
    for (RyList::Node* n = m_Actors.First(); n != m_Actors.End(); n = n->pNext)
        if (KaActorVisible* visible = static_cast<KaActor*>(n->pItem)->AsActorVisible())
            visible->Snap();
}

// Reaches the actors through the hook set in CreateInstance. Only the sprites go; the actors stay
// listed and keep their ids.
void KaActorManager::DestroyAllSprites()
{
    for (RyList::Node* n = m_Actors.First(); n != m_Actors.End(); n = n->pNext)
        if (KaActorVisible* visible = static_cast<KaActor*>(n->pItem)->AsActorVisible())
            visible->DestroySprite();
}
