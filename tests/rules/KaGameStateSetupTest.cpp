// Game-state structure and setup: seats, the start of a game for two to five players, the deals
// from the master seed, and which states log and play sounds.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "KaGameBitPlayerDumb.h"
#include "RulesTestKit.h"

using namespace rulestest;

TEST(GameStateSeats, SixthPlayerIsRefusedAndSeatFiveIsInTheTable)
{
    KaGameState s;
    for (int i = 0; i < 5; ++i)
        ASSERT_NE(s.AddPlayerDumb(), nullptr);
    EXPECT_EQ(s.AddPlayerDumb(), nullptr);
    EXPECT_EQ(s.GetNumPlayers(), 5);
    for (int seat = 1; seat <= 5; ++seat)
    {
        ASSERT_NE(s.GetPlayer(seat), nullptr);
        EXPECT_EQ(s.GetPlayer(seat)->iSeat, seat);
        EXPECT_EQ(s.GetPlayer(seat)->pGameState, &s);
    }
    // Seats count from 1, so 0 and 6 are the nearest numbers outside a full table; both must give
    // null instead of an out-of-range entry.
    EXPECT_EQ(s.GetPlayer(0), nullptr);
    EXPECT_EQ(s.GetPlayer(6), nullptr);
}

TEST(GameStateSeats, SortBySeatRefillsTheTableInSeatOrder)
{
    KaGameState s;
    KaGameBitPlayer* a = s.AddPlayerDumb();
    KaGameBitPlayer* b = s.AddPlayerDumb();
    KaGameBitPlayer* c = s.AddPlayerDumb();
    // Seats as the server assigned them, out of creation order.
    a->iSeat = 3;
    b->iSeat = 1;
    c->iSeat = 2;
    // Sorting must rebuild both the seat lookup and the player list. With a, b, c in seats 3, 1, 2
    // the order becomes b, c, a, so the list starts with b and ends with a.
    s.SortPlayersBySeat();
    EXPECT_EQ(s.GetPlayer(1), b);
    EXPECT_EQ(s.GetPlayer(2), c);
    EXPECT_EQ(s.GetPlayer(3), a);
    EXPECT_EQ(s.m_Players.FrontItem(), b);
    EXPECT_EQ(s.m_Players.BackItem(), a);
}

TEST(GameStateSeats, MasterSeedSetsTheGeneratorWords)
{
    KaGameState s;
    EXPECT_EQ(s.m_Rng.a, 0x8EE80243u);
    s.SetMasterSeed(0x1234);
    EXPECT_EQ(s.m_uMasterSeed, 0x1234u);
    // The words are plain XORs of the seed: 0x1234 gives 0xDEADACDB for a and 0x97CCC299 for b.
    // Other constants here would change each deal made from a given seed.
    EXPECT_EQ(s.m_Rng.a, 0x1234u ^ 0xDEADBEEFu);
    EXPECT_EQ(s.m_Rng.b, 0x1234u ^ 0x97CCD0ADu);
}

namespace
{
class StartOfGame : public ::testing::TestWithParam<int>
{
};

// Appends the values of enabled tokens in list order and returns how many it added. The vector is
// not cleared first, so callers pass an empty one, and the cast requires the list to hold nothing
// but implosion tokens.
int CountEnabledTokens(const KaGameState& s, std::vector<int>* values)
{
    int n = 0;
    for (RyList::Node* node = s.m_ImplosionTokens.List.First(); node != s.m_ImplosionTokens.List.End();
         node = node->pNext)
    {
        const KaGameBitImplosionToken* t = static_cast<const KaGameBitImplosionToken*>(node->pItem);
        if (t->bEnabled)
        {
            ++n;
            values->push_back(t->iValue);
        }
    }
    return n;
}
} // namespace

