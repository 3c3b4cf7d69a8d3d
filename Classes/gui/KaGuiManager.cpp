// The GUI manager.
#include "KaGuiManager.h"

#include <utility>
#include <vector>

#include "RyRandomFast.h"

// Owns a tree of GUI elements that refer to one another by id. The id table decides whether an
// element is still alive, m_AllGuis gives the order in which input is offered, and the child id
// lists starting at m_Root drive the per-frame update. AddGui enters an element in all three.
// Deletion has two steps: elements are first queued, then a flush runs Deinit, unregisters and
// deletes them, so an element can ask for its own removal from inside a handler.
KaGuiManager* g_pKaGuiManager = nullptr;
KaGuiManager* g_pKaGuiManagerInGame = nullptr;

namespace
{
// Child ids live in a list of pointers.
void* IdItem(std::uint32_t id) { return reinterpret_cast<void*>(static_cast<std::uintptr_t>(id)); }
// Undoes IdItem. The pointer only carries the number and must not be dereferenced.
std::uint32_t ItemId(const void* item)
{
    return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(item));
}
} // namespace

void KaGuiManager::RootGui::DropChildId(std::uint32_t id)
{
    m_ChildIds.Remove(IdItem(id));
}

KaGuiManager::KaGuiManager() = default;

KaGuiManager::~KaGuiManager()
{
    UnregisterInputListeners();
    // An element that no top-level element reaches any more (its parent forgot it) would
    // otherwise outlive the manager that knows it.
    for (unsigned slot = 0; slot < kIdSlots; ++slot)
        if (m_IdTable.GetKeyAt(slot) != 0)
            MarkForDeletion(m_IdTable.GetValueAt(slot));
    DeleteAllGuisInPendingDeletionList();
    m_AllGuis.Clear();
    m_PendingDeletion.Clear();
    m_IdTable.Clear();
}

template <typename F> bool KaGuiManager::OfferToAll(F&& offer)
{
    // A handler may add elements or even delete them all (a layer that leaves its screen):
    // walk a copy and skip whatever is gone by the time its turn comes.
    std::vector<std::pair<std::uint32_t, KaGui*>> guis;
    guis.reserve(static_cast<std::size_t>(m_AllGuis.GetCount()));
    m_AllGuis.ForEach<KaGui>([&guis](KaGui* gui) { guis.emplace_back(gui->GetId(), gui); });
    bool taken = false;
    // Id and pointer are compared without touching the element, so a deleted one is skipped. The
    // offer stands left of the "or" so that it still runs once taken is true.
    for (const auto& entry : guis)
        if (m_IdTable.Find(entry.first) == entry.second)
            taken = offer(entry.second) || taken;
    return taken;
}

bool KaGuiManager::OnTouchesDown(RyList* touches)
{
    return OfferToAll([touches](KaGui* gui) { return gui->OnTouchesDown(touches); });
}

bool KaGuiManager::OnTouchesUp(RyList* touches)
{
    return OfferToAll([touches](KaGui* gui) { return gui->OnTouchesUp(touches); });
}

bool KaGuiManager::OnTouchesMoved(RyList* touches)
{
    return OfferToAll([touches](KaGui* gui) { return gui->OnTouchesMoved(touches); });
}

bool KaGuiManager::OnMouseMoved(const OIS::MouseEvent& event)
{
    return OfferToAll([&event](KaGui* gui) { return gui->OnMouseMoved(event); });
}

bool KaGuiManager::OnGestureBegan(KaGesture* gesture)
{
    return OfferToAll([gesture](KaGui* gui) { return gui->OnGestureBegan(gesture); });
}

bool KaGuiManager::OnGestureEnded(KaGesture* gesture)
{
    return OfferToAll([gesture](KaGui* gui) { return gui->OnGestureEnded(gesture); });
}

bool KaGuiManager::OnGestureMoved(KaGesture* gesture)
{
    return OfferToAll([gesture](KaGui* gui) { return gui->OnGestureMoved(gesture); });
}

bool KaGuiManager::OnKeyBack()
{
    return OfferToAll([](KaGui* gui) { return gui->OnKeyBack(); });
}

bool KaGuiManager::OnKeyMenu()
{
    return OfferToAll([](KaGui* gui) { return gui->OnKeyMenu(); });
}

