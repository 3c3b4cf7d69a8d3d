// The codecs: field order, ids per group, and decoding of short messages.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "KaCodec.h"

namespace
{
using Msg = KaGameMessage;

// Copies the ints out by index instead of through the read cursor, so the result is the same
// whether or not the message has been read before. The ids, type and number are not part of the
// list.
std::vector<int> Ints(const Msg& msg)
{
    std::vector<int> out;
    for (int i = 0; i < msg.GetMsgLength(); ++i)
        out.push_back(msg.GetInt(i));
    return out;
}

// Encodes a filled codec, checks the ints, decodes into a fresh codec and encodes that again.
template <typename Codec> void RoundTrip(const Codec& filled, int kind, const std::vector<int>& expected)
{
    Msg first;
    // Set before Encode to show that encoding leaves the number alone; the check below expects 77
    // to survive.
    first.MsgNumber = 77;
    filled.Encode(first, 0x1111u, 0x2222u);
    EXPECT_EQ(first.MsgType, kind);
    EXPECT_EQ(first.MsgNumber, 77) << "kind " << kind;
    EXPECT_EQ(Ints(first), expected) << "kind " << kind;
    // A fresh codec, so a field that Decode skipped would still hold its default and turn up as a
    // different int in the second encoding. That works when the filled value differs from the
    // default, which is why the blocks below pick unusual values.
    Codec decoded;
    decoded.Decode(first);
    Msg second;
    decoded.Encode(second, 0x1111u, 0x2222u);
    // The second message never gets a number, so it has 0 against 77 here. HasSameContent leaves
    // the number out of the comparison; operator== would fail.
    EXPECT_TRUE(second.HasSameContent(first)) << "kind " << kind;
}

// kW1 and kW3 have the top bit set, so as ints they are negative: kW3 becomes -2147483647. They
// show that a 32-bit handle passes through the signed int list without losing bits.
const std::uint32_t kW1 = 0xDEADBEEFu, kW2 = 0x12345678u, kW3 = 0x80000001u;
} // namespace

