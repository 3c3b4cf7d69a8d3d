// Main-board placements and the turn flow: each location's effect, construction prices and the
// bribe pile, hires at the universities, bonus workers, money bonuses and the end of a turn.
#include <gtest/gtest.h>

#include "RulesTestKit.h"

using namespace rulestest;
using L = KaGameBitBoardLocation;

namespace
{
// Four seats with seat 1 to move. The seed is constant, so the market and decks come out the same
// for each test. A test sends messages through Apply, then reads the state from s and the lines
// and sounds from sink.
class MainBoard : public ::testing::Test
{
protected:
    void SetUp() override
    {
        StartBareGame(s, 4, 11);
        s.m_iCurrentSeat = 1;
        // Seat 1 also has an engineer and a scientist at hand.
        Worker(s, "p1e0").bHired = true;
        // The names used here give the seat, the kind (l, e or s) and an index: p1s0 is seat 1's
        // first scientist. Names starting with con belong to the general supply.
        Worker(s, "p1s0").bHired = true;
        // Cleared last, so the exact comparisons in the tests see only what their own messages
        // produce.
        sink.Clear();
    }
    void Apply(const KaGameMessage& m) { s.HandleMessage(&m); }
    KaGameBitPlayer& P(int seat) { return *s.GetPlayer(seat); }

    // Declared before s, so it is built first and destroyed last, and outlives the game whose
    // output it records.
    RecordingSink sink;
    ClientState s;
};

struct EffectCase
{
    // Each row is played on a new game in which seat 1 holds $10, one fighter, one bomber and no
    // uranium or plutonium. A row that leaves these values unchanged therefore expects 10, 1, 1,
    // 0, 0.
    int type;
    const char* worker;
    int cake;             // seat 1's yellowcake before the placement
    // All of these are final stocks, dCake too: it is compared with iYellowcake itself and is no
    // difference. The Plant row starts with 2 yellowcake and expects 0.
    int money, dCake, fighters, bombers, uranium, plutonium;  // seat 1 after
    // Seat 2 stands for the opponents. It moves off $10 and 0 yellowcake only in the two shared
    // rows, to $12 and to 1 yellowcake.
    int otherMoney, otherCake;                                 // seat 2 after
    // The dollar for the pile is not taken from the player: FactoryMoneyShared leaves seat 1 with
    // 10 + 5 = 15 and still puts 1 in the pile.
    int bribe;
    const char* line;
    std::uint32_t sound;
};

// The lines are compared whole, including the two spaces between sentences. A line need not tell
// the full cost: MineMoneyToCake takes $5, from 10 to 5, but its text mentions only the 4
// yellowcake earned.
const EffectCase kEffects[] = {
    {L::Airstrike1, "p1l0", 0, 10, 0, 1, 1, 0, 0, 10, 0, 0, "P1 claims Airstrike.", 0x9FED4E6E},
    {L::Repair, "p1l0", 0, 5, 0, 1, 1, 0, 0, 10, 0, 0, "P1 claims Repair, spends $5.", 0xA337CB45},
    {L::FactoryFighters, "p1l0", 0, 10, 0, 3, 1, 0, 0, 10, 0, 0, "P1 claims Factory and earns 2 fighters.",
     0x305C9A1A},
    {L::FactoryBombers, "p1l0", 0, 10, 0, 1, 3, 0, 0, 10, 0, 0, "P1 claims Factory and earns 2 bombers.", 0x305C9A1A},
    {L::FactoryCakeToMoney, "p1l0", 3, 15, 0, 1, 1, 0, 0, 10, 0, 1,
     "P1 claims Factory, spends 3 Yellowcake and earns $5.  $1 goes to the bribe pile.", 0xFABEDC52},
    {L::FactoryMoneyShared, "p1l0", 0, 15, 0, 1, 1, 0, 0, 12, 0, 1,
     "P1 claims Factory and earns $5.  All opponents earn $2.  $1 goes to the bribe pile.", 0xFABEDC52},
    {L::FactoryMoney, "p1s0", 0, 13, 0, 1, 1, 0, 0, 10, 0, 1,
     "P1 claims Factory and earns $3.  $1 goes to the bribe pile.", 0xFABEDC52},
    {L::MineMoneyToCake, "p1l0", 0, 5, 4, 1, 1, 0, 0, 10, 0, 0, "P1 claims Mine and earns 4 Yellowcake.", 0x3F5D4AEB},
    {L::MineCakeShared, "p1l0", 0, 10, 3, 1, 1, 0, 0, 10, 1, 0,
     "P1 claims Mine and earns 3 Yellowcake.  All opponents earn 1 Yellowcake.", 0x3F5D4AEB},
    {L::MineCake, "p1e0", 0, 10, 2, 1, 1, 0, 0, 10, 0, 0, "P1 claims Mine and earns 2 Yellowcake.", 0x3F5D4AEB},
    {L::DesignBomb, "p1e0", 0, 10, 0, 1, 1, 0, 0, 10, 0, 0, "P1 claims Design Bomb location.", 0xB610855A},
    {L::Plant, "p1s0", 2, 7, 0, 1, 1, 1, 0, 10, 0, 0,
     "P1 claims Plant, spends 2 Yellowcake, 1 Scientist, and $3.  Earns 1 Uranium.", 0xA5B119C2},
    {L::Reactor, "p1s0", 2, 10, 0, 1, 1, 0, 1, 10, 0, 0,
     "P1 claims Reactor, spends 2 Yellowcake and 1 Scientist.  Earns 1 Plutonium.", 0xF4B76686},
    {L::Espionage, "p1l0", 0, 7, 0, 1, 1, 0, 0, 10, 0, 0, "P1 claims Espionage, spends $3.", 0xC36F8DD5},
};
} // namespace