bool KaGuiManager::HandleInputPacket(KaInputDispatcher::InputPacket* packet)
{
    if (!packet)
        return false;
    // Later fields overwrite the result: if ended touches are taken but the mouse event in the
    // same packet is not, the packet returns false. Ended touches come before new ones, so
    // elements see a release before the next press.
    bool result = false;
    if (packet->pTouchesEnded)
        result = OnTouchesUp(packet->pTouchesEnded);
    if (packet->pTouchesBegan)
        result = OnTouchesDown(packet->pTouchesBegan);
    if (packet->pTouchesMoved)
        result = OnTouchesMoved(packet->pTouchesMoved);
    if (packet->pGestureEnded)
        result = OnGestureEnded(packet->pGestureEnded);
    if (packet->pGestureBegan)
        result = OnGestureBegan(packet->pGestureBegan);
    if (packet->pGestureMoved)
        result = OnGestureMoved(packet->pGestureMoved);
    if (packet->pMouseEvent)
        result = OnMouseMoved(*packet->pMouseEvent);
    if (packet->bKeypadBack)
        result = OnKeyBack();
    if (packet->bKeypadMenu)
        result = OnKeyMenu();
    return result;
}

std::uint32_t KaGuiManager::NewGuiId()
{
    RyRandomFast& random = RyRandomFast::GetGlobal();
    for (;;)
    {
        const std::uint32_t candidate = random.Next();
        KaGui* present = nullptr;
        // 0 is refused because it stands for "no element" and for the root as a parent id.
        if (candidate != 0 && (!m_IdTable.Lookup(candidate, &present) || !present))
            return candidate;
    }
}

std::uint32_t KaGuiManager::AddGui(KaGui* gui, KaGui* parent)
{
    // A full table could not resolve the new id: the element would be lost to every lookup.
    if (!gui || m_IdTable.IsFull())
        return 0;
    const std::uint32_t id = NewGuiId();
    // The id and the table entry must exist before Init, because Init may add parts of its own
    // that link to this element as their parent. Such parts enter m_AllGuis first and so get input
    // before the element that built them.
    gui->SetId(id);
    m_IdTable.Insert(id, gui);
    gui->Init(m_pParentNode, this);
    (parent ? parent : &m_Root)->AddChild(gui);
    m_AllGuis.PushBack(gui);
    return id;
}

template <class T, class P> std::uint32_t KaGuiManager::CreateAndAdd(const P& params, KaGui* parent)
{
    T* gui = new T();
    const std::uint32_t id = AddGui(gui, parent);
    if (id == 0)
    {
        // A refused element was never entered anywhere, so it is still owned here.
        delete gui;
        return 0;
    }
    gui->Setup(params);
    return id;
}

std::uint32_t KaGuiManager::CreateAndAddAnimButton(const KaGuiAnimButton::SetupParams& params, KaGui* parent)
{
    return CreateAndAdd<KaGuiAnimButton>(params, parent);
}

std::uint32_t KaGuiManager::CreateAndAddAnimComboButton(const KaGuiAnimComboButton::SetupParams& params,
                                                        KaGui* parent)
{
    return CreateAndAdd<KaGuiAnimComboButton>(params, parent);
}

std::uint32_t KaGuiManager::CreateAndAddAnimSlider(const KaGuiAnimSlider::SetupParams& params, KaGui* parent)
{
    return CreateAndAdd<KaGuiAnimSlider>(params, parent);
}

std::uint32_t KaGuiManager::CreateAndAddAnimToggle(const KaGuiAnimToggle::SetupParams& params, KaGui* parent)
{
    return CreateAndAdd<KaGuiAnimToggle>(params, parent);
}

KaGui* KaGuiManager::FindGui(std::uint32_t id)
{
    return m_IdTable.Find(id);
}

void KaGuiManager::SendGuiMessage(std::uint32_t id, const KaGuiMessage& message)
{
    if (KaGui* gui = FindGui(id))
        gui->HandleMessage(message);
}

void KaGuiManager::UpdateGui(KaGui* gui, float dt)
{
    if (!gui)
        return;
    if (gui != &m_Root)
        gui->Update(dt);
    // Elements added meanwhile are appended, which the walk survives and reaches.
    const RyList& children = gui->GetChildIds();
    // Parents update before their children, so a child can build on this frame's state of its
    // parent. An id whose element is gone resolves to null and the nested call returns at once.
    for (RyList::Node* n = children.First(); n != children.End(); n = n->pNext)
        UpdateGui(FindGui(ItemId(n->pItem)), dt);
}

