// The GUI manager: ids, linking, the update order, input offered to every element, the
// deferred deletion flush, the input devices and the global instance.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "GuiTestSupport.h"
#include "KaClipNode.h"
#include "KaGuiManager.h"
#include "KaGuiMessage.h"
#include "KaInputKeypad.h"
#include "KaInputMouse.h"
#include "Node.h"
#include "RyRandomFast.h"
#include "Touch.h"

using namespace guitest;

namespace {

// Records every event and deletion in one shared log; answers input with `takes`.
class Probe : public KaGui {
public:
    Probe(std::string name, std::vector<std::string>* log) : m_Name(std::move(name)), m_pLog(log) {}
    ~Probe() override {
        if (m_pLog) m_pLog->push_back("deleted " + m_Name);
    }
    void Update(float dt) override {
        KaGui::Update(dt);
        Note("update");
    }
    void HandleMessage(const KaGuiMessage& m) override { Note("message " + std::to_string(m.GetKind())); }
    bool OnTouchesDown(RyList*) override { return Input("down"); }
    bool OnTouchesUp(RyList*) override { return Input("up"); }
    bool OnTouchesMoved(RyList*) override { return Input("moved"); }
    bool OnGestureBegan(KaGesture*) override { return Input("gbegan"); }
    bool OnGestureEnded(KaGesture*) override { return Input("gended"); }
    bool OnGestureMoved(KaGesture*) override { return Input("gmoved"); }
    bool OnKeyBack() override { return Input("back"); }
    bool OnKeyMenu() override { return Input("menu"); }
    bool OnMouseMoved(const OIS::MouseEvent&) override { return Input("mouse"); }

    bool takes = false;
    std::function<void()> onInput;

private:
    void Note(const std::string& what) {
        if (m_pLog) m_pLog->push_back(m_Name + " " + what);
    }
    // The hook may delete this element: nothing of it is read afterwards.
    bool Input(const std::string& what) {
        Note(what);
        const bool result = takes;
        if (std::function<void()> hook = onInput) hook();
        return result;
    }
    std::string m_Name;
    std::vector<std::string>* m_pLog;
};

class GuiManagerTest : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        if (IsSkipped()) return;
        m_pNode = eng::Node::create();
        m_pNode->retain();
        manager.SetParentNode(m_pNode);
    }
    void TearDown() override {
        manager.DeleteAllGuis();
        if (m_pNode) m_pNode->release();
        GuiTest::TearDown();
    }
    Probe* Add(const char* name, KaGui* parent = nullptr) {
        auto* p = new Probe(name, &log);
        manager.AddGui(p, parent);
        return p;
    }
    bool Logged(const std::string& line) const {
        return std::find(log.begin(), log.end(), line) != log.end();
    }
    std::vector<std::string> log;
    KaGuiManager manager;
    eng::Node* m_pNode = nullptr;
};

std::vector<std::uint32_t> Ids(const RyList& list) {
    std::vector<std::uint32_t> ids;
    list.ForEach<void>([&](void* p) { ids.push_back((std::uint32_t)(uintptr_t)p); });
    return ids;
}

}  // namespace

// Ids come from the global fast generator; a word already in use is skipped. The element is
// initialised under the manager's node and linked under its parent, the root by default.
TEST_F(GuiManagerTest, AddGuiGivesGeneratorIdsInitialisesAndLinks) {
    RyRandomFast& random = RyRandomFast::GetGlobal();
    random.Seed(1234);
    RyRandomFast copy = random;
    const std::uint32_t first = copy.Next(), second = copy.Next();

    Probe* win = Add("win");
    EXPECT_EQ(win->GetId(), first);
    EXPECT_EQ(manager.FindGui(first), win);
    EXPECT_EQ(win->GetManager(), &manager);
    EXPECT_EQ(win->GetClipNode()->getParent(), m_pNode);
    EXPECT_EQ(win->GetParentId(), 0u);
    EXPECT_EQ(Ids(manager.GetRootGui()->GetChildIds()), std::vector<std::uint32_t>{first});

    // The generator replays the word that is now taken: the manager moves on to the next.
    random.Seed(1234);
    Probe* child = Add("child", win);
    EXPECT_EQ(child->GetId(), second);
    EXPECT_EQ(child->GetParent(), win);
    EXPECT_EQ(Ids(win->GetChildIds()), std::vector<std::uint32_t>{second});
    EXPECT_EQ(manager.GetAllGuis().GetCount(), 2);

    EXPECT_EQ(manager.FindGui(0), nullptr);
    manager.SendGuiMessage(child->GetId(), KaGuiMessage::Show());
    manager.SendGuiMessage(0xDEADBEEF, KaGuiMessage::Show());
    EXPECT_EQ(log, std::vector<std::string>{"child message 14"});
}

