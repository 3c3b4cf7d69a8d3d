// The CSV cell rules, the row and column indexes, and the bytes BoCsvOut writes.
#include "BoCsvIn.h"
#include "BoCsvOut.h"

#include "CoreTestFiles.h"
#include "RyString.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Checks the table reader against exact cells and the writer against exact bytes. Reading takes
// two stages: loading splits the text into cells, then IndexColumns and IndexRows build what the
// lookups by name and key go through, while GetCellAt works by position without them. This helper
// does both stages for a text in memory. The writer gathers rows in memory and puts them into a
// file with Write, and the round trip feeds such a file back to the reader.
void Load(BoCsvIn& table, const std::string& text)
{
    table.LoadFromMemory(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    table.IndexColumns();
    table.IndexRows();
}

// Every cell of the table, row by row, "-" for an empty cell.
std::vector<std::vector<std::string>> Cells(const BoCsvIn& table)
{
    std::vector<std::vector<std::string>> out(static_cast<std::size_t>(table.GetRowCount()));
    for (int r = 0; r < table.GetRowCount(); ++r)
        for (int c = 0; c < table.GetColumnCount(); ++c)
        {
            const char* t = table.GetCellAt(r, c);
            // An empty cell comes back as null, which a std::string cannot be made from.
            out[static_cast<std::size_t>(r)].push_back(t ? t : "-");
        }
    return out;
}

using Grid = std::vector<std::vector<std::string>>;
} // namespace

TEST(BoCsvIn, CellRules)
{
    struct Case { std::string text; Grid cells; };
    const std::string c100(100, 'c');
    // Blanks are dropped in front of a cell but kept behind it, so " b " becomes "b ". A line of
    // blanks makes no row. Rows are filled up with empty cells to the width of the widest one,
    // even when that comes later. A cell keeps its first 89 characters, and the byte 0xFF ends the
    // whole reading. A carriage return is dropped before a line feed but kept inside a cell.
    const Case cases[] = {
        {"", {}},
        {"  \n\t\n", {}},
        {"a,,b", {{"a", "-", "b"}}},
        {",b", {{"-", "b"}}},
        {"a, b ,c", {{"a", "b ", "c"}}},
        {"k,1,2,3\nx,y", {{"k", "1", "2", "3"}, {"x", "y", "-", "-"}}},
        {"a,b\n\n   \nc,d\n", {{"a", "b"}, {"c", "d"}}},
        {"k,v\r\nrow,last\r\n\r\n", {{"k", "v"}, {"row", "last"}}},
        {"a,b\xFF" "c,d\nlost", {{"a", "b"}}},
        {"k," + c100 + ",after", {{"k", c100.substr(0, 89), "after"}}},
        {std::string(90, 'n') + ",x\ny", {{std::string(89, 'n'), "x"}, {"y", "-"}}},
        {"a,\nb,", {{"a", "-"}, {"b", "-"}}},
        {"a,b,c,d,e\nf", {{"a", "b", "c", "d", "e"}, {"f", "-", "-", "-", "-"}}},
        {"k,v\nrow,1,2,3", {{"k", "v", "-", "-"}, {"row", "1", "2", "3"}}},
        {"cr\rinside,x", {{"cr\rinside", "x"}}},
    };
    for (const Case& c : cases)
    {
        BoCsvIn table;
        Load(table, c.text);
        EXPECT_EQ(Cells(table), c.cells) << "input: " << c.text;
    }
}

