// The window base: named events, show and hide from the parent only, back keys, touch capture.
#include <gtest/gtest.h>

#include <vector>

#include "../platform/SoundTestFiles.h"
#include "GuiTestSupport.h"
#include "KaConfigManager.h"
#include "KaSoundManager.h"

using namespace guitest;

namespace {

struct Recorder : KaGui::Listener {
    void OnGuiEvent(const KaGuiMessage& m) override {
        kinds.push_back(m.GetKind());
        ints.clear();
        for (int i = 0; i < m.GetIntCount(); ++i) ints.push_back(m.GetInt(i));
    }
    std::vector<std::uint32_t> kinds;
    std::vector<std::int32_t> ints;
};

// A parent that keeps the last named event it got.
struct Parent : TestWin {
    void HandleMessage(const KaGuiMessage& m) override {
        if (m.GetKind() == KaGuiMessage::kEventToParent) {
            ++events;
            last.clear();
            for (int i = 0; i < m.GetIntCount(); ++i) last.push_back(m.GetInt(i));
        }
        TestWin::HandleMessage(m);
    }
    int events = 0;
    std::vector<std::int32_t> last;
};

}  // namespace

TEST_F(GuiTest, WindowStartsHiddenWithTheShowSound) {
    Host host;
    TestWin* win = host.Add(new TestWin);
    EXPECT_EQ(win->GetVisibility(), KaGuiAnim::kHiddenAtStart);
    EXPECT_EQ(win->GetShowSound(), 0x1497F8E2u);
    EXPECT_EQ(win->GetHideSound(), 0u);
    EXPECT_NE(win->GetBackground(), nullptr);
    win->Show();  // no sound manager: nothing is played, the window still shows
    EXPECT_EQ(win->GetVisibility(), KaGuiAnim::kAppearing);
}

// The show sound is started once per show, not again while the window appears or is shown.
TEST_F(GuiTest, WindowPlaysTheShowSoundOncePerShow) {
    constexpr const char* kName = "SfxWindowSunHillNettleNorth";
    static_assert(RyHashString(kName) == KaGuiAnimWin::kShowSound, "an effect name of the show sound");
    soundtest::DataFolder folder;
    soundtest::WriteWav(folder.Root() + "/Beep.wav", 0.5);
    KaConfigManager::CreateInstance();
    KaSoundManager::CreateInstance();
    BoSoundEffect* fx = g_pKaSoundManager->LoadSoundEffect((folder.Root() + "/Beep.wav").c_str(), kName);
    ASSERT_NE(fx, nullptr);
    {
        Host host;
        TestWin* win = host.Add(new TestWin);
        EXPECT_FALSE(fx->m_Channel);
        win->Show();
        ASSERT_TRUE(fx->m_Channel);
        const eng::AudioChannel first = fx->m_Channel;
        win->Show();
        EXPECT_TRUE(fx->m_Channel == first);
        win->Hide();
        win->Show();  // a new show during the disappear plays again
        EXPECT_TRUE(fx->m_Channel != first);
    }
    KaSoundManager::DeleteInstance();
    KaConfigManager::DeleteInstance();
}

// Kind 8 to the listeners and kind 9 to the parent carry the name hash, then the result ints.
TEST_F(GuiTest, NamedEventsGoToListenersAndParent) {
    const u32 hash = RyHashString("PlayerChosen");
    const struct { KaGuiAnimWin::EventRoute route; bool listeners, parent; } cases[] = {
        {KaGuiAnimWin::kToBoth, true, true},
        {KaGuiAnimWin::kToListeners, true, false},
        {KaGuiAnimWin::kToParent, false, true}};
    for (const auto& c : cases) {
        Host host;
        Parent* parent = host.Add(new Parent);
        TestWin* win = host.Add(new TestWin, parent);
        Recorder rec;
        win->AddListener(&rec);
        win->RaiseEvent(hash, {4, -2}, c.route);
        const std::vector<std::int32_t> expected = {(std::int32_t)hash, 4, -2};
        EXPECT_EQ(rec.kinds, c.listeners ? std::vector<std::uint32_t>{8} : std::vector<std::uint32_t>{});
        if (c.listeners) {
            EXPECT_EQ(rec.ints, expected);
        }
        EXPECT_EQ(parent->events, c.parent ? 1 : 0);
        if (c.parent) {
            EXPECT_EQ(parent->last, expected);
        }
    }
}