// A parent is updated before its children, the root never, and a child id that resolves to
// nothing is skipped.
TEST_F(GuiManagerTest, UpdateRunsParentsFirstAndSkipsUnknownChildren) {
    manager.GetRootGui()->SetAbsolutePosition(512.0f, 384.0f);
    Probe* win = Add("win");
    win->SetLocalPosition(100.0f, 0.0f);
    Probe stranger("stranger", &log);
    stranger.SetId(77);
    win->AddChild(&stranger);  // an id this manager never gave
    Probe* child = Add("child", win);
    child->SetLocalPosition(1.0f, 2.0f);
    Probe* other = Add("other");

    manager.UpdateGui(manager.GetRootGui(), 0.1f);
    EXPECT_EQ(log, (std::vector<std::string>{"win update", "child update", "other update"}));
    EXPECT_FLOAT_EQ(child->GetAbsolutePosition().x, 613.0f);
    EXPECT_FLOAT_EQ(child->GetAbsolutePosition().y, 386.0f);
    manager.UpdateGui(nullptr, 0.1f);
    (void)other;
}

// Every element gets each event, also after one took it; the answer is the OR of theirs.
TEST_F(GuiManagerTest, EveryEventReachesEveryElementAndAnswersTheOr) {
    OIS::MouseEvent mouse(nullptr, OIS::MouseState());
    const struct {
        const char* name;
        std::function<bool(KaGuiManager&)> fire;
    } cases[] = {
        {"down", [](KaGuiManager& m) { return m.OnTouchesDown(nullptr); }},
        {"up", [](KaGuiManager& m) { return m.OnTouchesUp(nullptr); }},
        {"moved", [](KaGuiManager& m) { return m.OnTouchesMoved(nullptr); }},
        {"gbegan", [](KaGuiManager& m) { return m.OnGestureBegan(nullptr); }},
        {"gended", [](KaGuiManager& m) { return m.OnGestureEnded(nullptr); }},
        {"gmoved", [](KaGuiManager& m) { return m.OnGestureMoved(nullptr); }},
        {"back", [](KaGuiManager& m) { return m.OnKeyBack(); }},
        {"menu", [](KaGuiManager& m) { return m.OnKeyMenu(); }},
        {"mouse", [&mouse](KaGuiManager& m) { return m.OnMouseMoved(mouse); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(c.fire(manager));  // no elements
        Probe* win = Add("win");
        Probe* child = Add("child", win);  // nested elements hear it straight from the manager
        Probe* last = Add("last");
        EXPECT_FALSE(c.fire(manager));
        child->takes = true;
        log.clear();
        EXPECT_TRUE(c.fire(manager));
        const std::string n = c.name;
        EXPECT_EQ(log, (std::vector<std::string>{"win " + n, "child " + n, "last " + n}));
        (void)last;
        manager.DeleteAllGuis();
        log.clear();
    }
    EXPECT_FALSE(manager.OnMousePressed(mouse, OIS::MB_Left));
    EXPECT_FALSE(manager.OnMouseReleased(mouse, OIS::MB_Left));
}

// The packet's set fields run in their fixed order; the last handler's answer is returned.
TEST_F(GuiManagerTest, InputPacketRunsSetFieldsInOrderAndReturnsTheLastAnswer) {
    Probe* probe = Add("p");
    KaInputDispatcher::InputPacket empty;
    EXPECT_FALSE(manager.HandleInputPacket(&empty));
    EXPECT_FALSE(manager.HandleInputPacket(nullptr));
    EXPECT_TRUE(log.empty());

    RyList touches;
    KaGesture gesture;
    OIS::MouseEvent mouse(nullptr, OIS::MouseState());
    KaInputDispatcher::InputPacket all;
    all.pTouchesBegan = all.pTouchesEnded = all.pTouchesMoved = &touches;
    all.pGestureBegan = all.pGestureEnded = all.pGestureMoved = &gesture;
    all.pMouseEvent = &mouse;
    all.bKeypadBack = all.bKeypadMenu = 1;
    // Taken by every handler but the last: the packet is not taken.
    int calls = 0;
    probe->takes = true;
    probe->onInput = [&] { probe->takes = ++calls < 8; };  // the answer of the next call
    EXPECT_FALSE(manager.HandleInputPacket(&all));
    EXPECT_EQ(log, (std::vector<std::string>{"p up", "p down", "p moved", "p gended", "p gbegan", "p gmoved",
                                             "p mouse", "p back", "p menu"}));

    KaInputDispatcher::InputPacket back;
    back.bKeypadBack = 1;
    probe->onInput = nullptr;
    probe->takes = true;
    EXPECT_TRUE(manager.HandleInputPacket(&back));
}

// Deleting a window deletes its whole subtree in one flush, an element queued twice once; the
// root forgets the window's id and nothing is deleted before the flush.
TEST_F(GuiManagerTest, FlushDeletesSubtreeOnceAndUnlinksEverything) {
    Probe* win = Add("win");
    Probe* child = Add("child", win);
    Probe* grandchild = Add("grandchild", child);
    Probe* keep = Add("keep");
    const std::uint32_t ids[] = {win->GetId(), child->GetId(), grandchild->GetId()};

    manager.MarkForDeletion(win);
    manager.MarkForDeletion(grandchild);
    manager.MarkForDeletion(win);
    manager.MarkForDeletion(nullptr);
    EXPECT_EQ(manager.GetPendingDeletion().GetCount(), 2);
    EXPECT_TRUE(log.empty());

    manager.DeleteAllGuisInPendingDeletionList();
    EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& l) { return l.rfind("deleted", 0) == 0; }), 3);
    EXPECT_TRUE(Logged("deleted win") && Logged("deleted child") && Logged("deleted grandchild"));
    for (std::uint32_t id : ids) EXPECT_EQ(manager.FindGui(id), nullptr);
    EXPECT_TRUE(manager.GetPendingDeletion().IsEmpty());
    EXPECT_EQ(manager.GetAllGuis().GetCount(), 1);
    EXPECT_EQ(manager.GetGuiCount(), 1);
    EXPECT_EQ(Ids(manager.GetRootGui()->GetChildIds()), std::vector<std::uint32_t>{keep->GetId()});

    // The tree still updates and the survivor is intact.
    log.clear();
    manager.UpdateGui(manager.GetRootGui(), 0.0f);
    EXPECT_EQ(log, std::vector<std::string>{"keep update"});
}