void KaGuiManager::MarkForDeletion(KaGui* gui)
{
    // The flush deletes what it finds in the queue, so a second entry would mean a second delete.
    if (!gui || m_PendingDeletion.Contains(gui))
        return;
    m_PendingDeletion.PushBack(gui);
}

void KaGuiManager::MarkTopLevelGuisForDeletion()
{
    m_AllGuis.ForEach<KaGui>([this](KaGui* gui) {
        // Elements with a living parent are left out; they follow when their parent's Deinit
        // queues them.
        if (gui->GetParentId() == 0 || !FindGui(gui->GetParentId()))
            MarkForDeletion(gui);
    });
    // From here on input reaches none of the old elements, though ids still resolve until the
    // flush.
    m_AllGuis.Clear();
}

void KaGuiManager::DeleteAllGuis()
{
    MarkTopLevelGuisForDeletion();
    DeleteAllGuisInPendingDeletionList();
}

void KaGuiManager::DeleteAllGuisInPendingDeletionList()
{
    while (!m_PendingDeletion.IsEmpty())
    {
        // The queue is moved to a local list so that a Deinit can queue more without changing the
        // list being walked. If parent and child are both in this pass, the parent's Deinit may
        // queue the child again; the removal after the walk keeps the next pass from deleting it
        // twice.
        RyList pass(std::move(m_PendingDeletion));
        m_PendingDeletion.Clear();
        pass.ForEach<KaGui>([this](KaGui* gui) {
            // Read up front, because the id is still needed after Deinit has run.
            const std::uint32_t id = gui->GetId();
            // A top-level element's Deinit cannot find the root by id.
            if (gui->GetParentId() == 0)
                m_Root.DropChildId(id);
            gui->Deinit();
            m_AllGuis.Remove(gui);
            if (m_IdTable.Find(id) == gui)
                m_IdTable.Remove(id);
            delete gui;
        });
        // Only the pointers are compared here: these elements are gone.
        pass.ForEach<KaGui>([this](KaGui* gui) { m_PendingDeletion.Remove(gui); });
    }
}

void KaGuiManager::RegisterInputListeners()
{
    // The devices keep a registration made while they dispatch until their walk ends.
    m_TouchListener.SetOwner(this, &KaGuiManager::OnTouchesDown, &KaGuiManager::OnTouchesUp,
                             &KaGuiManager::OnTouchesMoved);
    m_GestureListener.SetOwner(this);
    m_KeypadListener.SetOwner(this, &KaGuiManager::OnKeyBack, &KaGuiManager::OnKeyMenu);
    m_MouseListener.SetOwner(this);
    if (g_pKaInputTouch)
        g_pKaInputTouch->AddListener(&m_TouchListener);
    if (g_pKaInputGesture)
        g_pKaInputGesture->AddListener(&m_GestureListener);
    if (g_pKaInputKeypad)
        g_pKaInputKeypad->AddListener(&m_KeypadListener);
    if (g_pKaInputMouse)
        g_pKaInputMouse->AddListener(&m_MouseListener);
}

void KaGuiManager::UnregisterInputListeners()
{
    // Elements are deleted even when the manager is not registered with the devices; the flag only
    // guards the removals below.
    DeleteAllGuis();
    if (m_uRegistered != 1)
        return;
    // The devices hold pointers to adapters that are members of this manager, so they must be
    // removed before it is destroyed.
    if (g_pKaInputTouch)
        g_pKaInputTouch->RemoveListener(&m_TouchListener);
    if (g_pKaInputGesture)
        g_pKaInputGesture->RemoveListener(&m_GestureListener);
    if (g_pKaInputKeypad)
        g_pKaInputKeypad->RemoveListener(&m_KeypadListener);
    if (g_pKaInputMouse)
        g_pKaInputMouse->RemoveListener(&m_MouseListener);
}

void KaGuiManager::CreateInstance()
{
    // A second call keeps the existing manager and its elements.
    if (!g_pKaGuiManager)
        g_pKaGuiManager = new KaGuiManager();
}

void KaGuiManager::DeleteInstance()
{
    // The global is cleared only after the destructor has finished, so a Deinit run during
    // tear-down can still reach the manager through it.
    delete g_pKaGuiManager;
    g_pKaGuiManager = nullptr;
}