TEST_P(StartOfGame, GivesEverySeatItsStockAndDealsMarketAndOffer)
{
    const int players = GetParam();
    ClientState s;
    // The sink has to exist before the game starts, because the lines checked at the end are
    // printed during the start itself.
    RecordingSink sink;
    StartBareGame(s, players, 42);

    for (int seat = 1; seat <= players; ++seat)
    {
        const KaGameBitPlayer* p = s.GetPlayer(seat);
        EXPECT_EQ(p->iMoney, 10);
        EXPECT_EQ(p->iFighters, 1);
        EXPECT_EQ(p->iBombers, 1);
        EXPECT_EQ(p->iYellowcake, 0);
        EXPECT_EQ(s.m_WorkerPool.CountHiredWorkersOfKind(seat, KaGameBitWorker::KindLaborer), 4);
        EXPECT_EQ(s.m_WorkerPool.CountFreeWorkersOfPlayer(seat, KaWorkerPool::kAnyKind), 4);
    }
    // Own workers of every seat plus the general supply, four of each kind.
    EXPECT_EQ(s.m_WorkerPool.All.GetCount(), 12 * players + 12);
    EXPECT_EQ(s.m_BoardLocations.GetCount(), 20);
    for (int slot = 0; slot < 7; ++slot)
        EXPECT_NE(MarketCard(s, slot), nullptr) << "market slot " << slot;
    int dealt = 0;
    // Each comparison adds 0 or 1; a negative slot marks a card that is still undealt. The offer
    // has one card more than there are players, so two players see three cards and five see six.
    for (int i = 0; i < s.m_BombDeck.GetCount(); ++i)
        dealt += s.m_BombDeck.GetCard(i)->iDealtSlot >= 0;
    EXPECT_EQ(dealt, players + 1);
    EXPECT_TRUE(s.m_bBombDesignAvailable);
    EXPECT_EQ(s.m_iBribePile, 0);
    EXPECT_EQ(s.m_iRound, 1);
    EXPECT_EQ(s.m_iWinner, -1);

    // Indexed by player count, so the entries for 0 and 1 are empty padding. The comparison is
    // also on order: a three-player game must list 0, 4, 8 in that sequence.
    static const std::vector<int> kTokens[] = {{}, {}, {0, 6}, {0, 4, 8}, {0, 2, 4, 6}, {0, 2, 4, 6, 8}};
    std::vector<int> enabled;
    CountEnabledTokens(s, &enabled);
    EXPECT_EQ(enabled, kTokens[players]);

    EXPECT_TRUE(sink.HasConsole("C: Client c1,  The game begins."));
    EXPECT_TRUE(sink.HasHud("The game begins."));
    EXPECT_TRUE(sink.HasWindow("- Round 1 -"));
    EXPECT_FALSE(sink.HasHud("- Round 1 -"));
}

// A further player count needs its own entry in kTokens, which ends at index 5.
INSTANTIATE_TEST_SUITE_P(Players, StartOfGame, ::testing::Values(2, 3, 4, 5));

TEST(StartOfGameDeal, SameSeedSameMarketAndOfferOtherSeedDiffers)
{
    // Each call builds a fresh state, so nothing but the seed can differ between two deals. The
    // result is the seven market ids in slot order followed by the offered bomb ids in deck order,
    // twelve ids for four players.
    auto deal = [](std::uint32_t seed) {
        KaGameState s;
        StartBareGame(s, 4, seed);
        std::vector<int> ids;
        for (int slot = 0; slot < 7; ++slot)
            ids.push_back(MarketCard(s, slot)->iId);
        for (int i = 0; i < s.m_BombDeck.GetCount(); ++i)
            if (s.m_BombDeck.GetCard(i)->iDealtSlot >= 0)
                ids.push_back(s.m_BombDeck.GetCard(i)->iId);
        return ids;
    };
    EXPECT_EQ(deal(7), deal(7));
    EXPECT_NE(deal(7), deal(8));
}

TEST(GameStateLogging, ServerStateIsSilentAndAReplayingClientLogsWithoutSound)
{
    // One sink records both states, so the server has to play first: its check demands that
    // nothing at all has been recorded yet.
    RecordingSink sink;
    ServerState server;
    StartBareGame(server, 2, 5);
    const KaGameMessage serverMove = MainBoard(1, KaGameBitBoardLocation::FactoryFighters, H("p1l0"));
    server.HandleMessage(&serverMove);
    EXPECT_TRUE(sink.entries.empty());

    ClientState client;
    // Set before the start, because the later check looks at every cue recorded so far, including
    // those of the game's opening.
    client.m_bQuiet = true;
    StartBareGame(client, 2, 5);
    const KaGameMessage move = MainBoard(1, KaGameBitBoardLocation::FactoryFighters, H("p1l0"));
    client.HandleMessage(&move);
    EXPECT_TRUE(sink.HasHud("P1 claims Factory and earns 2 fighters."));
    EXPECT_TRUE(sink.Sounds().empty());

    // With quiet lifted the next move adds exactly one cue. A list of one also shows that the
    // first move's cue was dropped and not merely held back.
    client.m_bQuiet = false;
    const KaGameMessage second = MainBoard(2, KaGameBitBoardLocation::FactoryBombers, H("p2l0"));
    client.HandleMessage(&second);
    EXPECT_EQ(sink.Sounds(), std::vector<std::uint32_t>{0x305C9A1Au});
}

