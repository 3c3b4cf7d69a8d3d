// Owner of the floating texts of the game screen: raises them, updates them, deletes them when done.
#include "KaKickerManager.h"

#include "KaActor.h"
#include "KaKicker.h"

// Keeps the live floating texts in one list that owns them, reached through this global pointer.
// AddKicker appends a text, and Update runs it until it reports itself finished. The parent node
// must be set before texts are added, because their labels are attached at creation.
KaKickerManager* g_pKaKickerManager = nullptr;

void KaKickerManager::CreateInstance()
{
    if (g_pKaKickerManager == nullptr)
        g_pKaKickerManager = new KaKickerManager();
}

void KaKickerManager::DeleteInstance()
{
    if (g_pKaKickerManager == nullptr)
        return;
    g_pKaKickerManager->Deinit();
    delete g_pKaKickerManager;
    g_pKaKickerManager = nullptr;
}

KaKickerManager::~KaKickerManager()
{
    Deinit();
}

void KaKickerManager::Deinit()
{
    for (RyList::Node* n = Kickers.First(); n != Kickers.End(); n = n->pNext)
        delete static_cast<KaKicker*>(n->pItem);
    Kickers.Clear();
}

void KaKickerManager::AddKicker(KaActor* actor, const std::string& text, const eng::Vec2& screenPoint)
{
    if (actor == nullptr || actor->AsActorVisible() == nullptr)
        return;
    KaKicker* kicker = new KaKicker();
    // The kicker gets the actor's id, not its pointer. Init comes before SetPosition, which can
    // only place characters that already exist.
    kicker->Init(pParentNode, actor->hGuid, text);
    kicker->SetPosition(screenPoint);
    Kickers.PushBack(kicker);
}

void KaKickerManager::Update(float dt)
{
    for (RyList::Node* n = Kickers.First(); n != Kickers.End();)
    {
        KaKicker* kicker = static_cast<KaKicker*>(n->pItem);
        if (!kicker->bFinished)
        {
            kicker->Update(dt);
            n = n->pNext;
            continue;
        }
        // A kicker that finishes during its update is deleted on the next pass; RemoveNode
        // supplies the node to continue from.
        n = Kickers.RemoveNode(n);
        delete kicker;
    }
}