TEST_F(MainBoard, EachLocationHasItsEffectLineAndSound)
{
    for (const EffectCase& c : kEffects)
    {
        SCOPED_TRACE(c.line);
        // A new game for each row, because a placement uses up bMayPlace, occupies the location
        // and ties up the worker.
        ClientState t;
        StartBareGame(t, 4, 11);
        Worker(t, "p1e0").bHired = true;
        Worker(t, "p1s0").bHired = true;
        t.GetPlayer(1)->iYellowcake = c.cake;
        // The sink is shared by all rows, so the output of the row before and of this setup has to
        // go first.
        sink.Clear();
        // The qualifier is needed: inside a test body plain MainBoard names the fixture class,
        // which hides the helper function.
        const KaGameMessage m = rulestest::MainBoard(1, c.type, H(c.worker));
        t.HandleMessage(&m);
        const KaGameBitPlayer& p = *t.GetPlayer(1);
        EXPECT_EQ(p.iMoney, c.money);
        EXPECT_EQ(p.iYellowcake, c.dCake);
        EXPECT_EQ(p.iFighters, c.fighters);
        EXPECT_EQ(p.iBombers, c.bombers);
        EXPECT_EQ(p.iUranium, c.uranium);
        EXPECT_EQ(p.iPlutonium, c.plutonium);
        EXPECT_EQ(t.GetPlayer(2)->iMoney, c.otherMoney);
        EXPECT_EQ(t.GetPlayer(2)->iYellowcake, c.otherCake);
        EXPECT_EQ(t.m_iBribePile, c.bribe);
        EXPECT_FALSE(p.bMayPlace);
        EXPECT_TRUE(t.m_BoardLocations.FindByType(c.type)->bOccupied);
        // The worker stores the location's id, not its type, so the type has to be looked up
        // first.
        EXPECT_EQ(Worker(t, c.worker).iBoardLocationId, t.m_BoardLocations.FindByType(c.type)->iId);
        // Comparing the whole list also fails on an extra line, which a search for the expected
        // one would miss.
        EXPECT_EQ(sink.Hud(), std::vector<std::string>{c.line});
        EXPECT_EQ(sink.Sounds(), std::vector<std::uint32_t>{c.sound});
    }
}