TEST(BoCsvIn, LookupsByNameAndKey)
{
    BoCsvIn table;
    Load(table, "ID,Value,Cost\nalpha,7,3\nbeta,,9\nalpha,8,1\ngamma,x12,2\n");
    EXPECT_EQ(table.GetRowCount(), 5);
    EXPECT_EQ(table.GetColumnCount(), 3);
    EXPECT_EQ(table.FindRow(RyHashString("alpha")), 1); // the first of two equal keys
    EXPECT_EQ(table.FindRow(RyHashString("ALPHA")), 1);
    // A missing key gives 0, which is also the number of the header row, so the result alone does
    // not tell the two apart.
    EXPECT_EQ(table.FindRow(RyHashString("missing")), 0);
    EXPECT_STREQ(table.GetCell(2, RyHashString("cost")), "9"); // names fold case
    EXPECT_STREQ(table.GetCell(1, RyHashString("id")), "alpha"); // column 0 is found too
    EXPECT_EQ(table.GetCell(1, RyHashString("Nope")), nullptr);
    EXPECT_EQ(table.GetCell(99, RyHashString("Cost")), nullptr);
    EXPECT_STREQ(table.GetValueByKey(RyHashString("alpha")), "7");
    EXPECT_EQ(table.GetValueByKey(RyHashString("beta")), nullptr);
    // The cell of beta is empty, so the default applies. The "x12" of gamma is text that fails to
    // read as a number, and that gives 0 and not the default.
    EXPECT_EQ(table.GetIntByKey(RyHashString("beta"), -5), -5);
    EXPECT_EQ(table.GetIntByKey(RyHashString("alpha"), -5), 7);
    EXPECT_EQ(table.GetIntByKey(RyHashString("gamma"), -5), 0); // not a number: 0
    EXPECT_EQ(table.GetIntByKey(RyHashString("missing"), -5), -5);
    table.Reset();
    EXPECT_EQ(table.GetRowCount(), 0);
    // Reset drops the indexes with the cells, so old keys no longer lead to rows that are gone.
    EXPECT_EQ(table.FindRow(RyHashString("beta")), 0);
    EXPECT_EQ(table.GetValueByKey(RyHashString("alpha")), nullptr);
}

TEST(BoCsvIn, ColumnIndexHoldsAtMost127)
{
    std::string header;
    for (int i = 0; i < 130; ++i)
        header += (i ? ",c" : "c") + std::to_string(i);
    BoCsvIn table;
    // The header doubles as the data row, so each cell holds the name of its own column.
    Load(table, header + "\n" + header);
    EXPECT_EQ(table.GetColumnCount(), 130);
    EXPECT_STREQ(table.GetCell(1, RyHashString("c126")), "c126");
    // Columns 0 to 126 fill the 127 places. Later ones are still read as cells but can be reached
    // only by position.
    EXPECT_EQ(table.GetCell(1, RyHashString("c127")), nullptr);
    EXPECT_STREQ(table.GetCellAt(1, 129), "c129");
}

TEST(BoCsvIn, RowIndexHoldsAtMost16383)
{
    std::string text;
    for (int i = 0; i < 16400; ++i)
        text += "r" + std::to_string(i) + "," + std::to_string(i) + "\n";
    BoCsvIn table;
    Load(table, text);
    EXPECT_EQ(table.GetRowCount(), 16400);
    EXPECT_EQ(table.FindRow(RyHashString("r16382")), 16382); // rows 0..16382 fill the index
    // The row is in the table but not in the index, so its key looks like a missing one. GetCellAt
    // still reaches rows past that point.
    EXPECT_EQ(table.FindRow(RyHashString("r16383")), 0);
    EXPECT_STREQ(table.GetCellAt(16399, 1), "16399");
}

TEST(BoCsvIn, LoadFromFiles)
{
    BoCsvIn table;
    EXPECT_FALSE(table.Load("/nonexistent/x.csv"));
    EXPECT_FALSE(table.Load(nullptr));
    EXPECT_EQ(table.GetRowCount(), 0);
    ASSERT_TRUE(table.Load(coretest::Fixture("crlf_table.csv").c_str()));
    // Load only fills the cells; the lookups by name below need both indexes.
    table.IndexColumns();
    table.IndexRows();
    EXPECT_EQ(table.GetRowCount(), 3);
    // If the key were missing, FindRow would give 0 and the cell would be the header's own text,
    // so a failed lookup cannot pass here.
    EXPECT_STREQ(table.GetCell(table.FindRow(RyHashString("Laborer")), RyHashString("Type")), "Worker");
    EXPECT_EQ(table.GetIntByKey(RyHashString("Scientist"), 0), 3);
    // Loading again without Reset starts over rather than leaking the first content.
    ASSERT_TRUE(table.Load(coretest::Fixture("crlf_table.csv").c_str()));
    EXPECT_EQ(table.GetRowCount(), 3);
}