// An element that asks for its own deletion during input lives until the flush; one that
// tears the whole tree down from a handler leaves the walk safe, and later elements get nothing.
TEST_F(GuiManagerTest, DeletionDuringInputIsSafe) {
    Probe* self = Add("self");
    Probe* after = Add("after");
    self->onInput = [&] { manager.MarkForDeletion(self); };
    manager.OnKeyBack();
    EXPECT_EQ(log, (std::vector<std::string>{"self back", "after back"}));
    manager.DeleteAllGuisInPendingDeletionList();
    EXPECT_TRUE(Logged("deleted self"));

    Probe* late = Add("late");
    after->onInput = [&] { manager.DeleteAllGuis(); };
    log.clear();
    manager.OnKeyMenu();
    EXPECT_EQ(log, (std::vector<std::string>{"after menu", "deleted after", "deleted late"}));
    (void)late;
    EXPECT_EQ(manager.GetGuiCount(), 0);
}

// Top-level marking takes elements under the root or under a parent that is gone, once each,
// and empties the all-elements list; the tree goes in the next flush.
TEST_F(GuiManagerTest, MarkTopLevelQueuesRootChildrenAndOrphans) {
    Probe* a = Add("a");
    Probe* b = Add("b");
    Probe* child = Add("child", a);
    manager.MarkForDeletion(b);
    manager.MarkTopLevelGuisForDeletion();
    EXPECT_TRUE(manager.GetAllGuis().IsEmpty());
    EXPECT_EQ(manager.GetPendingDeletion().GetCount(), 2);
    EXPECT_FALSE(manager.GetPendingDeletion().Contains(child));
    manager.DeleteAllGuisInPendingDeletionList();
    EXPECT_EQ(manager.GetGuiCount(), 0);
    EXPECT_TRUE(Logged("deleted child"));
}

