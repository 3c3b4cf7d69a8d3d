// The GUI message: ints in order, the process-wide show and hide messages.
#include <gtest/gtest.h>

#include "KaGuiMessage.h"

// Checks that a message's ints come back in the order added, also after AddIntsFrom copies them
// into a second message, and that the shared show and hide messages carry fixed kinds.
TEST(KaGuiMessage, IntsReadInOrderAndMissingOnesAreZero) {
    KaGuiMessage m(KaGuiMessage::kEventToListeners, 7);
    m.AddInt(-5);
    m.AddInt(123456789);
    KaGuiMessage copy(KaGuiMessage::kEventToParent, 0);
    copy.AddIntsFrom(m);
    for (const KaGuiMessage* msg : {&m, &copy}) {
        ASSERT_EQ(msg->GetIntCount(), 2);
        EXPECT_EQ(msg->GetInt(0), -5);
        EXPECT_EQ(msg->GetInt(1), 123456789);
        // Index 2 is one past the end and -1 lies before the start; both read 0.
        EXPECT_EQ(msg->GetInt(2), 0);
        EXPECT_EQ(msg->GetInt(-1), 0);
    }
    EXPECT_EQ(m.GetSender(), 7u);
}

TEST(KaGuiMessage, StaticShowAndHideHaveSenderZeroAndNoInts) {
    EXPECT_EQ(KaGuiMessage::Show().GetKind(), 14u);
    EXPECT_EQ(KaGuiMessage::Hide().GetKind(), 15u);
    EXPECT_EQ(KaGuiMessage::Show().GetSender(), 0u);
    EXPECT_EQ(KaGuiMessage::Hide().GetIntCount(), 0);
}