TEST_F(MainBoard, ConsoleLinesNameTheLocationWorkersAndStocks)
{
    P(1).iYellowcake = 3;
    Apply(rulestest::MainBoard(1, L::FactoryCakeToMoney, H("p1l0")));
    // Read from the location, so the test holds whatever the location is called.
    const std::string name = s.m_BoardLocations.FindByType(L::FactoryCakeToMoney)->GetNameCStr();
    EXPECT_EQ(sink.Console(), (std::vector<std::string>{
                                  "C: Client c1,  Player 1: claimed location: " + name,
                                  "C: Uses Laborer p1l0",
                                  "C: Spent 3 yellowcake, Had 3, now has 0 yellowcake total.",
                                  "C: Gains $5, Had $10, now has $15 total.",
                                  "C: $1 added to the bribe pile.  Bribe Pile total is now: $1.",
                              }));
}

TEST_F(MainBoard, StocksAreClampedAtZero)
{
    // Repair costs $5. The placement is not refused with only $3 at hand: 3 - 5 stops at 0, and
    // the log still reports the full price as spent.
    P(1).iMoney = 3;
    Apply(rulestest::MainBoard(1, L::Repair, H("p1l0")));
    EXPECT_EQ(P(1).iMoney, 0);
    EXPECT_TRUE(sink.HasConsole("C: Spent $5, Had $3, now has $0 total."));
}

TEST_F(MainBoard, EspionageAtSixSpiesCostsMoneyButAddsNoSpy)
{
    // Six is the limit, so the count stays, but the claim still pays 10 - 3 = 7 and still opens
    // six spy placements.
    P(1).iSpies = 6;
    Apply(rulestest::MainBoard(1, L::Espionage, H("p1l0")));
    EXPECT_EQ(P(1).iSpies, 6);
    EXPECT_EQ(P(1).iSpyPlacementsLeft, 6);
    EXPECT_EQ(P(1).iMoney, 7);
    for (const std::string& line : sink.Console())
        EXPECT_EQ(line.find("additional spy"), std::string::npos);
}

TEST_F(MainBoard, LocationsTakeOnlyTheKindsTheyUse)
{
    // The Reactor takes the scientist; the laborer named with it stays free.
    P(1).iYellowcake = 2;
    Apply(rulestest::MainBoard(1, L::Reactor, H("p1l0"), H("p1s0")));
    EXPECT_TRUE(Worker(s, "p1l0").IsFree());
    EXPECT_FALSE(Worker(s, "p1s0").IsFree());
    // Two workers of one kind: the second one counts.
    Apply(rulestest::MainBoard(2, L::FactoryFighters, H("p2l0"), H("p2l1")));
    // The current seat is still 1, yet seat 2's placement was carried out: the handler goes by the
    // seat named in the message.
    EXPECT_TRUE(Worker(s, "p2l0").IsFree());
    EXPECT_FALSE(Worker(s, "p2l1").IsFree());
}

namespace
{
struct PriceCase
{
    int slot;
    bool engineer;
    // With a laborer the slots cost 2, 3, 5, 7, 10, 14 and 20. An engineer builds free from slots
    // 0 and 1, but slot 2 costs 5 with either worker.
    int paid;
    // Only slots 4 to 6 add a dollar to the pile.
    int bribeAfter;
};
} // namespace