// A full id table refuses the next element instead of keeping one that no lookup can find.
TEST_F(GuiManagerTest, FullIdTableRefusesTheElement) {
    for (int i = 0; i < KaGuiManager::kMaxGuis; ++i) ASSERT_NE(manager.AddGui(new KaGui, nullptr), 0u);
    KaGui extra;
    EXPECT_EQ(manager.AddGui(&extra, nullptr), 0u);
    EXPECT_EQ(extra.GetManager(), nullptr);
    EXPECT_EQ(manager.GetAllGuis().GetCount(), KaGuiManager::kMaxGuis);
    manager.DeleteAllGuis();
    EXPECT_EQ(manager.GetGuiCount(), 0);
}

// Registered managers get the devices' events and leave them at tear-down; a manager fed by
// the dispatcher (registered 0) removes nothing from the devices.
TEST_F(GuiManagerTest, DeviceRegistrationFollowsTheRegisteredFlag) {
    KaInputKeypad::CreateInstance();
    KaInputMouse::CreateInstance();
    ASSERT_TRUE(g_pKaInputKeypad && g_pKaInputMouse);
    OIS::MouseEvent mouse(nullptr, OIS::MouseState());
    {
        KaGuiManager layer;
        layer.SetParentNode(m_pNode);
        layer.RegisterInputListeners();
        layer.RegisterInputListeners();  // listed once
        auto* p = new Probe("p", &log);
        layer.AddGui(p, nullptr);
        g_pKaInputKeypad->keyBackClicked();
        g_pKaInputKeypad->keyMenuClicked();
        g_pKaInputMouse->mouseMoved(mouse);
        EXPECT_EQ(log, (std::vector<std::string>{"p back", "p menu", "p mouse"}));
        layer.UnregisterInputListeners();
        EXPECT_TRUE(Logged("deleted p"));
        log.clear();
        layer.AddGui(new Probe("q", &log), nullptr);
        g_pKaInputKeypad->keyBackClicked();
        EXPECT_EQ(log, std::vector<std::string>{});
    }
    EXPECT_TRUE(Logged("deleted q"));
    {
        KaGuiManager fed;
        fed.SetParentNode(m_pNode);
        fed.RegisterInputListeners();
        fed.SetRegistered(0);
        fed.UnregisterInputListeners();
        log.clear();
        fed.AddGui(new Probe("r", &log), nullptr);
        g_pKaInputKeypad->keyBackClicked();
        EXPECT_EQ(log, std::vector<std::string>{"r back"});
    }
    // The adapters left the devices with the manager.
    g_pKaInputKeypad->keyBackClicked();
    KaInputMouse::DeleteInstance();
    KaInputKeypad::DeleteInstance();
}

TEST_F(GuiManagerTest, GlobalInstanceIsMadeOnceAndCleared) {
    KaGuiManager::CreateInstance();
    KaGuiManager* first = g_pKaGuiManager;
    ASSERT_NE(first, nullptr);
    KaGuiManager::CreateInstance();
    EXPECT_EQ(g_pKaGuiManager, first);
    g_pKaGuiManager->SetParentNode(m_pNode);
    g_pKaGuiManager->AddGui(new Probe("g", &log), nullptr);
    KaGuiManager::DeleteInstance();
    EXPECT_EQ(g_pKaGuiManager, nullptr);
    EXPECT_TRUE(Logged("deleted g"));
    KaGuiManager::DeleteInstance();
}

