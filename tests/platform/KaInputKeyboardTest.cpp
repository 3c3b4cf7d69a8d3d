// Key auto-repeat timing and listener registration while the keyboard is calling listeners.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "KaInputKeyboard.h"

namespace
{
// Checks how KaInputKeyboard hands key events to its listeners and repeats held keys. Presses and
// releases enter through the OIS callbacks; repeats come from UpdateKeyRepeats, which Frames()
// steps at 60 frames a second without real waiting. Each listener names its own repeat keys and
// keeps its own active repeats. The last two tests change the listener list from inside a
// callback.
constexpr float kFrame = 1.0f / 60.0f;

// Records "+key" for presses (and repeats) and "-key" for releases.
class Recorder : public KaInputKeyboard::Listener
{
public:
    std::vector<std::string> events;
    // Repeats arrive through the same call as the first press, so a held key shows up as several
    // "+key" entries.
    void OnKeyPressed(OIS::KeyCode k) override { events.push_back("+" + std::to_string(k)); }
    void OnKeyReleased(OIS::KeyCode k) override { events.push_back("-" + std::to_string(k)); }
    int Count(const std::string& e) const
    {
        int n = 0;
        for (const std::string& x : events)
            n += x == e;
        return n;
    }
};

class KeyboardTest : public ::testing::Test
{
protected:
    void SetUp() override { KaInputKeyboard::CreateInstance(); }
    void TearDown() override { KaInputKeyboard::DeleteInstance(); }
    static void Press(OIS::KeyCode k) { g_pKaInputKeyboard->keyPressed(OIS::KeyEvent(nullptr, k, 0)); }
    static void Release(OIS::KeyCode k) { g_pKaInputKeyboard->keyReleased(OIS::KeyEvent(nullptr, k, 0)); }
    static void Frames(float seconds)
    {
        // Rounds to whole frames, so 0.6 s is 36 steps and 0.95 s is 57.
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i)
            g_pKaInputKeyboard->UpdateKeyRepeats(kFrame);
    }
};
} // namespace

TEST_F(KeyboardTest, HeldRepeatKeyFiresAfterAQuarterSecondAndEveryQuarterSecond)
{
    Recorder r;
    r.AddRepeatKey(OIS::KC_LEFT);
    g_pKaInputKeyboard->AddListener(&r);
    Press(OIS::KC_LEFT);
    // Repeats fall at 0.25 and 0.5 s; with the press itself that makes three "+" entries before
    // the release.
    Frames(0.6f);
    Release(OIS::KC_LEFT);
    Frames(0.5f); // nothing after the release
    const std::string left = std::to_string(OIS::KC_LEFT);
    EXPECT_EQ(r.events, (std::vector<std::string>{"+" + left, "+" + left, "+" + left, "-" + left}));
}

TEST_F(KeyboardTest, OnlyRepeatKeysRepeatAndEachListenerRepeatsOnItsOwn)
{
    Recorder a, b, plain;
    a.AddRepeatKey(OIS::KC_UP);
    b.AddRepeatKey(OIS::KC_UP);
    g_pKaInputKeyboard->AddListener(&a);
    g_pKaInputKeyboard->AddListener(&b);
    g_pKaInputKeyboard->AddListener(&plain);
    Press(OIS::KC_UP);
    // The press starts a repeat only in the listeners that named the key; `plain` still hears the
    // press itself.
    EXPECT_EQ(a.m_ActiveRepeats.GetCount(), 1);
    EXPECT_EQ(b.m_ActiveRepeats.GetCount(), 1);
    EXPECT_EQ(plain.m_ActiveRepeats.GetCount(), 0);
    // Long enough for one repeat at 0.25 s: two calls for `a` and `b`, one for `plain`.
    Frames(0.3f);
    const std::string up = "+" + std::to_string(OIS::KC_UP);
    EXPECT_EQ(a.Count(up), 2);
    EXPECT_EQ(b.Count(up), 2);
    EXPECT_EQ(plain.Count(up), 1);
}