// The expected lists spell out the wire order by hand. Encoding and decoding could agree on a
// wrong order and still round-trip, so the literal list is what pins the order down.
TEST(KaCodec, EveryKindKeepsItsFieldsInOrder)
{
    {
        KaCodecSvrCommandAddCli c;
        // Above the signed range: as an int it is -889262067, and decoding must bring back the
        // same 32 bits.
        c.uMasterSeed = 0xCAFEF00Du;
        RoundTrip(c, Msg::SvrCommandAddCli, {static_cast<int>(0xCAFEF00Du)});
    }
    {
        KaCodecCliRequestsSeat c;
        c.iPlayerKind = 7;
        c.iParam = 1;
        RoundTrip(c, Msg::CliRequestsSeat, {7, 1});
    }
    {
        KaCodecSvrCommandSeatAssignment c;
        // This client id travels as an int of the message, apart from the ClientId that Encode
        // takes as an argument. 0xFFFFFFFE reads as -2 in the list.
        c.uClientId = 0xFFFFFFFEu;
        c.iPlayerKind = 9;
        c.iSeat = 3;
        c.iParam = 2;
        RoundTrip(c, Msg::SvrCommandSeatAssignment, {-2, 9, 3, 2});
    }
    {
        KaCodecSvrCommandGiveMoneyBonus c;
        c.iSeat = 2;
        c.iAmount = 4;
        RoundTrip(c, Msg::SvrCommandGiveMoneyBonus, {2, 4});
    }
    // A command without fields must encode to an empty list, not to a placeholder int.
    RoundTrip(KaCodecSvrCommandDealBombCards(), Msg::SvrCommandDealBombCards, {});
    {
        KaCodecSvrCommandGameOver c;
        c.iWinnerSeat = 5;
        RoundTrip(c, Msg::SvrCommandGameOver, {5});
    }
    // Serves the codecs whose single int is iSeat. The codec is taken by value so that the lambda
    // can set the seat on the temporaries passed in, and auto makes a separate instance for each
    // codec type.
    auto seat = [](auto c, int kind) {
        c.iSeat = 4;
        RoundTrip(c, kind, {4});
    };
    seat(KaCodecSvrCommandPlyrTakeTurn(), Msg::SvrCommandPlyrTakeTurn);
    seat(KaCodecSvrCommandPlyrPickNextAirstrike(), Msg::SvrCommandPlyrPickNextAirstrike);
    seat(KaCodecSvrCommandPlyrPickRepairs(), Msg::SvrCommandPlyrPickRepairs);
    seat(KaCodecSvrCommandPlyrPickNextRepair(), Msg::SvrCommandPlyrPickNextRepair);
    seat(KaCodecSvrCommandPlyrPickBonusWorker(), Msg::SvrCommandPlyrPickBonusWorker);
    seat(KaCodecSvrCommandPlyrPickBombDesign(), Msg::SvrCommandPlyrPickBombDesign);
    seat(KaCodecPlyrMoveRetrieveWorkers(), Msg::PlyrMoveRetrieveWorkers);
    seat(KaCodecPlyrMoveUndo(), Msg::PlyrMoveUndo);
    seat(KaCodecPlyrMoveRestartTurn(), Msg::PlyrMoveRestartTurn);
    seat(KaCodecPlyrMoveEndTurn(), Msg::PlyrMoveEndTurn);
    {
        KaCodecPlyrMoveBonusWorkerPick c;
        c.iSeat = 4;
        // Encoded as 2. The default kind is 3, so a kind lost in decoding would show.
        c.iWorkerKind = KaCodecPlyrMoveBonusWorkerPick::KindScientist;
        RoundTrip(c, Msg::PlyrMoveBonusWorkerPick, {4, 2});
    }
    {
        KaCodecPlyrMovePlaceOnMainBoard c;
        c.iSeat = 1;
        c.iLocationType = 16;
        c.hWorker1 = kW1;
        c.hWorker2 = kW2;
        c.hHiredWorker = kW3;
        c.iChoice = 12;
        RoundTrip(c, Msg::PlyrMovePlaceOnMainBoard,
                  {1, 16, static_cast<int>(kW1), static_cast<int>(kW2), static_cast<int>(kW3), 12});
    }
    {
        // Ten ints: seat, building, three workers, three hires, then the two options. The array
        // slots left unset still take their places as 0, so a later field never moves forward when
        // a worker is missing.
        KaCodecPlyrMovePlaceOnBuilding c;
        c.iSeat = 2;
        c.iBuildingId = 33;
        c.hWorkers[0] = kW1;
        c.hWorkers[2] = kW2;
        c.hHires[1] = kW3;
        // The output option goes before the input option; 11 and 12 differ so that a swap would
        // show.
        c.hOutputOption = 11;
        c.hInputOption = 12;
        RoundTrip(c, Msg::PlyrMovePlaceOnBuilding,
                  {2, 33, static_cast<int>(kW1), 0, static_cast<int>(kW2), 0, static_cast<int>(kW3), 0, 11, 12});
    }
    {
        KaCodecPlyrMovePlaceOnBomb c;
        c.iSeat = 3;
        c.iBombId = 29;
        // Filling just the first and last of the six worker slots shows that the array is written
        // at full length: two leading ints plus six slots make eight.
        c.hWorkers[0] = 1;
        c.hWorkers[5] = 6;
        RoundTrip(c, Msg::PlyrMovePlaceOnBomb, {3, 29, 1, 0, 0, 0, 0, 6});
    }
    {
        KaCodecPlyrMoveAirstrike c;
        c.iAttackerSeat = 1;
        c.iTargetSeat = 2;
        // A negative id keeps its sign, and the flags after it travel as 1 or 0.
        c.iBuildingId = -1;
        c.bStrikeFighters = true;
        c.bStrikeBombers = false;
        c.bDone = true;
        RoundTrip(c, Msg::PlyrMoveAirstrike, {1, 2, -1, 1, 0, 1});
    }
    {
        KaCodecPlyrMoveRepairPick c;
        c.iSeat = 5;
        c.iBuildingId = 50;
        c.bDone = true;
        RoundTrip(c, Msg::PlyrMoveRepairPick, {5, 50, 1});
    }
    {
        KaCodecPlyrMoveBombDesignPick c;
        c.iSeat = 2;
        // 0 is a real bomb id, as the bomb deck accepts 0..29, so it must not be treated as an
        // unset field.
        c.iBombId = 0;
        c.bIsLast = true;
        RoundTrip(c, Msg::PlyrMoveBombDesignPick, {2, 0, 1});
    }
    {
        KaCodecPlyrMoveBombTestPick c;
        c.iSeat = 2;
        c.iBombId = 20;
        RoundTrip(c, Msg::PlyrMoveBombTestPick, {2, 20});
    }
    {
        KaCodecPlyrMoveBombLoadPick c;
        c.iSeat = 2;
        c.iBombId = 21;
        RoundTrip(c, Msg::PlyrMoveBombLoadPick, {2, 21});
    }
    {
        KaCodecDebugCommand c;
        // Here the command comes first and the seat second, the reverse of the seat-first moves
        // above.
        c.iCommand = 13;
        c.iSeat = 4;
        RoundTrip(c, Msg::DebugCommand, {13, 4});
    }
}

