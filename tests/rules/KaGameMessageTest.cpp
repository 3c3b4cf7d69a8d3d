// The game message: int list, read cursor and its saved-game CSV row.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "BoCsvIn.h"
#include "BoCsvOut.h"
#include "KaGameMessage.h"

namespace
{
// Takes the size from the string, so the text needs no terminating zero. The message tests make no
// IndexColumns call before ReadCsv.
void LoadText(BoCsvIn& table, const std::string& text)
{
    table.LoadFromMemory(reinterpret_cast<const unsigned char*>(text.data()), text.size());
}

// The text BoCsvOut would write, built from its rows (the writer only writes to files).
std::string RowsAsText(const BoCsvOut& out)
{
    std::string text;
    const RyList& rows = out.GetRows();
    for (RyList::Node* r = rows.First(); r != rows.End(); r = r->pNext)
    {
        // Newlines go between rows and not after the last, so a search for a row with a newline on
        // both sides works just for rows that have another one after them.
        if (r != rows.First())
            text += '\n';
        // The rows are a list of lists, and both levels hold untyped items, hence the casts.
        const RyList* cells = static_cast<const RyList*>(r->pItem);
        for (RyList::Node* c = cells->First(); c != cells->End(); c = c->pNext)
        {
            if (c != cells->First())
                text += ',';
            const BoCsvOut::Cell* cell = static_cast<const BoCsvOut::Cell*>(c->pItem);
            // Cells are joined without quoting, so this suits text that has no commas or newlines.
            // A null string counts as an empty cell.
            if (cell->iType == BoCsvOut::kCellString)
                text += cell->pText ? cell->pText : "";
            else if (cell->iType == BoCsvOut::kCellUnsigned)
                text += std::to_string(cell->uValue);
            else
                text += std::to_string(cell->iValue);
        }
    }
    return text;
}

KaGameMessage MakeMessage(std::uint32_t server, std::uint32_t client, int type, int number, std::initializer_list<int> ints)
{
    KaGameMessage msg(server, client, type);
    msg.MsgNumber = number;
    for (int v : ints)
        msg.AddInt(v);
    return msg;
}
} // namespace

TEST(KaGameMessage, DefaultsAndReset)
{
    KaGameMessage msg;
    EXPECT_EQ(msg.MsgType, KaGameMessage::MsgTypeNone);
    EXPECT_EQ(msg.MsgNumber, 0);
    EXPECT_EQ(msg.GetMsgLength(), 0);

    KaGameMessage numbered = MakeMessage(7, 9, KaGameMessage::PlyrMoveEndTurn, 42, {3, 4});
    // Reset clears type, ids and ints but keeps the number 42, just as encoding into a used
    // message keeps its number.
    numbered.Reset();
    EXPECT_EQ(numbered.MsgNumber, 42);
    EXPECT_EQ(numbered.MsgType, KaGameMessage::MsgTypeNone);
    EXPECT_EQ(numbered.ServerId, 0u);
    EXPECT_EQ(numbered.ClientId, 0u);
    EXPECT_EQ(numbered.GetMsgLength(), 0);
}

TEST(KaGameMessage, ReadPastTheEndGivesZeroAndNeverWraps)
{
    KaGameMessage msg = MakeMessage(0, 0, KaGameMessage::PlyrMoveRepairPick, 0, {5, 6});
    msg.StartRead();
    EXPECT_EQ(msg.ReadInt(), 5);
    EXPECT_EQ(msg.ReadInt(), 6);
    // The cursor stops at the end: further reads keep giving 0 until StartRead puts it back on the
    // first int. A reader therefore cannot tell a stored 0 from a missing one.
    EXPECT_EQ(msg.ReadInt(), 0);
    EXPECT_EQ(msg.ReadInt(), 0); // a circular list would give 5 here
    EXPECT_EQ(msg.ReadInt(), 0);
    msg.StartRead();
    EXPECT_EQ(msg.ReadInt(), 5);

    KaGameMessage empty;
    empty.StartRead();
    EXPECT_EQ(empty.ReadInt(), 0);
    EXPECT_EQ(empty.ReadInt(), 0);
}

TEST(KaGameMessage, CopiesAreDeepAndCompareEqual)
{
    KaGameMessage a = MakeMessage(1, 2, KaGameMessage::PlyrMoveBombTestPick, 3, {4, 5});
    KaGameMessage b(a);
    EXPECT_EQ(a, b);
    // Emptying the copy must not touch the original, which still has its two ints below.
    b.ClearDataList();
    b.AddInt(4);
    EXPECT_NE(a, b);
    EXPECT_EQ(a.GetMsgLength(), 2);
    KaGameMessage c;
    c = a;
    EXPECT_EQ(c, a);
    // Moves compare by content whatever their sender.
    c.ClientId = 99;
    c.MsgNumber = 17;
    // HasSameContent ignores the client id and the number, while operator== does not; the two are
    // not interchangeable.
    EXPECT_TRUE(c.HasSameContent(a));
    EXPECT_NE(c, a);
}

