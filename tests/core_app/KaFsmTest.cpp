// The application state machine: registration, changes, pending requests and the keyboard.
#include <gtest/gtest.h>

#include <memory>

#include "FsmTestStates.h"
#include "KaFsm.h"
#include "KaInputKeyboard.h"
#include "RyString.h"

using Log = std::vector<std::string>;

namespace
{
const std::uint32_t kA = RyHashString("A");
const std::uint32_t kB = RyHashString("B");
} // namespace

TEST(KaFsm, AddStateIgnoresNullAndKeepsTheFirstBinding)
{
    Log log;
    KaFsm fsm;
    fsm.AddState(kA, nullptr);
    EXPECT_EQ(fsm.GetStateCount(), 0);

    RecordingState first(&log, "first"), second(&log, "second");
    fsm.AddState(kA, &first);
    fsm.AddState(kA, &second);
    EXPECT_EQ(fsm.GetState(kA), &first);
    EXPECT_EQ(fsm.GetStateCount(), 1);
    EXPECT_EQ(second.GetParent(), &fsm); // the refused state still points at the table

    RecordingState zero(&log, "zero");
    fsm.AddState(0, &zero);
    EXPECT_EQ(fsm.GetStateCount(), 1);
    EXPECT_EQ(fsm.GetState(0), nullptr);
}

TEST(KaFsm, HoldsAtMostSixtyThreeStates)
{
    Log log;
    KaFsm fsm;
    std::vector<std::unique_ptr<RecordingState>> states;
    // Ids that all start their probe at slot 5, so the table fills by wrapping around.
    for (std::uint32_t i = 0; i < 64; ++i)
    {
        states.push_back(std::make_unique<RecordingState>(&log, "s"));
        fsm.AddState(5 + 64 * (i + 1), states.back().get());
    }
    EXPECT_EQ(fsm.GetStateCount(), KaFsm::kMaxStates);
    EXPECT_EQ(fsm.GetState(5 + 64 * 63), states[62].get());
    EXPECT_EQ(fsm.GetState(5 + 64 * 64), nullptr);
    EXPECT_EQ(fsm.GetState(5), nullptr); // a search for an absent id still ends
    EXPECT_EQ(states[63]->GetParent(), &fsm);
}

TEST(KaFsm, ChangeStateLeavesThenEnters)
{
    Log log;
    KaFsm fsm;
    RecordingState a(&log, "A"), b(&log, "B");
    fsm.AddState(kA, &a);
    fsm.AddState(kB, &b);

    fsm.ChangeState(kA);
    fsm.ChangeState(kB);
    fsm.ChangeState(kB); // the current state again: left and entered again
    EXPECT_EQ(log, (Log{"A.Init", "A.Deinit", "B.Init", "B.Deinit", "B.Init"}));
    EXPECT_EQ(fsm.GetCurrentState(), &b);
}

TEST(KaFsm, ChangeToAnUnknownIdLeavesNoStateCurrent)
{
    Log log;
    KaFsmState parent;
    RecordingState a(&log, "A");
    parent.GetChildren().AddState(kA, &a);
    parent.GetChildren().ChangeState(kA);

    parent.GetChildren().ChangeState(RyHashString("Nowhere"));
    EXPECT_EQ(parent.GetChildren().GetCurrentState(), nullptr);
    parent.Update(0.016f); // nothing to update
    EXPECT_EQ(log, (Log{"A.Init", "A.Deinit"}));

    parent.GetChildren().ChangeState(kA);
    parent.GetChildren().ChangeState(0);
    EXPECT_EQ(parent.GetChildren().GetCurrentState(), nullptr);
}

TEST(KaFsm, ARequestFromAChildIsAppliedAtTheParentsNextUpdate)
{
    Log log;
    KaFsmState parent;
    RecordingState a(&log, "A"), b(&log, "B");
    parent.GetChildren().AddState(kA, &a);
    parent.GetChildren().AddState(kB, &b);
    parent.GetChildren().ChangeState(kA);
    a.m_OnUpdate = [](RecordingState& self) {
        self.RequestStateChange(RyHashString("Nowhere"));
        self.RequestStateChange(kB); // a later request replaces an earlier one
    };

    EXPECT_EQ(parent.Update(0.016f), 0u);
    EXPECT_EQ(parent.GetChildren().GetCurrentState(), &a);
    EXPECT_EQ(parent.GetChildren().GetPendingId(), kB);

    parent.Update(0.016f);
    EXPECT_EQ(parent.GetChildren().GetCurrentState(), &b);
    EXPECT_EQ(parent.GetChildren().GetPendingId(), 0u);
    // The new state runs its first update within the same parent update.
    EXPECT_EQ(log, (Log{"A.Init", "A.Update", "A.Deinit", "B.Init", "B.Update"}));
}

TEST(KaFsm, ARequestWrittenWhileEnteringIsKept)
{
    Log log;
    KaFsmState parent;
    RecordingState a(&log, "A"), b(&log, "B");
    parent.GetChildren().AddState(kA, &a);
    parent.GetChildren().AddState(kB, &b);
    parent.GetChildren().SetPendingId(kA);
    // A asks for B as soon as it runs; the request survives the change that entered A.
    a.m_OnUpdate = [](RecordingState& self) { self.RequestStateChange(kB); };
    parent.Update(0.016f);
    parent.Update(0.016f);
    EXPECT_EQ(parent.GetChildren().GetCurrentState(), &b);
}

TEST(KaFsm, ChildCodesAreNotPassedUp)
{
    Log log;
    KaFsmState parent;
    RecordingState a(&log, "A");
    a.m_uCode = 0x5A130BF8u;
    parent.GetChildren().AddState(kA, &a);
    parent.GetChildren().ChangeState(kA);
    EXPECT_EQ(parent.Update(0.016f), 0u);
}

namespace
{
// Creates the keyboard device for one test and deletes it afterwards.
class KeyboardFixture : public ::testing::Test
{
protected:
    void SetUp() override { KaInputKeyboard::CreateInstance(); }
    void TearDown() override { KaInputKeyboard::DeleteInstance(); }

    static void Press(OIS::KeyCode key)
    {
        g_pKaInputKeyboard->keyPressed(OIS::KeyEvent(nullptr, key, 0));
        g_pKaInputKeyboard->keyReleased(OIS::KeyEvent(nullptr, key, 0));
    }
};
} // namespace

TEST_F(KeyboardFixture, LeavingAParentLeavesItsChildFirstAndStopsBothListening)
{
    Log log;
    KaFsm root;
    RecordingState parent(&log, "P"), child(&log, "C");
    root.AddState(kA, &parent);
    parent.GetChildren().AddState(kB, &child);
    root.ChangeState(kA);
    parent.GetChildren().ChangeState(kB);

    Press(OIS::KC_SPACE);
    EXPECT_EQ(parent.m_Keys, (std::vector<OIS::KeyCode>{OIS::KC_SPACE}));
    EXPECT_EQ(child.m_Keys, (std::vector<OIS::KeyCode>{OIS::KC_SPACE}));

    root.ChangeState(0);
    EXPECT_EQ(log, (Log{"P.Init", "C.Init", "C.Deinit", "P.Deinit"}));
    Press(OIS::KC_RETURN);
    EXPECT_EQ(parent.m_Keys.size(), 1u);
    EXPECT_EQ(child.m_Keys.size(), 1u);
}