TEST(KaCodec, IdsFollowTheGroup)
{
    // One message is reused for the four encodings, so an Encode that failed to set an id would
    // leave the previous one behind.
    Msg msg;
    KaCodecPlyrMoveEndTurn move;
    move.iSeat = 2;
    // This move ignores both ids it is given and writes 0 for them.
    move.Encode(msg, 0xAAAAu, 0xBBBBu);
    EXPECT_EQ(msg.ServerId, 0u);
    EXPECT_EQ(msg.ClientId, 0u);

    KaCodecSvrCommandPlyrTakeTurn command;
    command.iSeat = 2;
    // A command to the whole table keeps the server id but replaces the client passed in with
    // kAllClients.
    command.Encode(msg, 0xAAAAu, 0xBBBBu);
    EXPECT_EQ(msg.ServerId, 0xAAAAu);
    EXPECT_EQ(msg.ClientId, KaGameMessage::kAllClients);

    // Also a player move by name, yet it carries the server id it is given, unlike the end-turn
    // move above.
    KaCodecPlyrMoveBombDesignPick last;
    last.Encode(msg, 0xAAAAu, KaGameMessage::kAllClients);
    EXPECT_EQ(msg.ServerId, 0xAAAAu);
    EXPECT_EQ(msg.ClientId, KaGameMessage::kAllClients);

    KaCodecSvrCommandSeatAssignment seat;
    // A seat assignment is addressed to one client, so the client id passed in is kept.
    seat.Encode(msg, 0xAAAAu, 0xBBBBu);
    EXPECT_EQ(msg.ServerId, 0xAAAAu);
    EXPECT_EQ(msg.ClientId, 0xBBBBu);
}

TEST(KaCodec, EncodingReplacesEarlierIntsAndKeepsTheNumber)
{
    Msg msg;
    msg.MsgNumber = 5;
    // Nine old ints against the three the codec writes: appending would give twelve, and
    // overwriting in place would leave six behind.
    for (int i = 0; i < 9; ++i)
        msg.AddInt(100 + i);
    KaCodecPlyrMoveRepairPick c;
    c.iSeat = 1;
    c.iBuildingId = 4;
    // The ids may be left out. bDone was not set, hence the final 0 in the list.
    c.Encode(msg);
    EXPECT_EQ(Ints(msg), (std::vector<int>{1, 4, 0}));
    EXPECT_EQ(msg.MsgNumber, 5);
}

TEST(KaCodec, ShortMessagesDecodeMissingFieldsAsZero)
{
    Msg msg(0, 0, Msg::PlyrMoveAirstrike);
    msg.AddInt(3);
    KaCodecPlyrMoveAirstrike strike;
    // One int for six fields. The missing ones are overwritten with 0 and do not keep the codec's
    // own defaults: iTargetSeat starts at -1 but must read 0 here.
    strike.Decode(msg);
    EXPECT_EQ(strike.iAttackerSeat, 3);
    EXPECT_EQ(strike.iTargetSeat, 0);
    EXPECT_EQ(strike.iBuildingId, 0);
    EXPECT_FALSE(strike.bStrikeFighters);
    EXPECT_FALSE(strike.bDone);

    // Two places past the end still reads 0, never an earlier int.
    Msg one(0, 0, Msg::PlyrMovePlaceOnBuilding);
    one.AddInt(4);
    KaCodecPlyrMovePlaceOnBuilding building;
    building.Decode(one);
    EXPECT_EQ(building.iSeat, 4);
    EXPECT_EQ(building.iBuildingId, 0);
    for (std::uint32_t h : building.hWorkers)
        EXPECT_EQ(h, 0u);
    EXPECT_EQ(building.hInputOption, 0u);

    KaCodecSvrCommandGameOver over;
    over.Decode(Msg(0, 0, Msg::SvrCommandGameOver));
    EXPECT_EQ(over.iWinnerSeat, 0);
}

TEST(KaCodec, ResetRestoresDefaultsButKeepsTheLocationType)
{
    KaCodecPlyrMovePlaceOnMainBoard c;
    c.iSeat = 2;
    c.iLocationType = 13;
    c.hWorker1 = 9;
    c.iChoice = 4;
    // The location type is the exception to Reset: 13 stays while the seat and choice go back to
    // -1 and the worker to 0. Code that reuses this codec must set the type itself.
    c.Reset();
    EXPECT_EQ(c.iSeat, -1);
    EXPECT_EQ(c.iLocationType, 13);
    EXPECT_EQ(c.hWorker1, 0u);
    EXPECT_EQ(c.iChoice, -1);

    KaCodecPlyrMoveAirstrike a;
    a.bDone = true;
    a.iTargetSeat = 2;
    a.Reset();
    EXPECT_FALSE(a.bDone);
    EXPECT_EQ(a.iTargetSeat, -1);

    // No Reset here: these are the values a newly made codec starts with.
    KaCodecSvrCommandSeatAssignment s;
    EXPECT_EQ(s.iPlayerKind, 14);
    EXPECT_EQ(s.iSeat, -1);
    EXPECT_EQ(s.iParam, 2);
    KaCodecPlyrMoveBonusWorkerPick b;
    EXPECT_EQ(b.iWorkerKind, 3);
}