TEST_F(GuiTest, NamedEventWithNobodyToHearIt) {
    Host host;
    TestWin* win = host.Add(new TestWin);
    win->RaiseEvent(RyHashString("Nobody"), {1});
    EXPECT_EQ(win->received.size(), 0u);
}

// A child window acts on show and hide only from its parent; a top-level one from anyone.
TEST_F(GuiTest, ChildWindowTakesShowAndHideOnlyFromItsParent) {
    Host host;
    Parent* parent = host.Add(new Parent);
    TestWin* child = host.Add(new TestWin, parent);
    child->HandleMessage(KaGuiMessage::Show());
    EXPECT_EQ(child->GetVisibility(), KaGuiAnim::kHiddenAtStart);
    KaGuiMessage fromStranger(KaGuiMessage::kShow, 77);
    child->HandleMessage(fromStranger);
    EXPECT_EQ(child->GetVisibility(), KaGuiAnim::kHiddenAtStart);
    KaGuiMessage fromParent(KaGuiMessage::kShow, parent->GetId());
    child->HandleMessage(fromParent);
    EXPECT_EQ(child->GetVisibility(), KaGuiAnim::kAppearing);
    KaGuiMessage hideFromStranger(KaGuiMessage::kHide, 77);
    child->HandleMessage(hideFromStranger);
    EXPECT_EQ(child->GetVisibility(), KaGuiAnim::kAppearing);

    parent->HandleMessage(KaGuiMessage::Show());
    EXPECT_EQ(parent->GetVisibility(), KaGuiAnim::kAppearing);
}

// Button-down and released-outside reports are not passed on to the children.
TEST_F(GuiTest, WindowDropsButtonDownAndReleasedOutside) {
    Host host;
    Parent* parent = host.Add(new Parent);
    TestWin* child = host.Add(new TestWin, parent);
    for (std::uint32_t kind : {0u, 3u, 2u, 12u}) {
        KaGuiMessage m(kind, 5);
        parent->HandleMessage(m);
    }
    EXPECT_EQ(child->received, (std::vector<std::uint32_t>{2u, 12u}));
}

TEST_F(GuiTest, BackKeysAndTouchCaptureActOnlyWhileShown) {
    Host host;
    Parent* parent = host.Add(new Parent);
    TestWin* win = host.Add(new TestWin, parent);
    Recorder rec;
    win->AddListener(&rec);
    EXPECT_TRUE(win->OnKeyBack());
    EXPECT_TRUE(win->OnKeyMenu());
    EXPECT_FALSE(win->OnTouchesDown(nullptr));
    EXPECT_EQ(parent->events, 0);
    EXPECT_TRUE(rec.kinds.empty());

    KaGuiMessage show(KaGuiMessage::kShow, parent->GetId());
    win->HandleMessage(show);
    for (int i = 0; i < 30; ++i) win->Update(0.01f);
    ASSERT_EQ(win->GetVisibility(), KaGuiAnim::kShown);
    EXPECT_TRUE(win->OnTouchesDown(nullptr));
    EXPECT_TRUE(win->OnKeyBack());
    ASSERT_EQ(parent->events, 1);
    EXPECT_EQ((u32)parent->last[0], RyHashString("CloseWindowButtonPressed"));
    EXPECT_TRUE(win->OnKeyMenu());  // the test window sends its menu key down the listener path
    ASSERT_EQ(rec.ints.size(), 1u);
    EXPECT_EQ((u32)rec.ints[0], RyHashString("BackButtonPressed"));
}
