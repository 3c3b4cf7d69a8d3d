// Shared set-up of the GUI tests: a small id table standing in for the manager, a test window.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "../board/BoardTestSupport.h"
#include "KaGuiAnimWin.h"
#include "KaGuiHost.h"
#include "KaGuiManager.h"
#include "Node.h"

namespace guitest {

using boardtest::kTextureSide;
// The board tests' texture, by the name windows pass ("Textures/" is added).
constexpr const char* kBackground = "ParkingSpotIndicator.png";

// Gives ids, links parents, queues and flushes deletions; owns what it holds.
class Host : public KaGuiHost {
public:
    Host() {
        m_pNode = eng::Node::create();
        m_pNode->retain();
    }
    ~Host() override {
        for (KaGui* g : m_Forgotten) m_Guis[g->GetId()] = g;
        // Every Deinit first: an element's Deinit still looks its parent up.
        for (auto& e : m_Guis) e.second->Deinit();
        for (auto& e : m_Guis) delete e.second;
        m_pNode->release();
    }
    // Gives the element the next id, runs its Init and links it under the parent (root: null).
    template <class T> T* Add(T* gui, KaGui* parent = nullptr) {
        gui->SetId(++m_uLastId);
        gui->Init(m_pNode, this);
        (parent ? parent : &m_Root)->AddChild(gui);
        m_Guis[gui->GetId()] = gui;
        return gui;
    }
    KaGui* FindGui(std::uint32_t id) override {
        auto it = m_Guis.find(id);
        return it == m_Guis.end() ? nullptr : it->second;
    }
    // Takes the element out of the id table (it is still deleted at the end).
    void Forget(KaGui* gui) {
        m_Guis.erase(gui->GetId());
        m_Forgotten.push_back(gui);
    }
    KaGui* GetRootGui() override { return &m_Root; }
    void MarkForDeletion(KaGui* gui) override {
        ++m_iMarks;
        if (gui && std::find(m_Pending.begin(), m_Pending.end(), gui) == m_Pending.end())
            m_Pending.push_back(gui);
    }
    void Flush() {
        while (!m_Pending.empty()) {
            std::vector<KaGui*> pass;
            pass.swap(m_Pending);
            for (KaGui* g : pass) {
                g->Deinit();
                m_Guis.erase(g->GetId());
                delete g;
            }
        }
    }
    // Parent before children, as the manager updates.
    void UpdateAll(float dt, KaGui* from = nullptr) {
        KaGui* g = from ? from : &m_Root;
        if (g != &m_Root) g->Update(dt);
        std::vector<std::uint32_t> ids;
        g->GetChildIds().ForEach<void>([&](void* p) { ids.push_back((std::uint32_t)(uintptr_t)p); });
        for (std::uint32_t id : ids)
            if (KaGui* c = FindGui(id)) UpdateAll(dt, c);
    }
    eng::Node* Node() const { return m_pNode; }
    const std::vector<KaGui*>& Pending() const { return m_Pending; }
    int Marks() const { return m_iMarks; }

private:
    KaGui m_Root;
    std::map<std::uint32_t, KaGui*> m_Guis;
    std::vector<KaGui*> m_Pending;
    std::vector<KaGui*> m_Forgotten;
    std::uint32_t m_uLastId = 0;
    int m_iMarks = 0;
    eng::Node* m_pNode = nullptr;
};

// A window as the window Parts build them: the background, a design position, show and hide
// only from its parent, the back key to the parent.
class TestWin : public KaGuiAnimWin {
public:
    TestWin(float designX = 0.0f, float designY = 0.0f) : m_fX(designX), m_fY(designY) {}
    void Init(eng::Node* parentNode, KaGuiHost* manager) override {
        InitWindow(parentNode, manager, kBackground, 1.0f, m_fX, m_fY);
    }
    void HandleMessage(const KaGuiMessage& message) override {
        received.push_back(message.GetKind());
        if (AcceptsShowHide(message)) KaGuiAnimWin::HandleMessage(message);
    }
    bool OnKeyBack() override { return BackKeyToParent(); }
    bool OnKeyMenu() override { return BackKeyToListeners(); }
    bool OnTouchesDown(RyList*) override { return CapturesTouches(); }
    std::vector<std::uint32_t> received;

private:
    float m_fX, m_fY;
};

// Keeps the names of the events (kind 8) a window raises to its listeners.
struct EventRecorder : KaGui::Listener {
    void OnGuiEvent(const KaGuiMessage& m) override { events.push_back((u32)m.GetInt(0)); }
    std::vector<u32> events;
};

// A parent window that keeps the names of the events (kind 9) its children raise to it.
struct EventParent : TestWin {
    void HandleMessage(const KaGuiMessage& m) override {
        if (m.GetKind() == KaGuiMessage::kEventToParent && m.GetIntCount() > 0) toParent.push_back((u32)m.GetInt(0));
        TestWin::HandleMessage(m);
    }
    std::vector<u32> toParent;
};

// Window, data and scale factors of the board tests.
class GuiTest : public boardtest::BoardTest {};

// A real manager that the devices do not feed, drawing under a node of its own; the test feeds
// the input by hand.
class ManagerTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        if (IsSkipped()) return;
        m_pNode = eng::Node::create();
        m_pNode->retain();
        m_Manager.SetRegistered(0);
        m_Manager.SetParentNode(m_pNode);
    }
    void TearDown() override {
        m_Manager.DeleteAllGuis();
        if (m_pNode) m_pNode->release();
        GuiTest::TearDown();
    }
    eng::Node* m_pNode = nullptr;
    KaGuiManager m_Manager;
};

}  // namespace guitest