TEST_F(MainBoard, ConstructionPriceFollowsMarketSlot)
{
    static const PriceCase kCases[] = {
        {0, false, 2, 0}, {1, false, 3, 0}, {2, false, 5, 0},  {3, false, 7, 0}, {4, false, 10, 1},
        {5, false, 14, 1}, {6, false, 20, 1}, {0, true, 0, 0}, {1, true, 0, 0},  {2, true, 5, 0},
    };
    for (const PriceCase& c : kCases)
    {
        SCOPED_TRACE(testing::Message() << "slot " << c.slot << " engineer " << c.engineer);
        ClientState t;
        StartBareGame(t, 4, 11);
        Worker(t, "p1e0").bHired = true;
        // Enough for the dearest slot, 30 - 20 = 10; with less, the clamp at zero could hide a
        // wrong price.
        t.GetPlayer(1)->iMoney = 30;
        KaGameBitCardBuilding* card = MarketCard(t, c.slot);
        // Both cards are looked up before the move, because it shifts the slots. For slot 6 this
        // asks for slot 7, past the end of the market, hence the null test further down.
        KaGameBitCardBuilding* next = MarketCard(t, c.slot + 1);
        ASSERT_NE(card, nullptr);
        const KaGameMessage m = rulestest::MainBoard(1, L::Construction, H(c.engineer ? "p1e0" : "p1l0"), 0, 0, card->iId);
        t.HandleMessage(&m);
        EXPECT_EQ(t.GetPlayer(1)->iMoney, 30 - c.paid);
        EXPECT_EQ(t.m_iBribePile, c.bribeAfter);
        EXPECT_EQ(card->iOwner, 1);
        // A slot of -1 means the card is not in the market.
        EXPECT_EQ(card->iMarketSlot, -1);
        EXPECT_EQ(t.GetPlayer(1)->iBuildingsOwned, 1);
        // The market closes up and a new card fills slot 6.
        if (next)
        {
            EXPECT_EQ(next->iMarketSlot, c.slot);
        }
        for (int slot = 0; slot < 7; ++slot)
            EXPECT_NE(MarketCard(t, slot), nullptr) << "slot " << slot;
    }
}

TEST_F(MainBoard, CheapestSlotPaysOutTheBribePile)
{
    KaGameBitCardBuilding* card = MarketCard(s, 0);
    s.m_iBribePile = 3;
    Apply(rulestest::MainBoard(1, L::Construction, H("p1l0"), 0, 0, card->iId));
    // The price is paid before the pile is collected: 10 - 2 = 8, then 8 + 3 = 11. The console
    // line below shows the same order with its "had $8".
    EXPECT_EQ(P(1).iMoney, 10 - 2 + 3);
    EXPECT_EQ(s.m_iBribePile, 0);
    EXPECT_TRUE(sink.HasConsole("C: Earns $3 from the bribe pile, had $8, now has $11 total."));
    EXPECT_TRUE(sink.HasHud("P1 claims Construction, takes $2 Building.  Earns $3 from bribe pile."));

    // Looked up again, since the first card has left and another has moved down into slot 0. The
    // pile is now 0, which is the empty case.
    KaGameBitCardBuilding* second = MarketCard(s, 0);
    Apply(rulestest::MainBoard(2, L::Construction, H("p2l0"), 0, 0, second->iId));
    EXPECT_TRUE(sink.HasConsole("C: The Bribe pile is empty.  Player gets no bribe bonus money."));
}

TEST_F(MainBoard, ConstructionLinesAndUndoStack)
{
    P(1).iMoney = 30;
    // Puts a snapshot on the stack first; without it the count of 0 at the end would prove
    // nothing.
    s.CaptureUndoState();
    KaGameBitCardBuilding* card = MarketCard(s, 5);
    Apply(rulestest::MainBoard(1, L::Construction, H("p1l0"), 0, 0, card->iId));
    EXPECT_TRUE(sink.HasHud("P1 claims Construction, takes $14 Building.  $1 goes to the bribe pile."));
    EXPECT_TRUE(sink.HasConsole("C: Constructs a new building, from position 5, with id: " + std::to_string(card->iId) +
                                "."));
    EXPECT_TRUE(sink.HasConsole("C: Spent 14, Had $30, now has $16 total."));
    EXPECT_EQ(sink.Sounds(), std::vector<std::uint32_t>{0x9C09C02D});
    EXPECT_EQ(s.GetUndoCount(), 0) << "a revealed market card cannot be undone";
}

TEST_F(MainBoard, ConstructingNothingStillTakesTheLocation)
{
    // A building id of -1 names no card. The claim still counts and gets its HUD line, but no
    // sound is played.
    Apply(rulestest::MainBoard(1, L::Construction, H("p1l0"), 0, 0, -1));
    EXPECT_TRUE(sink.HasHud("P1 claims Construction, but doesn't construct a building."));
    EXPECT_TRUE(s.m_BoardLocations.FindByType(L::Construction)->bOccupied);
    EXPECT_TRUE(sink.Sounds().empty());
}

