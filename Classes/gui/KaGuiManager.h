// The owner of one tree of GUI elements: ids, the per-frame update, input offering and the
// deferred deletion flush.
#pragma once

#include <cstdint>

#include <OIS.h>

#include "KaGui.h"
#include "KaGuiAnimButton.h"
#include "KaGuiAnimComboButton.h"
#include "KaGuiAnimSlider.h"
#include "KaGuiAnimToggle.h"
#include "KaGuiHost.h"
#include "KaInputDispatcher.h"
#include "KaInputGesture.h"
#include "KaInputKeypad.h"
#include "KaInputMouse.h"
#include "KaInputTouch.h"
#include "RyHashTable.h"
#include "RyList.h"

namespace eng
{
class Node;
}

class KaGuiManager : public KaGuiHost
{
public:
    static constexpr unsigned kIdSlots = 1024;
    // The most elements one manager holds (the id table keeps one slot empty).
    static constexpr int kMaxGuis = static_cast<int>(kIdSlots) - 1;

    KaGuiManager();
    KaGuiManager(const KaGuiManager&) = delete;
    KaGuiManager& operator=(const KaGuiManager&) = delete;
    // Unregisters (which deletes every element), then empties the lists.
    ~KaGuiManager() override;

    // Every element gets the event, also after one took it; true when any took it.
    virtual bool OnTouchesDown(RyList* touches);
    virtual bool OnTouchesUp(RyList* touches);
    virtual bool OnTouchesMoved(RyList* touches);
    // Mouse buttons reach no element.
    virtual bool OnMousePressed(const OIS::MouseEvent&, OIS::MouseButtonID) { return false; }
    virtual bool OnMouseReleased(const OIS::MouseEvent&, OIS::MouseButtonID) { return false; }
    virtual bool OnMouseMoved(const OIS::MouseEvent& event);
    virtual bool OnGestureBegan(KaGesture* gesture);
    virtual bool OnGestureEnded(KaGesture* gesture);
    virtual bool OnGestureMoved(KaGesture* gesture);
    virtual bool OnKeyBack();
    virtual bool OnKeyMenu();
    // Runs the handler of every field that is set (touches ended, began, moved, gesture ended,
    // began, moved, mouse, back, menu); the last handler's result, false when none ran.
    virtual bool HandleInputPacket(KaInputDispatcher::InputPacket* packet);

    // Gives the element a new id, initialises it under the parent node and links it under the
    // parent (the root for null). 0, and nothing done, when the id table is full.
    std::uint32_t AddGui(KaGui* gui, KaGui* parent) override;

    // A new control added under the parent (the root for null) and set up from the record;
    // its id, or 0 (and no control) when the manager is full.
    std::uint32_t CreateAndAddAnimButton(const KaGuiAnimButton::SetupParams& params, KaGui* parent);
    // Position, sounds and styles come from the record; the caller adds the values.
    std::uint32_t CreateAndAddAnimComboButton(const KaGuiAnimComboButton::SetupParams& params, KaGui* parent);
    std::uint32_t CreateAndAddAnimSlider(const KaGuiAnimSlider::SetupParams& params, KaGui* parent);
    std::uint32_t CreateAndAddAnimToggle(const KaGuiAnimToggle::SetupParams& params, KaGui* parent);

    KaGui* FindGui(std::uint32_t id) override;
    KaGui* GetRootGui() override { return &m_Root; }
    // The element's HandleMessage when the id is found.
    void SendGuiMessage(std::uint32_t id, const KaGuiMessage& message);

    // The element (unless it is the root), then its children found by id, in order.
    void UpdateGui(KaGui* gui, float dt);

    void MarkForDeletion(KaGui* gui) override;
    // Queues every element whose parent is the root or is gone; the all-elements list is emptied.
    void MarkTopLevelGuisForDeletion();
    void DeleteAllGuis();
    // Deinit, unlink and delete in passes until no Deinit queues anything more.
    void DeleteAllGuisInPendingDeletionList();

    // Adds the four adapters to the touch, gesture, keypad and mouse devices (once each).
    void RegisterInputListeners();
    // Deletes every element; removes the adapters from the devices when registered is set.
    void UnregisterInputListeners();

    // A random non-zero id not used in this manager.
    std::uint32_t NewGuiId();

    void SetParentNode(eng::Node* node) { m_pParentNode = node; }
    eng::Node* GetParentNode() const { return m_pParentNode; }
    // 0 when the input dispatcher feeds this manager: tear-down then leaves the devices alone.
    void SetRegistered(std::uint32_t registered) { m_uRegistered = registered; }
    std::uint32_t GetRegistered() const { return m_uRegistered; }
    const RyList& GetAllGuis() const { return m_AllGuis; }
    const RyList& GetPendingDeletion() const { return m_PendingDeletion; }
    int GetGuiCount() const { return m_IdTable.GetCount(); }

    // The global manager.
    static void CreateInstance();
    static void DeleteInstance();

private:
    // The root may lose a top-level child id, which a plain element only does for its own parent.
    class RootGui : public KaGui
    {
    public:
        void DropChildId(std::uint32_t id);
    };

    // Adds a new T and runs its Setup with the record once it has an id and a parent.
    template <class T, class P> std::uint32_t CreateAndAdd(const P& params, KaGui* parent);

    // Offers an event to every element listed when the walk starts that is still alive.
    template <typename F> bool OfferToAll(F&& offer);

    eng::Node* m_pParentNode = nullptr;
    RootGui m_Root;
    RyList m_AllGuis;
    RyList m_PendingDeletion;
    RyHashTable<kIdSlots, KaGui*> m_IdTable;
    KaInputTouchListener<KaGuiManager> m_TouchListener;
    KaInputGestureListener<KaGuiManager> m_GestureListener;
    KaInputMouseListener<KaGuiManager> m_MouseListener;
    KaInputKeypadListener<KaGuiManager> m_KeypadListener;
    std::uint32_t m_uRegistered = 1;
};

// The global manager (CreateInstance), or null.
extern KaGuiManager* g_pKaGuiManager;
// The in-game core state's manager, set and cleared by that state; null outside a game.
extern KaGuiManager* g_pKaGuiManagerInGame;
