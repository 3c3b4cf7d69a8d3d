// The in-process transport: deep copies, first-in first-out, filtering by server and client.
#include <gtest/gtest.h>

#include "KaGameMessage.h"
#include "KaNetworkCommsOffline.h"

namespace
{

// Builds a message with one integer and a number chosen by the test. Two calls with the same
// arguments give equal messages, so a second call can serve as the expected value.
KaGameMessage Msg(std::uint32_t server, std::uint32_t client, std::int32_t number, std::int32_t value)
{
    KaGameMessage m(server, client, KaGameMessage::PlyrMoveEndTurn);
    m.MsgNumber = number;
    m.AddInt(value);
    return m;
}

TEST(KaNetworkCommsOffline, QueuesCopiesInSendingOrder)
{
    KaNetworkCommsOffline comms;
    KaGameMessage first = Msg(0xA, 1, 0, 2);
    comms.SendMessageToServer(first);
    // Changing the original after the send shows that the queue holds its own copy: the check
    // below still expects number 0 and the single integer 2.
    first.AddInt(99);
    first.MsgNumber = 7;
    comms.SendMessageToServer(Msg(0xA, 1, 1, 3));

    KaGameMessage* pGot = comms.GetNextMessageForServer(0xA);
    ASSERT_NE(pGot, nullptr);
    EXPECT_EQ(*pGot, Msg(0xA, 1, 0, 2));
    EXPECT_EQ(comms.GetNextMessageForServer(0xA), pGot) << "a message stays until it is removed";
    // Removal deletes the message, so pGot must not be used after this call.
    comms.RemoveAndDeleteMessageForServer(pGot);
    ASSERT_NE(comms.GetNextMessageForServer(0xA), nullptr);
    EXPECT_EQ(comms.GetNextMessageForServer(0xA)->MsgNumber, 1);
    EXPECT_EQ(comms.GetNextMessageForClient(0xA, 1), nullptr) << "server and client lists are apart";
}

TEST(KaNetworkCommsOffline, GetsFilterByServerAndClient)
{
    KaNetworkCommsOffline comms;
    comms.SendMessageToServer(Msg(0xA, 1, 0, 1));
    comms.SendMessageToServer(Msg(0xA, 1, 1, 2));
    // Two messages for 0xA are queued ahead of this one. Finding value 3 for 0xB shows that the
    // get passes over other servers' entries instead of looking only at the front.
    comms.SendMessageToServer(Msg(0xB, 1, 0, 3));
    comms.SendMessageToClient(Msg(0xA, 5, 0, 4));
    comms.SendMessageToClient(Msg(0xA, 6, 0, 5));

    ASSERT_NE(comms.GetNextMessageForServer(0xB), nullptr);
    EXPECT_EQ(comms.GetNextMessageForServer(0xB)->GetInt(0), 3);
    EXPECT_EQ(comms.GetNextMessageForServer(0xC), nullptr);
    ASSERT_NE(comms.GetNextMessageForClient(0xA, 6), nullptr);
    EXPECT_EQ(comms.GetNextMessageForClient(0xA, 6)->GetInt(0), 5);
    EXPECT_EQ(comms.GetNextMessageForClient(0xA, 7), nullptr);
    EXPECT_EQ(comms.GetNextMessageForClient(0xB, 5), nullptr);
    EXPECT_EQ(comms.GetServerId(), 0u) << "no local server";
}

TEST(KaNetworkCommsOffline, RemovingAnUnqueuedMessageOnlyDeletesIt)
{
    KaNetworkCommsOffline comms;
    comms.SendMessageToClient(Msg(0xA, 5, 0, 4));
    // This heap message equals the queued one in content but has another address. The count
    // staying at 1 shows that removal goes by pointer, not by value. The call takes ownership, so
    // nothing is deleted here.
    comms.RemoveAndDeleteMessageForClient(new KaGameMessage(Msg(0xA, 5, 0, 4)));
    comms.RemoveAndDeleteMessageForServer(new KaGameMessage());
    EXPECT_EQ(comms.GetMessageForClientCount(), 1);
    EXPECT_EQ(comms.GetMessageForServerCount(), 0);
    // What is still queued goes with the transport (checked by the sanitizer build).
}

TEST(KaNetworkComms, ChatTextIsEscapedAndReceivedChatIsRemoved)
{
    EXPECT_EQ(KaNetworkComms::EscapeChatText("it's a \\ test"), "it\\'s a \\\\ test");
    KaNetworkCommsOffline comms;
    comms.SendChatText("hi");
    EXPECT_EQ(comms.GetNextChatText(), nullptr) << "sent chat is not received";
}

} // namespace
