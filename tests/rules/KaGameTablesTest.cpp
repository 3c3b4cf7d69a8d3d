// The check of the game's tables: the shipped ones pass, and each kind of damage is refused
// with a reason naming file, row and column.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "KaGameTables.h"
#include "KaUtils.h"

namespace
{
// Runs the table check against a throwaway copy of the game's Csv folder, so files can be damaged
// and deleted freely. The fixture makes the copy, points the data root at it and undoes both after
// each test. A test then rewrites, edits or removes one file and asks KaGameTables::Check for its
// verdict and its reason. Each Damage row describes one such change and the words the refusal must
// contain. The data root has to be set before the first Check of a test, or the check would not
// read the copy.
struct Damage
{
    // Shown when a case fails, and also read by the test body: the name "missing" makes it delete
    // the file.
    const char* name;
    const char* file;
    // Replaces the whole file when set; otherwise the text `from` in it becomes `to`.
    const char* whole;
    // Must occur in the file, or the case stops at an assertion. Only the first occurrence is
    // replaced. May be null only when `whole` is set.
    const char* from;
    const char* to;
    const char* reason; // a part of the reason
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name on failure;
// without it the struct would be dumped as raw bytes.
void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

// Serves both the plain tests and the parameterized one. A TEST_F on this fixture has no
// parameter, so it must not call GetParam.
class DamagedTables : public ::testing::TestWithParam<Damage>
{
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the X's in place, so this has to be a writable array, not a pointer
        // to a literal.
        char dir[] = "/tmp/vorstal-tables-XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        root = dir;
        // The folder itself is copied, not just its contents, so the files land in root/Csv, where
        // Path looks for them.
        ASSERT_EQ(std::system(("cp -r " VORSTAL_SOURCE_DIR "/Resources/Csv " + root + "/").c_str()), 0);
        KaUtils::SetDataRoot(root.c_str());
    }
    void TearDown() override
    {
        // The root outlives the fixture object, so it is reset before the directory goes; later
        // tests in this process would otherwise be pointed at a deleted folder.
        KaUtils::SetDataRoot("");
        std::system(("rm -rf " + root).c_str());
    }