TEST_F(MainBoard, ConstructingACardOutsideTheMarketConsumesNothing)
{
    // Finds the first card that is outside the market; the loop condition stops the search as soon
    // as one is found.
    KaGameBitCardBuilding* offMarket = nullptr;
    for (int i = 0; i < s.m_BuildingDeck.GetCount() && !offMarket; ++i)
        if (s.m_BuildingDeck.GetCard(i)->iMarketSlot == -1)
            offMarket = s.m_BuildingDeck.GetCard(i);
    ASSERT_NE(offMarket, nullptr);
    // The description is used instead of the hash because a mismatch then prints both texts and
    // shows which field changed.
    const std::string before = KaGameStateDigest::Describe(s);
    Apply(rulestest::MainBoard(1, L::Construction, H("p1l0"), 0, 0, offMarket->iId));
    EXPECT_EQ(KaGameStateDigest::Describe(s), before);
    // The refusal is not silent: it leaves exactly one console line, which is no part of the
    // state.
    EXPECT_EQ(sink.Console().size(), 1u);
}

TEST_F(MainBoard, UniversityLaborersHireFromTheSupplyUntilNoneIsLeft)
{
    Apply(rulestest::MainBoard(1, L::UniversityLaborers, H("p1l0")));
    // Four laborers at the start and three from the supply make 7. The supply begins with four,
    // conl0 to conl3, so the next claim finds only conl3 and the third finds none.
    EXPECT_EQ(s.m_WorkerPool.CountHiredWorkersOfKind(1, KaGameBitWorker::KindLaborer), 7);
    EXPECT_TRUE(sink.HasHud("P1 claims University and hires 3 Laborers."));
    EXPECT_TRUE(Worker(s, "conl0").bHired);
    EXPECT_EQ(Worker(s, "conl0").iOwner, 1);

    sink.Clear();
    // Freed by hand, as the claim before left it occupied and no turn has been played to clear it.
    s.m_BoardLocations.FindByType(L::UniversityLaborers)->bOccupied = false;
    Apply(rulestest::MainBoard(2, L::UniversityLaborers, H("p2l0")));
    EXPECT_EQ(sink.Console(), (std::vector<std::string>{
                                  "C: Client c1,  Player 2: claimed location: " +
                                      std::string(s.m_BoardLocations.FindByType(L::UniversityLaborers)->GetNameCStr()),
                                  "C: Uses Laborer p2l0", "C: Hires worker: conl3",
                                  "C: Cannot hire any more laborers.  None available."}));
    EXPECT_TRUE(sink.HasHud("P2 claims University and hires 1 Laborer."));

    sink.Clear();
    s.m_BoardLocations.FindByType(L::UniversityLaborers)->bOccupied = false;
    Apply(rulestest::MainBoard(3, L::UniversityLaborers, H("p3l0")));
    EXPECT_TRUE(sink.HasHud("P3 claims University but cannot hire any Laborers.")) << sink.Hud().back();
}

TEST_F(MainBoard, UniversitiesHireTheNamedWorker)
{
    // The fourth argument names the worker to hire and the third a second worker to place, with 0
    // for none. The hired worker joins the seat but stays free to be placed later.
    Apply(rulestest::MainBoard(1, L::UniversityEngineer, H("p1l0"), 0, H("cone0")));
    EXPECT_TRUE(Worker(s, "cone0").bHired);
    EXPECT_EQ(Worker(s, "cone0").iOwner, 1);
    EXPECT_TRUE(Worker(s, "cone0").IsFree()) << "the hired worker is not placed";
    EXPECT_TRUE(sink.HasHud("P1 claims University and hires 1 Engineer."));

    Apply(rulestest::MainBoard(2, L::UniversityScientist, H("p2l0"), 0, 0));
    EXPECT_TRUE(sink.HasConsole("C: Hires nobody - no hirable scientists are in the general supply."));
    EXPECT_TRUE(sink.HasHud("P2 claims University but cannot hire any Scientists."));

    // Here the scientist hired is the seat's own, not one from the supply, and the price of $3
    // leaves 10 - 3 = 7.
    Apply(rulestest::MainBoard(3, L::UniversityHire, H("p3l0"), 0, H("p3s0")));
    EXPECT_EQ(P(3).iMoney, 7);
    EXPECT_TRUE(Worker(s, "p3s0").bHired);
    EXPECT_TRUE(sink.HasHud("P3 claims University, spends $3 and hires 1 Scientist."));
}