TEST(BoCsvOut, WritesExactBytes)
{
    const std::string dir = coretest::MakeScratchDir();
    const std::string path = dir + "/out.csv";
    BoCsvOut out;
    out.AddNewRow();
    out.AppendIntToLastRow(1);
    out.AppendStringToLastRow("x");
    out.AddNewRow();
    out.AppendIntToLastRow(7);
    ASSERT_TRUE(out.Write(path.c_str()));
    // Commas and line feeds stand only between cells and rows, with none after the last.
    EXPECT_EQ(coretest::ReadBytes(path), "1,x\n7");

    // Write leaves the rows in memory, so these follow the two already written. The first of them
    // gets no cell and becomes a blank line.
    out.AddNewRow();
    out.AddNewRow();
    out.AppendUnsignedIntToLastRow(4000000000u);
    out.AppendIntToLastRow(-3);
    // A null string counts as an empty cell, which is why the last line ends in a comma.
    out.AppendStringToLastRow(nullptr);
    ASSERT_TRUE(out.Write(path.c_str()));
    EXPECT_EQ(coretest::ReadBytes(path), "1,x\n7\n\n4000000000,-3,");
    EXPECT_FALSE(coretest::Exists(path + ".tmp"));

    out.Clear();
    EXPECT_EQ(out.GetRowCount(), 0);
    ASSERT_TRUE(out.Write(path.c_str()));
    // An empty table still replaces the earlier file, with one of no bytes.
    EXPECT_EQ(coretest::ReadBytes(path), "");
}

TEST(BoCsvOut, MissingFolderWritesNothing)
{
    BoCsvOut out;
    out.AppendIntToLastRow(5); // starts the first row itself
    EXPECT_EQ(out.GetRowCount(), 1);
    EXPECT_FALSE(out.Write("/nonexistent-folder/SavedData.csv"));
    EXPECT_FALSE(coretest::Exists("/nonexistent-folder"));
}

TEST(BoCsvRoundTrip, WrittenTableReadsBack)
{
    const std::string dir = coretest::MakeScratchDir();
    const std::string path = dir + "/rt.csv";
    BoCsvOut out;
    out.AddNewRow();
    out.AppendStringToLastRow("Key");
    out.AppendStringToLastRow("Value");
    out.AddNewRow();
    out.AppendStringToLastRow("seed");
    // The value is too large for a signed 32-bit int. It is written as 3735928559 and comes back
    // through GetIntByKey as -559038737, and the cast in the check restores the same bits.
    out.AppendUnsignedIntToLastRow(0xDEADBEEFu);
    ASSERT_TRUE(out.Write(path.c_str()));
    BoCsvIn in;
    ASSERT_TRUE(in.Load(path.c_str()));
    // The row index is enough here: the value lookup by key takes the second column without the
    // column index.
    in.IndexRows();
    EXPECT_EQ(static_cast<std::uint32_t>(in.GetIntByKey(RyHashString("seed"), 0)), 0xDEADBEEFu);
}

TEST(BoCsvInBudget, ALongLineInAManyRowedTableIsRefusedBeforeItIsAllocated)
{
    // A saved-messages file of a few hundred rows with one line of 500,000 commas.
    std::string text = "ServerId,ClientId,MsgType,MsgNumber,MsgLength\n";
    for (int i = 0; i < 300; ++i)
        text += "1,2,16,3,4,5,6,7,8\n";
    // Three commas and 500000 more make 500004 cells in this row. The header, the 300 rows and
    // this one are 302 rows, and at that width they would need 151001208 cells, far past the limit
    // of 4194304.
    text += "1,2,16,3" + std::string(500000, ',') + "\n";
    BoCsvIn table;
    testing::internal::CaptureStderr();
    const bool read = table.LoadFromMemory(reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                                           "SavedData_Messages.csv");
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(read);
    // The refusal covers the whole table, so even the header row, which was fine by itself, is not
    // kept.
    EXPECT_EQ(table.GetRowCount(), 0);
    EXPECT_EQ(table.GetCellAt(0, 0), nullptr);
    EXPECT_NE(err.find("SavedData_Messages.csv: 302 rows of up to 500004 cells pass the limit of 4194304 cells; the "
                       "table is not read."),
              std::string::npos)
        << err;
}

TEST(BoCsvInBudget, TablesWithinTheBudgetAreRead)
{
    // As wide as a saved game's widest message and far longer than any game.
    std::string row = "1";
    for (int c = 1; c < 40; ++c)
        row += ",7";
    std::string text;
    // 100000 rows of 40 cells are 4000000 cells, just under the limit of 4194304.
    for (int i = 0; i < 100000; ++i)
        text += row + "\n";
    BoCsvIn table;
    EXPECT_TRUE(table.LoadFromMemory(reinterpret_cast<const unsigned char*>(text.data()), text.size()));
    EXPECT_EQ(table.GetRowCount(), 100000);
    EXPECT_STREQ(table.GetCellAt(99999, 39), "7");
}