TEST(GameStateLogging, ConsoleLinesNeedTheSettingAndOverlongFormatsPrintNothing)
{
    RecordingSink sink;
    sink.bLogToConsole = false;
    ClientState s;
    s.Log("hidden %d", 1);
    EXPECT_TRUE(sink.Console().empty());
    sink.bLogToConsole = true;
    s.Log("shown %d", 2);
    EXPECT_EQ(sink.Console(), std::vector<std::string>{"C: shown 2"});
    // 2046 letters plus the two characters of %d make 2048, the length at which the format itself
    // is refused. The console therefore still holds just the earlier line.
    const std::string longFormat = std::string(2046, 'x') + "%d";
    s.Log(longFormat.c_str(), 3);
    EXPECT_EQ(sink.Console().size(), 1u) << "a format of 2048 characters prints nothing";
    // Here the format is short and only its result is long, so the line is cut instead of dropped:
    // 2047 characters after the three of the "C: " prefix, 2050 in all.
    s.Log("%s", std::string(3000, 'y').c_str());
    EXPECT_EQ(sink.Console().back().size(), 3u + 2047u) << "formatted text is cut to 2047 characters";
}

// Each start reads the tables again: a file changed between two games (even to the same length,
// within the same moment) builds the second game from its new rows, and a missing one gives none.
TEST(StartOfGameTables, AGameStartedAfterATableChangesIsBuiltFromTheNewFile)
{
    // mkdtemp writes the final name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char dir[] = "/tmp/vorstal-start-tables-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string root = dir;
    ASSERT_EQ(std::system(("cp -r " VORSTAL_SOURCE_DIR "/Resources/Csv " + root + "/").c_str()), 0);
    const std::string file = root + "/Csv/BuildingCards.csv";
    // The root, the seed and the players must all be in place before the new-game message, since
    // handling that message reads the tables and deals.
    auto start = [&root](KaGameState& s) {
        KaUtils::SetDataRoot(root.c_str());
        s.SetMasterSeed(7);
        s.AddPlayerDumb();
        s.AddPlayerDumb();
        KaGameMessage msg(0, KaGameMessage::kAllClients, KaGameMessage::SvrCommandNewGame);
        s.HandleMessage(&msg);
    };
    // Returns -1 for an id that is not in the deck, which keeps a missing card distinct from one
    // that asks for no money.
    auto money = [](const KaGameState& s, int id) {
        for (int i = 0; i < s.m_BuildingDeck.GetCount(); ++i)
            if (s.m_BuildingDeck.GetCard(i)->iId == id)
                return s.m_BuildingDeck.GetCard(i)->iInMoney;
        return -1;
    };

    KaGameState first;
    start(first);
    EXPECT_EQ(money(first, 1), 0);

    std::stringstream text;
    text << std::ifstream(file, std::ios::binary).rdbuf();
    std::string rows = text.str();
    const std::size_t at = rows.find("1,Factory,true,0,");
    ASSERT_NE(at, std::string::npos);
    // Both strings are 17 characters long, so the file keeps its size and only the money column of
    // card 1 goes from 0 to 7.
    rows.replace(at, 17, "1,Factory,true,7,");
    // The temporary stream closes at the end of this statement, which puts the new rows in the
    // file before the second game reads it.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << rows;
    KaGameState second;
    start(second);
    EXPECT_EQ(money(second, 1), 7);
    EXPECT_EQ(second.m_BuildingDeck.GetCount(), first.m_BuildingDeck.GetCount());

    std::remove(file.c_str());
    KaGameState third;
    start(third);
    EXPECT_EQ(third.m_BuildingDeck.GetCount(), 0);

    KaUtils::SetDataRoot("");
    std::system(("rm -rf " + root).c_str());
}