TEST(KaGameMessage, LongMessagesCopyReadAndShrinkBack)
{
    // Longer than any move, as a saved row may be: every int kept, copied and read in order.
    KaGameMessage longOne(1, 2, KaGameMessage::DebugCommand);
    for (int i = 0; i < 100; ++i)
        longOne.AddInt(i * 7 - 3);
    KaGameMessage shortOne = MakeMessage(1, 2, KaGameMessage::DebugCommand, 0, {1});
    KaGameMessage copy(longOne);
    // Assigning over a message that already holds an int must replace it and take on the full 100.
    shortOne = longOne;
    for (const KaGameMessage* m : {&longOne, &copy, &shortOne})
    {
        ASSERT_EQ(m->GetMsgLength(), 100);
        // StartRead and ReadInt work through a pointer to const, so the read position changes even
        // on a const message. Two readers of the same message object would share it.
        m->StartRead();
        for (int i = 0; i < 100; ++i)
            ASSERT_EQ(m->ReadInt(), i * 7 - 3) << i;
        EXPECT_EQ(m->ReadInt(), 0);
        EXPECT_EQ(m->GetInt(99), 690);
        EXPECT_EQ(m->GetInt(100), 0);
    }
    EXPECT_EQ(copy, longOne);
    copy.AddInt(5);
    EXPECT_NE(copy, longOne);
    // A long message assigned a short one holds only the short one's ints.
    copy = MakeMessage(1, 2, KaGameMessage::PlyrMoveEndTurn, 0, {8, 9});
    EXPECT_EQ(copy.GetMsgLength(), 2);
    EXPECT_EQ(copy.GetInt(1), 9);
    EXPECT_EQ(copy.GetInt(2), 0);
    // Ints added after a read continue the read; after reading past the end they do not.
    copy.StartRead();
    EXPECT_EQ(copy.ReadInt(), 8);
    copy.AddInt(10);
    EXPECT_EQ(copy.ReadInt(), 9);
    EXPECT_EQ(copy.ReadInt(), 10);
    // This read runs past the end, so the 11 added next is not picked up; a new StartRead would be
    // needed to reach it.
    EXPECT_EQ(copy.ReadInt(), 0);
    copy.AddInt(11);
    EXPECT_EQ(copy.ReadInt(), 0);
}

TEST(KaGameMessage, CsvRowRoundTripsIncludingAllClientsId)
{
    BoCsvOut out;
    // The first server id is above the signed range, the second message has a negative int and
    // gaps of 0, and the third has no ints.
    const KaGameMessage messages[] = {
        MakeMessage(0x8000ABCDu, KaGameMessage::kAllClients, KaGameMessage::SvrCommandPlyrTakeTurn, 12, {3}),
        MakeMessage(0x1234u, 0x55u, KaGameMessage::PlyrMovePlaceOnBuilding, 0,
                    {2, 17, -559038737, 0, 0, 0, 0, 0, 123, -1}),
        MakeMessage(0x1234u, 0x55u, KaGameMessage::SvrCommandNewGame, 1, {}),
    };
    for (const KaGameMessage& m : messages)
        m.WriteCsv(out);

    const std::string text = RowsAsText(out);
    EXPECT_EQ(text.substr(0, text.find('\n')), "ServerId,ClientId,MsgType,MsgNumber,MsgLength");
    // Ids are written as signed ints: 0x8000ABCD becomes -2147439667 and kAllClients becomes -1.
    // Then come type 9, number 12, length 1 and the single int 3.
    EXPECT_NE(text.find("\n-2147439667,-1,9,12,1,3\n"), std::string::npos) << text;
    EXPECT_EQ(out.GetRowCount(), 4); // one header only

    BoCsvIn in;
    LoadText(in, text);
    ASSERT_EQ(in.GetRowCount(), 4);
    for (int i = 0; i < 3; ++i)
    {
        KaGameMessage back;
        // Row 0 is the header, so message i is on row i + 1.
        EXPECT_TRUE(back.ReadCsv(in, i + 1));
        EXPECT_EQ(back, messages[i]) << "row " << i + 1;
    }
}

TEST(KaGameMessage, CsvRowEdgeCases)
{
    BoCsvIn in;
    LoadText(in, "ServerId,ClientId,MsgType,MsgNumber,MsgLength\n"
                 "5,6,27,,1,2\n"        // empty number reads -1
                 "5,6,27,3,0,8,9,10\n"  // length 0: no ints, whatever follows
                 "5,6,16,4,1000000,1,2\n" // damaged length: only the row's own cells
                 "5,6,16,4,3,1,,7\n");    // an empty cell inside the ints reads 0
    // Reused for the rows below, so ReadCsv must replace the ints of the row before.
    KaGameMessage msg;
    EXPECT_TRUE(msg.ReadCsv(in, 1));
    // An empty number gives -1, whereas an empty cell among the ints gives 0.
    EXPECT_EQ(msg.MsgNumber, -1);
    EXPECT_EQ(msg.GetMsgLength(), 1);

    EXPECT_TRUE(msg.ReadCsv(in, 2));
    EXPECT_EQ(msg.MsgNumber, 3);
    EXPECT_EQ(msg.GetMsgLength(), 0);

    // The row claims 1000000 ints but has two. The false result reports the mismatch, yet the two
    // ints present are kept, so a caller that wants whole messages must look at the result.
    EXPECT_FALSE(msg.ReadCsv(in, 3));
    EXPECT_EQ(msg.GetMsgLength(), 2);
    EXPECT_EQ(msg.GetInt(1), 2);

    EXPECT_TRUE(msg.ReadCsv(in, 4));
    ASSERT_EQ(msg.GetMsgLength(), 3);
    EXPECT_EQ(msg.GetInt(1), 0);
    EXPECT_EQ(msg.GetInt(2), 7);

    // Rows past the end or below 0 give false.
    EXPECT_FALSE(msg.ReadCsv(in, 99));
    EXPECT_FALSE(msg.ReadCsv(in, -1));
}
