// The game pieces read from the shipped tables and from small damaged tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "BoCsvIn.h"
#include "KaBoardLocationSet.h"
#include "KaCardDeckBombs.h"
#include "KaCardDeckBuildings.h"
#include "KaGameBitBoardLocation.h"
#include "KaGameBitCardBuilding.h"

namespace
{
// The columns are indexed after loading, because the pieces look their cells up by the names in
// the header row.
void LoadText(BoCsvIn& table, const std::string& text)
{
    table.LoadFromMemory(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    table.IndexColumns();
}

// The folder comes from a macro set by the build, so the tests do not depend on the directory they
// are started in.
bool LoadShipped(BoCsvIn& table, const char* name)
{
    return table.Load((std::string(VORSTAL_SOURCE_DIR) + "/Resources/Csv/" + name).c_str());
}

// Collects the lines a loader reports for refused rows. The report function keeps a pointer to
// this object, so the object must stay where it is for as long as the function is used. Each line
// is copied into a string, so the loader's own buffer may be reused afterwards.
struct Lines
{
    std::vector<std::string> lines;
    KaLoadReport Report()
    {
        return [this](const char* line) { lines.push_back(line); };
    }
};
} // namespace

TEST(KaGamePieces, ShippedBoardHasEveryLocationTypeOnce)
{
    BoCsvIn table;
    ASSERT_TRUE(LoadShipped(table, "BoardLocations.csv"));
    KaBoardLocationSet set;
    Lines refused;
    // The loader returns the number of rows it accepted.
    EXPECT_EQ(set.LoadFromCsv(table, "BoardLocations.csv", refused.Report()), 20);
    // The streamed part runs only when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(refused.lines.empty()) << refused.lines.front();
    int seen[KaGameBitBoardLocation::kLocationTypeCount] = {};
    for (RyList::Node* n = set.List.First(); n != set.List.End(); n = n->pNext)
    {
        const KaGameBitBoardLocation* p = static_cast<KaGameBitBoardLocation*>(n->pItem);
        // An ASSERT and not an EXPECT, because the type is used as an index next. An unknown type
        // name reads as 20, one past the end of seen.
        ASSERT_LT(p->iLocationType, KaGameBitBoardLocation::kLocationTypeCount) << p->GetNameCStr();
        ++seen[p->iLocationType];
        EXPECT_NE(p->GetNameCStr()[0], 0);
    }
    for (int t = 0; t < KaGameBitBoardLocation::kLocationTypeCount; ++t)
        EXPECT_EQ(seen[t], 1) << "type " << t;
    // The placement rules read the worker columns: Design Bomb needs both specialists.
    const KaGameBitBoardLocation* design = set.FindByType(KaGameBitBoardLocation::DesignBomb);
    ASSERT_NE(design, nullptr);
    EXPECT_EQ(design->iInEngineer, 1);
    EXPECT_EQ(design->iInScientist, 1);
    // The factory takes a scientist as an option, so the value sits in a separate column from the
    // required workers checked above.
    EXPECT_EQ(set.FindByType(KaGameBitBoardLocation::FactoryMoney)->iInOptionScientist, 1);
    set.DeleteLocations();
}

TEST(KaGamePieces, ShippedCardTablesLoadWithoutARefusedRow)
{
    BoCsvIn bombs, buildings;
    ASSERT_TRUE(LoadShipped(bombs, "BombCards.csv"));
    ASSERT_TRUE(LoadShipped(buildings, "BuildingCards.csv"));
    // Shared by both decks, so a single check covers the refusals of either table.
    Lines refused;
    KaCardDeckBombs bombDeck;
    KaCardDeckBuildings buildingDeck;
    const int bombCount = bombDeck.LoadFromCsv(bombs, "BombCards.csv", refused.Report());
    const int buildingCount = buildingDeck.LoadFromCsv(buildings, "BuildingCards.csv", refused.Report());
    EXPECT_TRUE(refused.lines.empty()) << refused.lines.front();
    // The row count includes the header, so an accepted table gives one card fewer than it has
    // rows.
    EXPECT_EQ(bombCount, bombs.GetRowCount() - 1);
    EXPECT_EQ(buildingCount, buildings.GetRowCount() - 1);

    // Five players take six cards a deal; every card is a known kind and can be built.
    EXPECT_GE(bombCount, 30);
    for (int i = 0; i < bombDeck.GetCount(); ++i)
    {
        const KaGameBitCardBomb* c = bombDeck.GetCard(i);
        EXPECT_TRUE(c->iBombType == 0 || c->iBombType == 1) << c->iId;
        EXPECT_GT(c->iOutPointsLow, 0) << c->iId;
        // Equal low and high points are allowed, but the range may not be reversed.
        EXPECT_GE(c->iOutPointsHigh, c->iOutPointsLow) << c->iId;
        EXPECT_LE(c->iInUranium, 8);
        EXPECT_LE(c->iInPlutonium, 8);
        EXPECT_GT(c->iInUranium + c->iInPlutonium, 0) << c->iId;
    }
    int starts = 0;
    for (int i = 0; i < buildingDeck.GetCount(); ++i)
        starts += buildingDeck.GetCard(i)->bIsStartCard ? 1 : 0;
    // Enough start cards to fill the market, and below at least seven others to follow them.
    EXPECT_GE(starts, KaGameBitCardBuilding::kMarketSlots);
    EXPECT_GE(buildingCount - starts, 7);
    bombDeck.DeleteCards();
    buildingDeck.DeleteCards();
}

// The choice windows and the computer players only know certain option values; a card outside
// them could never be answered properly.
TEST(KaGamePieces, ShippedBuildingOptionsAreOnesThePlayersCanChoose)
{
    BoCsvIn table;
    ASSERT_TRUE(LoadShipped(table, "BuildingCards.csv"));
    KaCardDeckBuildings deck;
    // An empty report function: refusals are not collected here, as the test above already checks
    // for them.
    deck.LoadFromCsv(table, "BuildingCards.csv", KaLoadReport());
    int fissileMakers[2] = {};
    for (int i = 0; i < deck.GetCount(); ++i)
    {
        const KaGameBitCardBuilding* c = deck.GetCard(i);
        // Adds the card id to any failure below, so the checks need not repeat it.
        SCOPED_TRACE("building card " + std::to_string(c->iId));
        const bool factory = c->iBuildingType == KaGameBitCardBuilding::TypeFactory;
        // Zero means the card has no such option. Otherwise it must be a factory offering one or
        // two fighters, and the same goes for bombers.
        EXPECT_TRUE(c->iOutOptionFighters == 0 || (factory && c->iOutOptionFighters <= 2));
        EXPECT_TRUE(c->iOutOptionBombers == 0 || (factory && c->iOutOptionBombers <= 2));
        // Unlike the aircraft, the money option has one permitted amount, 2.
        EXPECT_TRUE(c->iOutOptionMoney == 0 || (factory && c->iOutOptionMoney == 2));
        // Either input column makes the card an option card, and then both are checked: exactly 1
        // uranium against 2, 3, 4 or 7 cake. A card with just one of the two fails.
        if (c->iInOptionCake > 0 || c->iInOptionUranium > 0)
        {
            EXPECT_EQ(c->iBuildingType, KaGameBitCardBuilding::TypeReactor);
            EXPECT_EQ(c->iInOptionUranium, 1);
            EXPECT_TRUE(c->iInOptionCake == 2 || c->iInOptionCake == 3 || c->iInOptionCake == 4 || c->iInOptionCake == 7);
        }
        const int hires = c->iOutEngineer + c->iOutScientist + c->iOutOptionEngineer + c->iOutOptionScientist;
        if (hires > 0 || c->iOutLaborer > 0)
        {
            EXPECT_EQ(c->iBuildingType, KaGameBitCardBuilding::TypeUniversity);
        }
        // Laborers are hired four at a time or not at all.
        EXPECT_TRUE(c->iOutLaborer == 0 || c->iOutLaborer == 4);
        EXPECT_FALSE(c->iOutEngineer > 0 && c->iOutScientist > 0); // one kind per card
        // The options hire engineers or scientists, not both.
        EXPECT_LE(std::max(c->iOutEngineer + c->iOutScientist, std::max(c->iOutOptionEngineer, c->iOutOptionScientist)), 3);
        EXPECT_LE(c->iInAnyWorker + c->iInEngineer + c->iInScientist, 3); // a move names three workers
        EXPECT_GT(c->iInAnyWorker + c->iInEngineer + c->iInScientist, 0);
        if (c->bIsStartCard)
        {
            // A true comparison adds 1. Index 0 counts start cards that make uranium and index 1
            // those that make plutonium; the market needs at least one of each from the beginning.
            fissileMakers[0] += c->iOutUranium > 0;
            fissileMakers[1] += c->iOutPlutonium > 0;
        }
    }
    EXPECT_GT(fissileMakers[0], 0);
    EXPECT_GT(fissileMakers[1], 0);
    deck.DeleteCards();
}

TEST(KaGamePieces, OddCellsReadAsTheRulesSay)
{
    BoCsvIn board;
    // Row 2 has a type name that matches no known one, and row 3 a known one in lower case, which
    // must still match. The header has no engineer column, so that value must read as 0.
    LoadText(board, "ID,Type,Name,InAnyWorker\n"
                    "1,,Blank,1\n"
                    "2,Construction,Printed name,\n"
                    "3,constructionlivodebafatu,Folded,1\n"
                    ",ReactorMoLeDaBaBoFu,No id,1\n");
    // One object reads the rows in turn, so each read must overwrite the last: the worker count is
    // 1 after row 1 and has to drop to 0 for the empty cell in row 2.
    KaGameBitBoardLocation loc;
    EXPECT_TRUE(loc.ReadFromCsv(board, 1));
    EXPECT_EQ(loc.iLocationType, KaGameBitBoardLocation::LocationTypeNone);
    EXPECT_TRUE(loc.ReadFromCsv(board, 2));
    EXPECT_EQ(loc.iLocationType, KaGameBitBoardLocation::LocationTypeNone); // not the type's hash
    EXPECT_EQ(loc.iInAnyWorker, 0);                                         // empty cell
    EXPECT_EQ(loc.iInEngineer, 0);                                          // missing column
    EXPECT_TRUE(loc.ReadFromCsv(board, 3));
    EXPECT_EQ(loc.iLocationType, KaGameBitBoardLocation::Construction);
    RyString why;
    // A missing id is what makes a row unreadable; an unknown type does not. The id becomes -1,
    // not the 3 left from the row before, and the reason is put into the string.
    EXPECT_FALSE(loc.ReadFromCsv(board, 4, &why));
    EXPECT_EQ(loc.iId, -1);
    EXPECT_STRNE(why.c_str(), "");

    BoCsvIn bombs;
    // Type names match in any letter case. Thorium is unknown and gives -1, while the row itself
    // is still read.
    LoadText(bombs, "ID,Type,Name\n1,uranium,a\n2,PLUTONIUM,b\n3,Thorium,c\n");
    KaGameBitCardBomb bomb;
    ASSERT_TRUE(bomb.ReadFromCsv(bombs, 1));
    EXPECT_EQ(bomb.iBombType, KaGameBitCardBomb::TypeUranium);
    KaGameBitCardBomb bomb2;
    bomb2.ReadFromCsv(bombs, 2);
    EXPECT_EQ(bomb2.iBombType, KaGameBitCardBomb::TypePlutonium);
    KaGameBitCardBomb bomb3;
    bomb3.ReadFromCsv(bombs, 3);
    EXPECT_EQ(bomb3.iBombType, -1);
    EXPECT_EQ(bomb3.iInUranium, 0);

    BoCsvIn cards;
    // Row 1 stops before the start column and reads as false. TRUE and the number 2 both read as
    // true. The unknown type in row 4 gives 0 and does not refuse the row.
    LoadText(cards, "ID,Type,IsStartCard,OutMoney\n"
                    "1,Mine\n"
                    "2,University,TRUE,3\n"
                    "3,Reactor,2\n"
                    "4,Casino,false\n");
    const struct
    {
        int row;
        int type;
        bool start;
    } expected[] = {{1, 1, false}, {2, 2, true}, {3, 4, true}, {4, 0, false}};
    for (const auto& e : expected)
    {
        KaGameBitCardBuilding card;
        EXPECT_TRUE(card.ReadFromCsv(cards, e.row));
        EXPECT_EQ(card.iBuildingType, e.type) << "row " << e.row;
        EXPECT_EQ(card.bIsStartCard, e.start) << "row " << e.row;
    }
}

TEST(KaGamePieces, RowsOutsideTheTablesOrTwiceAreRefusedByName)
{
    BoCsvIn cards;
    LoadText(cards, "ID,Type,IsStartCard\n"
                    "0,Mine,true\n"   // the damage markers start at 1
                    "51,Mine,true\n"  // beyond the ID range
                    "7,Mine,true\n"
                    "7,Factory,true\n" // duplicate
                    ",Factory,true\n"  // no ID
                    "50,Plant,false\n");
    Lines refused;
    KaCardDeckBuildings deck;
    // Cards 7 and 50 are accepted and the other four rows refused. Row numbers in the reports
    // count from the header as row 0, so the first data row is row 1.
    EXPECT_EQ(deck.LoadFromCsv(cards, "BuildingCards.csv", refused.Report()), 2);
    ASSERT_EQ(refused.lines.size(), 4u);
    EXPECT_EQ(refused.lines[0], "BuildingCards.csv, row 1: refused, ID 0 is outside 1..50.");
    EXPECT_EQ(refused.lines[2], "BuildingCards.csv, row 4: refused, ID 7 is used by an earlier row.");
    EXPECT_NE(refused.lines[3].find("row 5"), std::string::npos);
    // The first row with an id wins: card 7 stays a mine and the later factory is dropped.
    EXPECT_EQ(deck.FindCard(7)->iBuildingType, KaGameBitCardBuilding::TypeMine);
    EXPECT_NE(deck.FindCard(50), nullptr);
    deck.DeleteCards();

    std::string rows = "ID,Type\n";
    // Ids 0 to 29 are written as they are; for 30 the test 30 % 30 == 30 is false, so row 31 gets
    // the duplicate id 5. The row added after the loop has id 30, just past the range, and is row
    // 32.
    for (int id = 0; id < 31; ++id)
        rows += std::to_string(id % 30 == id ? id : 5) + ",Uranium\n";
    rows += "30,Uranium\n";
    BoCsvIn bombs;
    LoadText(bombs, rows);
    KaCardDeckBombs bombDeck;
    Lines bombRefused;
    EXPECT_EQ(bombDeck.LoadFromCsv(bombs, "BombCards.csv", bombRefused.Report()), 30);
    ASSERT_EQ(bombRefused.lines.size(), 2u);
    EXPECT_EQ(bombRefused.lines[1], "BombCards.csv, row 32: refused, ID 30 is outside 0..29.");
    bombDeck.DeleteCards();

    BoCsvIn board;
    // The second row repeats id 3 and the third has a negative id, so one location remains.
    LoadText(board, "ID,Type\n3,RepairSeNaSiBiZaFu\n3,PlantSeGaDeBaFoZa\n-2,Plant\n");
    KaBoardLocationSet set;
    Lines boardRefused;
    EXPECT_EQ(set.LoadFromCsv(board, "BoardLocations.csv", boardRefused.Report()), 1);
    EXPECT_EQ(boardRefused.lines.size(), 2u);
    set.DeleteLocations();
}

TEST(KaGamePieces, LocationTypesAndPositions)
{
    // 20 is the value for no type, one past the last real type, 19. A null name and an empty one
    // both give it.
    EXPECT_EQ(KaGameBitBoardLocation::LocationTypeFromName(nullptr), 20);
    EXPECT_EQ(KaGameBitBoardLocation::LocationTypeFromName(""), 20);
    EXPECT_EQ(KaGameBitBoardLocation::LocationTypeFromName("EspionageNuFeDoSiLo"), 19);
    const KaGameBitBoardLocation::Position p = KaGameBitBoardLocation::GetBoardPosition(19);
    EXPECT_EQ(p.x, -845.0f);
    EXPECT_EQ(p.y, -68.0f);
    // Types outside 0..19 on either side give a zero position, so a location without a type can
    // still be asked for one.
    EXPECT_EQ(KaGameBitBoardLocation::GetBoardPosition(20).x, 0.0f);
    EXPECT_EQ(KaGameBitBoardLocation::GetBoardPosition(-1).y, 0.0f);
}

TEST(KaGamePieces, CastQueriesAnswerOnlyTheirOwnClass)
{
    KaGameBitCardBomb bomb;
    KaGameBitCardBuilding building;
    KaGameBitBoardLocation location;
    // The queries are called through base pointers, so the answer comes from the object itself and
    // not from the variable's type.
    KaGameBit* bits[] = {&bomb, &building, &location};
    EXPECT_EQ(bits[0]->AsCardBomb(), &bomb);
    EXPECT_EQ(bits[0]->AsCardBuilding(), nullptr);
    // AsCard accepts both kinds of card, while the narrower queries answer null for the other
    // kind; a board location is not a card at all.
    EXPECT_NE(bits[0]->AsCard(), nullptr);
    EXPECT_NE(bits[1]->AsCard(), nullptr);
    EXPECT_EQ(bits[2]->AsCard(), nullptr);
    EXPECT_EQ(bits[2]->GetType(), KaGameBit::TYPE_BOARD_LOCATION);
    EXPECT_EQ(bits[1]->GetType(), KaGameBit::TYPE_CARD_BUILDING);
    building.iOutOptionBombers = 1;
    EXPECT_TRUE(building.HasOutputOption());
    // Cleared first, so that the hire set next is the sole possible reason for a true answer.
    building.iOutOptionBombers = 0;
    building.iOutEngineer = 2; // hires are not an output option
    EXPECT_FALSE(building.HasOutputOption());
}