TEST_F(KeyboardTest, TwoHeldKeysRepeatAtTheirOwnTimesAndReleasingOneLeavesTheOtherSteady)
{
    Recorder r;
    r.AddRepeatKey(OIS::KC_LEFT);
    r.AddRepeatKey(OIS::KC_UP);
    g_pKaInputKeyboard->AddListener(&r);
    const std::string left = "+" + std::to_string(OIS::KC_LEFT), up = "+" + std::to_string(OIS::KC_UP);
    Press(OIS::KC_LEFT);
    Frames(0.1f);
    Press(OIS::KC_UP);
    Frames(0.95f);  // left repeats at .25 .5 .75 1.0, up at .35 .6 .85 (pressed at .1)
    EXPECT_EQ(r.Count(left), 1 + 4);
    EXPECT_EQ(r.Count(up), 1 + 3);
    Release(OIS::KC_LEFT);
    // Up was last due at 0.85 s and the clock stands at 1.05. The next half second brings the
    // repeats at 1.1 and 1.35, while left stays at 5.
    Frames(0.5f);   // up alone: two more repeats, never one per frame
    EXPECT_EQ(r.Count(up), 1 + 3 + 2);
    EXPECT_EQ(r.Count(left), 5);
}

TEST_F(KeyboardTest, RegistrationDuringAFanOutTakesEffectRightAfterIt)
{
    // A listener that adds a newcomer and removes a victim from inside its callback.
    struct Meddler : Recorder
    {
        Recorder* add = nullptr;
        Recorder* remove = nullptr;
        void OnKeyPressed(OIS::KeyCode k) override
        {
            Recorder::OnKeyPressed(k);
            // Both changes are made while the keyboard is still going through its listeners for
            // this very press.
            g_pKaInputKeyboard->AddListener(add);
            g_pKaInputKeyboard->RemoveListener(remove);
        }
    };
    Meddler m;
    Recorder victim, newcomer;
    m.add = &newcomer;
    m.remove = &victim;
    // Registered ahead of the victim, so the removal happens before the victim's turn comes.
    g_pKaInputKeyboard->AddListener(&m);
    g_pKaInputKeyboard->AddListener(&victim);
    Press(OIS::KC_A);
    EXPECT_TRUE(victim.events.empty()) << "removed before its turn in the same fan-out";
    EXPECT_TRUE(newcomer.events.empty()) << "added listeners start with the next event";
    // The meddler and the newcomer remain.
    EXPECT_EQ(g_pKaInputKeyboard->GetListenerCount(), 2);
    Release(OIS::KC_A);
    // The newcomer's first event is the release; it missed the press that added it.
    EXPECT_EQ(newcomer.events.size(), 1u);
    EXPECT_TRUE(victim.events.empty());
}

TEST_F(KeyboardTest, ListenerDestroyedInsideItsOwnCallbackIsNeverCalledAgain)
{
    struct SelfDeleting : KaInputKeyboard::Listener
    {
        int* calls;
        explicit SelfDeleting(int* c) : calls(c) {}
        void OnKeyPressed(OIS::KeyCode) override
        {
            ++*calls;
            // Has to be the last statement, since no member may be touched afterwards. The count
            // goes through a pointer into the test so that it can still be read later.
            delete this;
        }
    };
    int calls = 0;
    // Allocated with new because the callback deletes it; the test must not delete or use it after
    // the press.
    SelfDeleting* s = new SelfDeleting(&calls);
    // Makes the pressed key a repeat key, so a repeat left behind in the keyboard would call the
    // destroyed listener during Frames().
    s->AddRepeatKey(OIS::KC_A);
    Recorder after;
    g_pKaInputKeyboard->AddListener(s);
    g_pKaInputKeyboard->AddListener(&after);
    Press(OIS::KC_A);
    Frames(0.5f);
    Press(OIS::KC_B);
    EXPECT_EQ(calls, 1);
    // The presses of A and B; this listener named no repeat keys.
    EXPECT_EQ(after.events.size(), 2u);
    // Nothing calls RemoveListener here, so destroying the listener is what took it off the list.
    EXPECT_EQ(g_pKaInputKeyboard->GetListenerCount(), 1);
}