TEST_F(MainBoard, BonusWorkerTakesTheSeatsOwnWorkerFirst)
{
    // The two numbers are the seat and the kind of worker: 0 picks an engineer and 2 a scientist.
    // The seat's own p4e0 is hired, although the supply has engineers too.
    Apply(Ints(KaGameMessage::PlyrMoveBonusWorkerPick, {4, 0}));
    EXPECT_TRUE(Worker(s, "p4e0").bHired);
    EXPECT_TRUE(sink.HasHud("P4 selects bonus engineer."));
    EXPECT_TRUE(sink.HasConsole("C: Client c1,  Player 4: selected bonus engineer"));
    Apply(Ints(KaGameMessage::PlyrMoveBonusWorkerPick, {4, 2}));
    EXPECT_TRUE(Worker(s, "p4s0").bHired);
    // Any other kind hires nobody.
    const std::string before = KaGameStateDigest::Describe(s);
    Apply(Ints(KaGameMessage::PlyrMoveBonusWorkerPick, {4, 1}));
    EXPECT_EQ(KaGameStateDigest::Describe(s), before);
}

TEST_F(MainBoard, MoneyBonusAddsAndLogs)
{
    KaGameMessage m;
    KaCodecSvrCommandGiveMoneyBonus c;
    c.iSeat = 3;
    c.iAmount = 4;
    // The command is packed into an ordinary message, so the test covers decoding as well as the
    // payment, 10 + 4 = 14.
    c.Encode(m, 0x5E4);
    Apply(m);
    EXPECT_EQ(P(3).iMoney, 14);
    EXPECT_TRUE(sink.HasConsole("C: Client c1,  Player 3: gets $4 bonus."));
    EXPECT_TRUE(sink.HasHud("P3 gets $4 bonus."));
}

TEST_F(MainBoard, EndTurnOfTheLastSeatStartsANewRound)
{
    s.m_iCurrentSeat = 4;
    // This and the next three lines put the seat in the state of a turn in progress, so that each
    // reset checked below is a real change.
    P(4).bMayPlace = false;
    P(4).bRetrieved = true;
    P(4).bBombActionDone = true;
    P(4).iSpyPlacementsLeft = 2;
    // Gives EndTurn a snapshot to discard, so that the count of 0 below says something.
    s.CaptureUndoState();
    Apply(SeatMove(KaGameMessage::PlyrMoveEndTurn, 4));
    // After seat 4 the turn wraps to seat 1, and only this wrap raises the round, from 1 to 2.
    EXPECT_EQ(s.m_iCurrentSeat, 1);
    EXPECT_EQ(s.m_iRound, 2);
    EXPECT_TRUE(P(4).bMayPlace);
    EXPECT_FALSE(P(4).bRetrieved);
    EXPECT_FALSE(P(4).bBombActionDone);
    EXPECT_EQ(P(4).iSpyPlacementsLeft, 0);
    EXPECT_EQ(s.GetUndoCount(), 0);
    EXPECT_EQ(sink.Window(), std::vector<std::string>{"- Round 2 -"});
    // The order matters: the old turn is closed, then the round is announced, then the new turn
    // opens.
    EXPECT_EQ(sink.Console(), (std::vector<std::string>{
                                  "C: Client c1 -------------------------------End turn Player 4:",
                                  "C: ====================================================================== Round 2",
                                  "C: Client c1 -----------------------------Start turn Player 1:"}));
    // The contrast: ending a turn that is not the last seat's moves on to seat 2 and leaves the
    // round at 2.
    Apply(SeatMove(KaGameMessage::PlyrMoveEndTurn, 1));
    EXPECT_EQ(s.m_iCurrentSeat, 2);
    EXPECT_EQ(s.m_iRound, 2);
}