// Each control is built under its parent and set up from its record; a slider builds its knob
// through the same manager.
TEST_F(GuiManagerTest, CreateAndAddBuildsControlsFromTheirRecords) {
    Probe* win = Add("win");
    KaGuiAnimButton::SetupParams button;
    button.strUpImage = boardtest::kTexture;
    button.fX = 10.0f;
    button.fY = 20.0f;
    KaGui* b = manager.FindGui(manager.CreateAndAddAnimButton(button, win));
    ASSERT_TRUE(b && b->AsAnimButton());
    EXPECT_EQ(b->GetParent(), win);
    EXPECT_FLOAT_EQ(b->GetLocalPosition().y, 20.0f);
    EXPECT_FLOAT_EQ(b->GetBaseSize().width, (float)kTextureSide);

    KaGuiAnimComboButton::SetupParams combo;
    combo.fX = -5.0f;
    combo.uClickSound = 0x1234;
    KaGui* c = manager.FindGui(manager.CreateAndAddAnimComboButton(combo, nullptr));
    ASSERT_TRUE(c && c->AsAnimComboButton());
    EXPECT_EQ(c->GetParentId(), 0u);
    EXPECT_FLOAT_EQ(c->GetLocalPosition().x, -5.0f);

    KaGuiAnimToggle::SetupParams toggle = button;
    KaGui* t = manager.FindGui(manager.CreateAndAddAnimToggle(toggle, win));
    ASSERT_TRUE(t && t->AsAnimToggle());
    EXPECT_FLOAT_EQ(t->GetLocalPosition().x, 10.0f);

    KaGuiAnimSlider::SetupParams slider;
    slider.strTrackImage = kBackground;
    slider.knob = button;
    slider.fTrackLength = 200.0f;
    slider.fInitialValue = 0.25f;
    KaGui* s = manager.FindGui(manager.CreateAndAddAnimSlider(slider, win));
    ASSERT_TRUE(s && s->AsAnimSlider());
    KaGuiAnimButton* knob = s->AsAnimSlider()->GetKnob();
    ASSERT_NE(knob, nullptr);
    EXPECT_EQ(knob->GetParent(), s);
    EXPECT_EQ(manager.GetGuiCount(), 6);

    // Deleting the window takes its controls and the knob with it.
    manager.MarkForDeletion(win);
    manager.DeleteAllGuisInPendingDeletionList();
    EXPECT_EQ(manager.GetGuiCount(), 1);
    EXPECT_EQ(manager.FindGui(c->GetId()), c);
}

// A touch on two overlapping shown buttons presses both: the manager offers it to each.
TEST_F(GuiManagerTest, TouchOnOverlappingButtonsPressesBoth) {
    manager.GetRootGui()->SetAbsolutePosition((float)boardtest::kWinW / 2.0f, (float)boardtest::kWinH / 2.0f);
    Probe* win = Add("win");
    KaGuiAnimButton::SetupParams button;
    button.strUpImage = boardtest::kTexture;
    KaGuiAnimButton* buttons[2];
    for (KaGuiAnimButton*& b : buttons) {
        b = manager.FindGui(manager.CreateAndAddAnimButton(button, win))->AsAnimButton();
        b->Show();
    }
    for (int i = 0; i < 60; ++i) manager.UpdateGui(manager.GetRootGui(), 0.02f);
    for (KaGuiAnimButton* b : buttons) ASSERT_EQ(b->GetVisibility(), KaGuiAnim::kShown);

    eng::Touch touch;
    touch.begin(0, eng::Vec2((float)boardtest::kWinW / 2.0f, (float)boardtest::kWinH / 2.0f));
    RyList touches;
    touches.PushBack(&touch);
    log.clear();
    EXPECT_TRUE(manager.OnTouchesDown(&touches));
    EXPECT_EQ(std::count(log.begin(), log.end(), "win message 0"), 2);
}