    std::string Path(const char* file) const { return root + "/Csv/" + file; }
    // Binary mode keeps the bytes exactly as they are, so text written back unedited restores the
    // file. A file that cannot be opened reads as empty.
    std::string Read(const char* file) const
    {
        std::ifstream in(Path(file), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The temporary stream is flushed and closed at the end of the statement, so a Check on the
    // next line sees the new bytes.
    void Write(const char* file, const std::string& text) const { std::ofstream(Path(file), std::ios::binary) << text; }

    std::string root;
};
} // namespace

TEST_F(DamagedTables, TheShippedTablesMakeAGame)
{
    // A filled-in reason shows that a passing check leaves the caller's string alone.
    std::string reason = "unchanged";
    EXPECT_TRUE(KaGameTables::Check(&reason));
    EXPECT_EQ(reason, "unchanged");
}

TEST_F(DamagedTables, AFileChangedBetweenTwoChecksIsCheckedAgain)
{
    const std::string shipped = Read("BombCards.csv");
    ASSERT_TRUE(KaGameTables::Check(nullptr));
    // The same length and a moment later, so neither the size nor the time tells the change.
    std::string damaged = shipped;
    // Both the old and the new text are 28 characters long; only the InUranium value changes, from
    // 2 to x. Were the row not found, replace would throw on the npos position.
    damaged.replace(damaged.find("0,Uranium,Quiet Comet,1,1,2,"), 28, "0,Uranium,Quiet Comet,1,1,x,");
    Write("BombCards.csv", damaged);
    std::string reason;
    EXPECT_FALSE(KaGameTables::Check(&reason));
    EXPECT_NE(reason.find("BombCards.csv, row 1, column InUranium: \"x\" is not a whole number"), std::string::npos)
        << reason;
    // Emptied so that the text looked for below can only come from the second call. A remembered
    // verdict must still refuse and still explain itself.
    reason.clear();
    EXPECT_FALSE(KaGameTables::Check(&reason)) << "the same damaged bytes again";
    EXPECT_NE(reason.find("InUranium"), std::string::npos) << reason;

    // Going back to the first bytes must pass again, so a refusal may not stick to the file's
    // name.
    Write("BombCards.csv", shipped);
    EXPECT_TRUE(KaGameTables::Check(nullptr));
    std::remove(Path("BombCards.csv").c_str());
    EXPECT_FALSE(KaGameTables::Check(&reason));
    EXPECT_NE(reason.find("the file cannot be read"), std::string::npos) << reason;
}

TEST_P(DamagedTables, AreRefusedWithFileRowAndColumn)
{
    const Damage& d = GetParam();
    if (d.whole)
        Write(d.file, d.whole);
    else
    {
        std::string text = Read(d.file);
        // The pattern is not tied to the start of a line, so it must be specific enough for its
        // first match to be the intended row.
        const std::size_t at = text.find(d.from);
        ASSERT_NE(at, std::string::npos) << d.from;
        text.replace(at, std::strlen(d.from), d.to);
        Write(d.file, text);
    }
    // This case has a non-null `whole`, which steers it past the edit branch and its null `from`;
    // the file just written is then deleted.
    if (std::string(d.name) == "missing")
        std::remove(Path(d.file).c_str());
    std::string reason;
    EXPECT_FALSE(KaGameTables::Check(&reason));
    EXPECT_NE(reason.find(d.reason), std::string::npos) << reason;
}

// Row 0 stands for the file or its header, and data rows count from 1. IDs need not match rows: ID
// 3 of BoardLocations is row 4, while ID 8 of BuildingCards is row 8. The value 4000000000 exceeds
// a signed 32-bit int, so its reason also proves that it was not wrapped before the range test.
// For the endless run of nines the reason quotes only the beginning.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedTables,
    ::testing::Values(
        Damage{"missing", "BombCards.csv", "", nullptr, nullptr, "BombCards.csv, row 0, column -: the file cannot be read"},
        Damage{"headerOnly", "BuildingCards.csv",
               "ID,Type,IsStartCard,InMoney,InCake,InAnyWorker,InEngineer,InScientist,InUranium,InOptionCake,"
               "InOptionUranium,OutPlutonium,OutUranium,OutLaborer,OutEngineer,OutScientist,OutOptionScientist,"
               "OutOptionEngineer,OutMoney,OutCake,OutFighter,OutBomber,OutOptionMoney,OutOptionFighters,"
               "OutOptionBombers\n",
               nullptr, nullptr, "BuildingCards.csv, row 0, column -: 0 rows below the column names"},
        Damage{"garbage", "BoardLocations.csv", "\x01\x02\xfe garbage\n\x7f,,,\n", nullptr, nullptr,
               "BoardLocations.csv, row 0, column ID: the column is missing"},
        Damage{"unknownBombType", "BombCards.csv", nullptr, "0,Uranium,", "0,Uranium235,",
               "BombCards.csv, row 1, column Type: \"Uranium235\" is not a known Type word"},
        Damage{"unknownBoardType", "BoardLocations.csv", nullptr, "3,RepairSeNaSiBiZaFu", "3,RepairYard",
               "BoardLocations.csv, row 4, column Type"},
        Damage{"negativeCount", "BombCards.csv", nullptr, "0,Uranium,Quiet Comet,1,1,2,", "0,Uranium,Quiet Comet,1,1,-2,",
               "BombCards.csv, row 1, column InUranium: -2 is outside 0..99"},
        Damage{"hugeCount", "BuildingCards.csv", nullptr, "1,Factory,true,0,0,1,", "1,Factory,true,0,0,4000000000,",
               "BuildingCards.csv, row 1, column InAnyWorker: 4000000000 is outside 0..3"},
        Damage{"digitsPastAnyNumber", "BombCards.csv", nullptr, "0,Uranium,Quiet Comet,1,1,2,",
               "0,Uranium,Quiet Comet,1,1,9999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999999,",
               "BombCards.csv, row 1, column InUranium: \"9999999999999999999999999999999999999999\" is not a whole number"},
        Damage{"notANumber", "BoardLocations.csv", nullptr, "3,RepairSeNaSiBiZaFu,Repair Yard,1,0,0,0,0,5,",
               "3,RepairSeNaSiBiZaFu,Repair Yard,1,0,0,0,0,five,", "row 4, column InMoney: \"five\" is not a whole number"},
        Damage{"noWorkers", "BombCards.csv", nullptr, "0,Uranium,Quiet Comet,1,1,", "0,Uranium,Quiet Comet,0,0,",
               "BombCards.csv, row 1, column InScientist: the row asks for 0 workers"},
        Damage{"duplicateId", "BombCards.csv", nullptr, "1,Uranium,Grey Heron", "0,Uranium,Grey Heron",
               "BombCards.csv, row 2, column ID: ID 0 is used by an earlier row"},
        Damage{"idOutOfRange", "BuildingCards.csv", nullptr, "1,Factory,true", "51,Factory,true",
               "BuildingCards.csv, row 1, column ID: 51 is outside 1..50"},
        Damage{"badFlag", "BuildingCards.csv", nullptr, "1,Factory,true", "1,Factory,maybe",
               "column IsStartCard: \"maybe\" is not true or false"},
        // Option amounts that the Factory's and the Reactor's windows have no choice for.
        Damage{"factoryMoney3", "BuildingCards.csv", nullptr, "2,Factory,true,0,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,2,",
               "2,Factory,true,0,0,1,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,3,",
               "BuildingCards.csv, row 2, column OutOptionMoney: 3 is no option a Factory's window offers (0, 2)"},
        Damage{"factoryHires", "BuildingCards.csv", nullptr, "2,Factory,true,0,0,1,0,0,0,0,0,0,0,0,0,0,0,",
               "2,Factory,true,0,0,1,0,0,0,0,0,0,0,0,0,0,1,", "row 2, column OutOptionScientist: 1 is no option"},
        Damage{"reactorCake5", "BuildingCards.csv", nullptr, "8,Reactor,true,0,0,0,0,1,0,2,",
               "8,Reactor,true,0,0,0,0,1,0,5,",
               "BuildingCards.csv, row 8, column InOptionCake: 5 is no option a Reactor's window offers (0, 2, 3, 4, 7)"},
        Damage{"reactorUranium2", "BuildingCards.csv", nullptr, "8,Reactor,true,0,0,0,0,1,0,2,1,",
               "8,Reactor,true,0,0,0,0,1,0,2,2,", "row 8, column InOptionUranium: 2 is no option"}));
