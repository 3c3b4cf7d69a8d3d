// Building and bomb cards in play: building placements with their inputs, outputs, options and
// hires, spy placements, bomb builds, tests and loads, airstrikes, repairs and retrieval.
#include <gtest/gtest.h>

#include "RulesTestKit.h"

using namespace rulestest;
using L = KaGameBitBoardLocation;

namespace
{
// Each test starts from a fresh four-seat game with seat 1 to move. A test sets cards and stocks
// directly in s, encodes a move with one of the builders below, hands it to Apply, and then checks
// the state and the lines and sounds that sink recorded.
class Cards : public ::testing::Test
{
protected:
    void SetUp() override { Start(4); }
    // Can run again inside a test, as SetUp or Start(2), to begin a new game. Tests fetch their
    // cards after calling it, because the cards are set up for the game then in progress.
    void Start(int players)
    {
        // The same s serves every start in a test, so the previous game is taken down before the
        // next one is built.
        s.Deinit();
        StartBareGame(s, players, 23);
        s.m_iCurrentSeat = 1;
        for (int seat = 1; seat <= players; ++seat)
        {
            // Only engineer 0 and scientist 0 of each seat are hired here, for seat 2 "p2e0" and
            // "p2s0". A test that needs a second one, such as p1e1, hires it itself; the laborers
            // are used without this step.
            Worker(s, ("p" + std::to_string(seat) + "e0").c_str()).bHired = true;
            Worker(s, ("p" + std::to_string(seat) + "s0").c_str()).bHired = true;
        }
        // Many tests compare the whole list of player lines or sounds, so anything recorded during
        // setup has to go first.
        sink.Clear();
    }
    // Feeds the move straight to the state and returns nothing, so a test recognises a refused
    // move by the state it leaves behind.
    void Apply(const KaGameMessage& m) { s.HandleMessage(&m); }
    // Seats count from 1. The result is dereferenced unchecked, so the seat must exist in the game
    // last started.
    KaGameBitPlayer& P(int seat) { return *s.GetPlayer(seat); }

    // A building card of the deck, taken out of the market, given to a seat and cleared to a
    // plain Factory that needs nothing and gives nothing; the test sets what it needs.
    KaGameBitCardBuilding& Building(int owner, int index = 10)
    {
        // The card is changed in place in the deck. A second card in the same test needs another
        // index, as in Building(2, 11); the same index would wipe and hand over the first card
        // again.
        KaGameBitCardBuilding& c = *s.m_BuildingDeck.GetCard(index);
        // The id is kept across the wipe because moves name the card by it.
        const int id = c.iId;
        c.CopyFrom(KaGameBitCardBuilding());
        c.iId = id;
        c.iOwner = owner;
        return c;
    }
    // A bomb card given to a seat with the needs and points given.
    KaGameBitCardBomb& Bomb(int owner, int index, bool plutonium, int low, int high)
    {
        // Unlike Building, this does not wipe the card: fields not set here, such as the name that
        // the expected lines read back, stay as the deck has them.
        KaGameBitCardBomb& c = *s.m_BombDeck.GetCard(index);
        c.iOwner = owner;
        c.iDealtSlot = -1;
        // The flag picks both the type and the material. With true the bomb is type 1 and needs 1
        // plutonium and no uranium; with false it is type 0 and needs 2 uranium and no plutonium.
        c.iBombType = plutonium ? 1 : 0;
        c.iInEngineer = 1;
        c.iInScientist = 1;
        c.iInUranium = plutonium ? 0 : 2;
        c.iInPlutonium = plutonium ? 1 : 0;
        c.iLoadCost = 3;
        c.iOutPointsLow = low;
        c.iOutPointsHigh = high;
        return c;
    }
    // Encodes a placement on a building card. Worker and hire names become handles through H and
    // fill the slots in the order given, so neither list may be longer than its array in the
    // codec.
    KaGameMessage OnBuilding(int seat, int id, std::initializer_list<const char*> workers,
                             std::initializer_list<const char*> hires = {}, const char* output = nullptr,
                             const char* input = nullptr)
    {
        KaCodecPlyrMovePlaceOnBuilding c;
        c.iSeat = seat;
        c.iBuildingId = id;
        int i = 0;
        for (const char* w : workers)
            c.hWorkers[i++] = H(w);
        // Hires have their own array, so the index starts again at 0.
        i = 0;
        for (const char* h : hires)
            c.hHires[i++] = H(h);
        // A zero handle means that no option was chosen. The rules then fall back to a default
        // where there is one, such as paying cake instead of uranium.
        c.hOutputOption = output ? H(output) : 0;
        c.hInputOption = input ? H(input) : 0;
        KaGameMessage m;
        c.Encode(m);
        return m;
    }
    // The bomb counterpart of OnBuilding; it carries only workers, with no hires or options.
    KaGameMessage OnBomb(int seat, int id, std::initializer_list<const char*> workers)
    {
        KaCodecPlyrMovePlaceOnBomb c;
        c.iSeat = seat;
        c.iBombId = id;
        int i = 0;
        for (const char* w : workers)
            c.hWorkers[i++] = H(w);
        KaGameMessage m;
        c.Encode(m);
        return m;
    }
    // The two flags choose the kind of strike: fighters set is fighter against fighter, bombers
    // set is fighter against bomber, and neither set is a bomber against the building. The strikes
    // on aircraft below mostly pass -1 as the building.
    KaGameMessage Strike(int a, int t, int building, bool fighters, bool bombers)
    {
        KaCodecPlyrMoveAirstrike c;
        c.iAttackerSeat = a;
        c.iTargetSeat = t;
        c.iBuildingId = building;
        c.bStrikeFighters = fighters;
        c.bStrikeBombers = bombers;
        KaGameMessage m;
        c.Encode(m);
        return m;
    }

    // Members are destroyed in reverse order, so the sink declared first outlives the state.
    RecordingSink sink;
    ClientState s;
};
} // namespace

// The seat holds $10 and the card asks for 50, while the one laborer would satisfy the worker
// need, so money alone causes the refusal. The output of 3 would show up in the digest if it were
// paid out anyway.
TEST_F(Cards, RefusedBuildingPlacementOnlyClearsMayPlace)
{
    KaGameBitCardBuilding& card = Building(1);
    card.iInAnyWorker = 1;
    card.iInMoney = 50;
    card.iOutMoney = 3;
    KaGameMessage m = OnBuilding(1, card.iId, {"p1l0"});
    std::string before = KaGameStateDigest::Describe(s);
    Apply(m);
    EXPECT_FALSE(P(1).bMayPlace);
    // The flag is the one expected change. Putting it back lets a single comparison cover the rest
    // of the state.
    P(1).bMayPlace = true;
    EXPECT_EQ(KaGameStateDigest::Describe(s), before);
}

// The card takes a scientist and either 2 cake or 1 uranium, and gives 1 plutonium. The first use
// names no option and pays cake, 5 - 2 = 3; the second names uranium and pays 2 - 1 = 1, leaving
// the cake at 3.
TEST_F(Cards, BuildingPlacementPaysInputsAndGainsOutputs)
{
    KaGameBitCardBuilding& card = Building(1);
    card.iBuildingType = KaGameBitCardBuilding::TypeReactor;
    card.iInScientist = 1;
    card.iInOptionCake = 2;
    card.iInOptionUranium = 1;
    card.iOutPlutonium = 1;
    P(1).iYellowcake = 5;
    P(1).iUranium = 2;
    Apply(OnBuilding(1, card.iId, {"p1s0", "p1l0"}));
    EXPECT_EQ(P(1).iYellowcake, 3) << "without the uranium option the cake is paid";
    EXPECT_EQ(P(1).iUranium, 2);
    EXPECT_EQ(P(1).iPlutonium, 1);
    EXPECT_TRUE(card.bOccupied);
    EXPECT_EQ(Worker(s, "p1s0").iBuildingId, card.iId);
    EXPECT_TRUE(Worker(s, "p1l0").IsFree()) << "a card that takes only a scientist leaves the laborer free";
    EXPECT_EQ(sink.Hud(), std::vector<std::string>{"P1 uses Reactor Building Card.  Gains 1 Plutonium."});
    EXPECT_EQ(sink.Sounds(), std::vector<std::uint32_t>{0x1E1EA218});
    EXPECT_TRUE(sink.HasConsole("C: Client c1,  Player 1: uses building card with id: " + std::to_string(card.iId)));
    EXPECT_TRUE(sink.HasConsole("C: Uses worker p1s0"));
    EXPECT_TRUE(sink.HasConsole("C: Spent 2 YellowCake, Had 5, now has 3 YellowCake total."));

    // Card and scientist are released by hand, so the second use needs no retrieval move, which
    // would change more of the state.
    card.bOccupied = false;
    Worker(s, "p1s0").iBuildingId = -1;
    Apply(OnBuilding(1, card.iId, {"p1s0"}, {}, nullptr, "PlayerSelectedOptionUranium"));
    EXPECT_EQ(P(1).iUranium, 1);
    EXPECT_EQ(P(1).iYellowcake, 3);
}

TEST_F(Cards, NoOptionPaymentWithoutAnUraniumOption)
{
    KaGameBitCardBuilding& card = Building(1);
    card.iInAnyWorker = 1;
    // The uranium side of the choice stays at zero on the cleared card, so there is no either-or
    // price to settle and the 4 cake remain untouched.
    card.iInOptionCake = 2;
    P(1).iYellowcake = 4;
    Apply(OnBuilding(1, card.iId, {"p1l0"}));
    EXPECT_EQ(P(1).iYellowcake, 4);
}

namespace
{
// One row of the output table. The member pointers let a single loop body set any output column
// and read back any stock.
struct OutputCase
{
    int KaGameBitCardBuilding::*column;
    // Null for outputs that are paid without a choice by the player.
    const char* option;
    int KaGameBitPlayer::*stock;
    int gained;
    // Appended directly to "P1 uses Factory Building Card.", hence the two leading spaces; empty
    // when nothing is gained.
    const char* part;
    // Zero stands for no sound at all, not for a sound with that id.
    std::uint32_t sound;
};
} // namespace

TEST_F(Cards, EachOutputHasItsStockPartAndSound)
{
    using B = KaGameBitCardBuilding;
    using Pl = KaGameBitPlayer;
    // Every column is set to 2, so each paying row gains 2. For fighters and bombers, the choices
    // ending in 1 and 2 both pay from the same column.
    static const OutputCase kCases[] = {
        {&B::iOutPlutonium, nullptr, &Pl::iPlutonium, 2, "  Gains 2 Plutonium.", 0x1E1EA218},
        {&B::iOutUranium, nullptr, &Pl::iUranium, 2, "  Gains 2 Uranium.", 0x799FFC38},
        {&B::iOutMoney, nullptr, &Pl::iMoney, 2, "  Gains $2.", 0x280DBD29},
        {&B::iOutCake, nullptr, &Pl::iYellowcake, 2, "  Gains 2 Yellowcake.", 0xA34BFF8B},
        {&B::iOutFighter, nullptr, &Pl::iFighters, 2, "  Gains 2 Fighter(s).", 0x5D943368},
        {&B::iOutBomber, nullptr, &Pl::iBombers, 2, "  Gains 2 Bomber(s).", 0x55226440},
        {&B::iOutOptionMoney, "PlayerSelectedOptionMoney2", &Pl::iMoney, 2, "  Gains $2.", 0x280DBD29},
        {&B::iOutOptionFighters, "PlayerSelectedOptionFighters1", &Pl::iFighters, 2, "  Gains 2 Fighter(s).",
         0x5D943368},
        {&B::iOutOptionFighters, "PlayerSelectedOptionFighters2", &Pl::iFighters, 2, "  Gains 2 Fighter(s).",
         0x5D943368},
        {&B::iOutOptionBombers, "PlayerSelectedOptionBombers1", &Pl::iBombers, 2, "  Gains 2 Bomber(s).", 0x55226440},
        {&B::iOutOptionBombers, "PlayerSelectedOptionBombers2", &Pl::iBombers, 2, "  Gains 2 Bomber(s).", 0x55226440},
        // An option not chosen gives nothing.
        {&B::iOutOptionBombers, "PlayerSelectedOptionMoney2", &Pl::iBombers, 0, "", 0},
    };
    for (const OutputCase& c : kCases)
    {
        SCOPED_TRACE(c.part);
        // A new game for each row keeps stocks, the occupied card and recorded lines of one row
        // out of the next.
        SetUp();
        KaGameBitCardBuilding& card = Building(1);
        card.iInAnyWorker = 1;
        card.*c.column = 2;
        // Seats do not start with empty stocks, so the gain is measured against the value before
        // the move; money, for instance, goes from 10 to 12.
        const int before = P(1).*c.stock;
        Apply(OnBuilding(1, card.iId, {"p1l0"}, {}, c.option));
        EXPECT_EQ(P(1).*c.stock, before + c.gained);
        EXPECT_EQ(sink.Hud(), std::vector<std::string>{std::string("P1 uses Factory Building Card.") + c.part});
        // The whole list is compared, so an extra sound fails the row as well as a missing one.
        EXPECT_EQ(sink.Sounds(), c.sound ? std::vector<std::uint32_t>{c.sound} : std::vector<std::uint32_t>{});
    }
}

// With no hires named, the University still accepts the worker and says so. In the second use a
// contract engineer passes to seat 1, while p1s1 and p1s2 already belong to it and only become
// hired.
TEST_F(Cards, UniversityHiresNamedWorkersOrNobody)
{
    KaGameBitCardBuilding& card = Building(1);
    card.iBuildingType = KaGameBitCardBuilding::TypeUniversity;
    card.iInAnyWorker = 1;
    Apply(OnBuilding(1, card.iId, {"p1l0"}));
    EXPECT_EQ(sink.Hud(), std::vector<std::string>{"P1 uses University Building Card.  Hires no Workers."});

    sink.Clear();
    card.bOccupied = false;
    // Only the card was released above; p1l0 still stands on it, so another laborer is used.
    Apply(OnBuilding(1, card.iId, {"p1l1"}, {"cone0", "p1s1", "p1s2"}));
    EXPECT_TRUE(Worker(s, "cone0").bHired);
    EXPECT_EQ(Worker(s, "cone0").iOwner, 1);
    EXPECT_TRUE(Worker(s, "p1s1").bHired);
    EXPECT_EQ(sink.Hud(), std::vector<std::string>{
                              "P1 uses University Building Card.  Hires 1 Engineer.  Hires 2 Scientists."});
    // Three workers are hired but two sounds play: one for each kind of worker, not one for each
    // hire.
    EXPECT_EQ(sink.Sounds(), (std::vector<std::uint32_t>{0x1CDFDD06, 0x6CC05D14}));
}

// The player line names the kind of card used; the console line keeps its card id.
TEST_F(Cards, ThePlayerLineNamesTheCardsKind)
{
    using B = KaGameBitCardBuilding;
    const struct
    {
        int type;
        const char* line;
    } kCases[] = {{B::TypeFactory, "P1 uses Factory Building Card."},
                  {B::TypeMine, "P1 uses Mine Building Card."},
                  {B::TypeUniversity, "P1 uses University Building Card.  Hires no Workers."},
                  {B::TypePlant, "P1 uses Plant Building Card."},
                  {B::TypeReactor, "P1 uses Reactor Building Card."}};
    for (const auto& c : kCases)
    {
        SCOPED_TRACE(c.line);
        SetUp();
        KaGameBitCardBuilding& card = Building(1);
        // Building leaves a plain Factory, so the kind has to be set after it.
        card.iBuildingType = c.type;
        card.iInAnyWorker = 1;
        Apply(OnBuilding(1, card.iId, {"p1l0"}));
        EXPECT_EQ(sink.Hud(), std::vector<std::string>{c.line});
        EXPECT_TRUE(sink.HasConsole("C: Client c1,  Player 1: uses building card with id: " + std::to_string(card.iId)));
    }
}

// The card offers 4 laborers while only conl2 and conl3 are left in the supply, so two are hired
// and the other two attempts each log that none is available.
TEST_F(Cards, FourLaborerCardHiresWhatTheSupplyHas)
{
    KaGameBitCardBuilding& card = Building(1);
    card.iBuildingType = KaGameBitCardBuilding::TypeUniversity;
    card.iInAnyWorker = 1;
    card.iOutLaborer = 4;
    // Being hired is enough to take a contract laborer out of the supply; no owner is set here.
    Worker(s, "conl0").bHired = true;
    Worker(s, "conl1").bHired = true;
    Apply(OnBuilding(1, card.iId, {"p1l0"}));
    EXPECT_EQ(Worker(s, "conl2").iOwner, 1);
    EXPECT_EQ(Worker(s, "conl3").iOwner, 1);
    EXPECT_EQ(sink.Hud(), std::vector<std::string>{"P1 uses University Building Card.  Hires 2 Laborers."});
    std::vector<std::string> console = sink.Console();
    // The last four console lines are the four hiring attempts, one line each.
    std::vector<std::string> tail(console.end() - 4, console.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"C: Hires Laborer: conl2", "C: Hires Laborer: conl3",
                                              "C: Cannot hire any more laborers.  None available.",
                                              "C: Cannot hire any more laborers.  None available."}));

    sink.Clear();
    card.bOccupied = false;
    Apply(OnBuilding(1, card.iId, {"p1l1"}));
    console = sink.Console();
    tail.assign(console.end() - 4, console.end());
    // When the very first attempt fails, its line lacks the word "more"; the later three have it.
    EXPECT_EQ(tail, (std::vector<std::string>{"C: Cannot hire any laborers.  None available.",
                                              "C: Cannot hire any more laborers.  None available.",
                                              "C: Cannot hire any more laborers.  None available.",
                                              "C: Cannot hire any more laborers.  None available."}));
    // With a laborer output that hires nobody, the player line adds nothing, unlike a University
    // without one, which says "Hires no Workers."
    EXPECT_EQ(sink.Hud(), std::vector<std::string>{"P1 uses University Building Card."});
}

TEST_F(Cards, SpyPlacementUsesAnOpponentsBuildingNeverAMarketCard)
{
    KaGameBitCardBuilding& theirs = Building(2);
    theirs.iInAnyWorker = 1;
    theirs.iOutMoney = 2;
    P(1).iSpies = 2;
    P(1).iSpyPlacementsLeft = 2;
    Apply(OnBuilding(1, theirs.iId, {"p1l0"}));
    // The starting $10 plus the card's 2: the spy's seat takes the output, not the card's owner.
    EXPECT_EQ(P(1).iMoney, 12);
    EXPECT_EQ(P(1).iSpyPlacementsLeft, 1);
    EXPECT_TRUE(sink.HasHud("P1 uses spy in opponent's Factory Building Card.  Gains $2."));
    // The fraction is placements left over spies owned: 2 - 1 = 1, out of 2.
    EXPECT_TRUE(sink.HasConsole("C: Takes advantage of espionage!, Has 1/2 spy placements remaining."));

    // A card still in the market belongs to nobody: no spy can use it.
    KaGameBitCardBuilding* market = MarketCard(s, 0);
    // The market card is made open to any worker and free of charge, so that only its lack of an
    // owner can refuse the move.
    market->iInAnyWorker = 1;
    market->iInMoney = 0;
    P(1).bMayPlace = true;
    const std::string before = KaGameStateDigest::Describe(s);
    Apply(OnBuilding(1, market->iId, {"p1l1"}));
    // A refused building placement clears this flag, so it is set again to match the snapshot,
    // which was taken with it true.
    P(1).bMayPlace = true;
    EXPECT_EQ(KaGameStateDigest::Describe(s), before);
    EXPECT_FALSE(s.CanUseAnyBuildingCard(3)) << "without spies no other seat may use the card";
}

TEST_F(Cards, BombBuildTestAndLoadScoreAndLog)
{
    // SetUp began a four-seat game. The token value and winning score expected below are those for
    // two players, so the game is restarted before the bombs are prepared.
    Start(2);
    KaGameBitCardBomb& pu1 = Bomb(1, 0, true, 3, 6);
    KaGameBitCardBomb& pu2 = Bomb(1, 1, true, 5, 9);
    P(1).iPlutonium = 2;
    // The first engineer and scientist stay on pu1 once it is built, so pu2 needs a second pair.
    Worker(s, "p1e1").bHired = true;
    Worker(s, "p1s1").bHired = true;

    Apply(OnBomb(1, pu1.iId, {"p1e0", "p1s0", "p1l0"}));
    EXPECT_TRUE(pu1.bBuilt);
    EXPECT_EQ(P(1).iPlutonium, 1);
    EXPECT_EQ(P(1).iScore, 3);
    EXPECT_TRUE(P(1).bBombActionDone);
    EXPECT_EQ(Worker(s, "p1l0").iBombId, pu1.iId) << "every named worker stands on the bomb";
    // Building scores the low value. The target with two players is 70, so 70 - 3 = 67 remain.
    EXPECT_TRUE(sink.HasHud("P1 builds the bomb, " + std::string(pu1.GetNameCStr()) +
                            ".  Earns 3 points.  Needs 67 more to win."));
    EXPECT_TRUE(sink.HasConsole("C: Player 1 Score: 3"));
    EXPECT_TRUE(sink.HasConsole("C: Uses 1 Plutonium.  Had 2, now has 1 Plutonium."));

    Apply(OnBomb(1, pu2.iId, {"p1e1", "p1s1"}));
    EXPECT_EQ(P(1).iScore, 8);

    // The test takes the best free token (6 with two players); the tested bomb stops scoring and
    // the other plutonium bomb scores high.
    sink.Clear();
    Apply(Ints(KaGameMessage::PlyrMoveBombTestPick, {1, pu1.iId}));
    EXPECT_TRUE(pu1.bTested);
    EXPECT_EQ(pu1.iOwner, -1);
    EXPECT_EQ(pu1.iTester, 1);
    EXPECT_EQ(s.m_ImplosionTokens.FindHeldBy(1)->iValue, 6);
    // Before the test the score was 3 + 5 = 8. The token brings 6, pu1 loses its 3, and pu2 rises
    // from 5 to 9, which gives 15, hence "Earns 7 points" and 70 - 15 = 55 to go.
    EXPECT_EQ(P(1).iScore, 6 + 9);
    // The builders leave the tested bomb and are tied to the token instead, through its value.
    EXPECT_EQ(Worker(s, "p1e0").iBombId, -1);
    EXPECT_EQ(Worker(s, "p1e0").iImplosionValue, 6);
    EXPECT_EQ(sink.Sounds(), std::vector<std::uint32_t>{0xA2788422});
    EXPECT_EQ(sink.Hud(), (std::vector<std::string>{"P1 tests the bomb, " + std::string(pu1.GetNameCStr()) + ".",
                                                    "P1 tests the bomb, " + std::string(pu1.GetNameCStr()) +
                                                        ".  Earns 7 points.  Needs 55 more to win."}));
    EXPECT_TRUE(sink.HasConsole("C: Earned 6 points from the Implosion Counter"));
    EXPECT_TRUE(sink.HasConsole("C: Lost 3 points from the tested bomb"));

    // A seat that holds a token tests nothing more.
    const std::string before = KaGameStateDigest::Describe(s);
    Apply(Ints(KaGameMessage::PlyrMoveBombTestPick, {1, pu2.iId}));
    EXPECT_EQ(KaGameStateDigest::Describe(s), before);

    // Loading with exactly the load cost.
    P(1).iMoney = 3;
    sink.Clear();
    // Loading costs the $3 and the seat's one bomber, and adds 5 points: 15 + 5 = 20, so 50
    // remain.
    Apply(Ints(KaGameMessage::PlyrMoveBombLoadPick, {1, pu2.iId}));
    EXPECT_TRUE(pu2.bLoaded);
    EXPECT_EQ(P(1).iMoney, 0);
    EXPECT_EQ(P(1).iBombers, 0);
    EXPECT_EQ(P(1).iScore, 6 + 9 + 5);
    EXPECT_TRUE(sink.HasConsole("C: User 1 bomber, Had $1, now has $0 total."));
    EXPECT_TRUE(sink.HasHud("P1 loads the bomb, " + std::string(pu2.GetNameCStr()) +
                            ".  Earns 5 points.  Needs 50 more to win."));
}

// The bombs are marked as built directly, since only the order of the tests matters: the first
// tester takes the 6, the second is left with 0.
TEST_F(Cards, SecondTestOfTwoPlayersTakesTheZeroToken)
{
    Start(2);
    KaGameBitCardBomb& a = Bomb(1, 0, true, 3, 6);
    KaGameBitCardBomb& b = Bomb(2, 1, true, 3, 6);
    a.bBuilt = true;
    b.bBuilt = true;
    Apply(Ints(KaGameMessage::PlyrMoveBombTestPick, {1, a.iId}));
    Apply(Ints(KaGameMessage::PlyrMoveBombTestPick, {2, b.iId}));
    EXPECT_EQ(s.m_ImplosionTokens.FindHeldBy(1)->iValue, 6);
    EXPECT_EQ(s.m_ImplosionTokens.FindHeldBy(2)->iValue, 0);
}

// Seat 1 has the workers and twice the uranium needed, but the bomb is seat 2's. The digest is
// compared without restoring bMayPlace, which the refused building placement does need.
TEST_F(Cards, BombMovesThatTheRulesRefuseChangeNothing)
{
    KaGameBitCardBomb& theirs = Bomb(2, 0, false, 4, 4);
    P(1).iUranium = 4;
    const std::string before = KaGameStateDigest::Describe(s);
    Apply(OnBomb(1, theirs.iId, {"p1e0", "p1s0"}));
    Apply(Ints(KaGameMessage::PlyrMoveBombTestPick, {1, theirs.iId}));
    Apply(Ints(KaGameMessage::PlyrMoveBombLoadPick, {1, theirs.iId}));
    EXPECT_EQ(KaGameStateDigest::Describe(s), before);
}

// Each seat starts with one fighter and one bomber, and the strikes run on the same stocks one
// after another, so their order matters: the bomber spent on the building is still there because
// the earlier strikes cost only fighters.
TEST_F(Cards, AirstrikesFollowTheirFlags)
{
    KaGameBitCardBuilding& target = Building(2);
    KaGameBitCardBuilding& other = Building(3, 11);
    // Fighters against fighters.
    Apply(Strike(1, 2, -1, true, false));
    EXPECT_EQ(P(1).iFighters, 0);
    EXPECT_EQ(P(2).iFighters, 0);
    EXPECT_TRUE(sink.HasHud("P1 airstrikes P2's Fighters."));
    // A fighter strike on a seat without fighters changes nothing but the first line.
    sink.Clear();
    P(1).iFighters = 1;
    std::string before = KaGameStateDigest::Describe(s);
    Apply(Strike(1, 2, target.iId, true, false));
    EXPECT_EQ(KaGameStateDigest::Describe(s), before);
    EXPECT_EQ(sink.Console(), std::vector<std::string>{"C: Player 1 airstrikes Player 2."});
    // A fighter against a bomber.
    Apply(Strike(1, 2, -1, false, true));
    EXPECT_EQ(P(1).iFighters, 0);
    EXPECT_EQ(P(2).iBombers, 0);
    EXPECT_TRUE(sink.HasConsole("C: Player 2 had 1 Bombers. Now has 0"));
    // A bomber against the target's building.
    sink.Clear();
    Apply(Strike(1, 2, target.iId, false, false));
    EXPECT_EQ(P(1).iBombers, 0);
    EXPECT_EQ(target.iDamage, 1);
    EXPECT_TRUE(sink.HasConsole("C: Building card with id " + std::to_string(target.iId) +
                                " had 0 damage.  Now has 1"));
    EXPECT_TRUE(sink.HasHud("P1 airstrikes P2's Buildings."));
    EXPECT_EQ(sink.Sounds(), std::vector<std::uint32_t>{0x9C879EE9});
    // A building of another seat than the target is never hit.
    P(1).iBombers = 1;
    // The attacker names seat 2 but the building belongs to seat 3. The strike is dropped whole,
    // so the bomber is not spent either.
    Apply(Strike(1, 2, other.iId, false, false));
    EXPECT_EQ(other.iDamage, 0);
    EXPECT_EQ(P(1).iBombers, 1);
}

// Seat 1 is the current seat and repairs without paying here. Seat 2 pays for each repair by how
// many it has made.
TEST_F(Cards, RepairPricesFollowTheSeatAndItsOrdinal)
{
    KaGameBitCardBuilding& mine = Building(1);
    KaGameBitCardBuilding& theirs = Building(2, 11);
    mine.iDamage = 2;
    theirs.iDamage = 5;
    P(2).iMoney = 20;
    auto repair = [&](int seat, int id, bool done) {
        KaCodecPlyrMoveRepairPick c;
        c.iSeat = seat;
        c.iBuildingId = id;
        c.bDone = done;
        KaGameMessage m;
        c.Encode(m);
        Apply(m);
    };
    repair(1, mine.iId, false);
    EXPECT_EQ(P(1).iMoney, 10) << "the current seat paid at the Repair location";
    EXPECT_EQ(mine.iDamage, 1);
    EXPECT_TRUE(sink.HasHud("P1 repairs a building."));
    // From $20 the repairs cost 2, 3 and 5, and the fourth is free. Four repairs also bring the
    // damage from 5 to 1.
    for (int expected : {18, 15, 10, 10})
    {
        repair(2, theirs.iId, false);
        EXPECT_EQ(P(2).iMoney, expected);
    }
    EXPECT_TRUE(sink.HasHud("P2 repairs a building.  Spends $5"));
    EXPECT_EQ(theirs.iDamage, 1);
    // Nobody repairs another seat's building.
    repair(2, mine.iId, false);
    EXPECT_EQ(mine.iDamage, 1);

    // The picker is set by hand so that the closing move comes from the seat whose turn it is to
    // repair; with bDone set, the building id of -1 names no card.
    s.m_iRepairPicker = 2;
    repair(2, -1, true);
    EXPECT_EQ(P(2).iRepairOrdinal, 1);
    EXPECT_EQ(s.m_iRepairPicker, -1);
    EXPECT_TRUE(sink.HasConsole("C: Client c1,  Player 2: is done repairing."));
}

// Seat 1 retrieves while workers of both seats stand on the main board, on its own card and on
// seat 2's card, to show which of them move and which stay.
TEST_F(Cards, RetrievalFreesTheSeatAndSendsContractWorkersBack)
{
    KaGameBitCardBuilding& mine = Building(1);
    mine.iInAnyWorker = 1;
    KaGameBitCardBuilding& theirs = Building(2, 11);
    theirs.iInAnyWorker = 1;
    // Seat 1: a laborer on the board, a contract engineer on its own card, a contract laborer on
    // seat 2's card as a spy; seat 2: a laborer on seat 1's card as a spy.
    Worker(s, "cone0").bHired = true;
    Worker(s, "cone0").iOwner = 1;
    Worker(s, "conl0").bHired = true;
    Worker(s, "conl0").iOwner = 1;
    Apply(rulestest::MainBoard(1, L::FactoryFighters, H("p1l0")));
    P(1).bMayPlace = true;
    Apply(OnBuilding(1, mine.iId, {"cone0"}));
    P(1).bMayPlace = true;
    P(1).iSpyPlacementsLeft = 1;
    Apply(OnBuilding(1, theirs.iId, {"conl0"}));
    P(2).iSpyPlacementsLeft = 1;
    // cone0 still stands on this card; clearing the flag lets seat 2's spy join it, so the
    // retrieval has to free two workers of different owners from one card.
    mine.bOccupied = false;
    Apply(OnBuilding(2, mine.iId, {"p2l0"}));
    // Seat 2's contract engineer and own scientist stand on the Design Bomb location.
    Worker(s, "cone1").bHired = true;
    Worker(s, "cone1").iOwner = 2;
    P(2).bMayPlace = true;
    Apply(rulestest::MainBoard(2, L::DesignBomb, H("cone1"), H("p2s0")));

    // Drops the lines and sounds of the placements above, so the exact comparisons at the end see
    // only the retrieval.
    sink.Clear();
    P(1).bMayPlace = true;
    Apply(SeatMove(KaGameMessage::PlyrMoveRetrieveWorkers, 1));
    EXPECT_FALSE(P(1).bMayPlace);
    EXPECT_TRUE(P(1).bRetrieved);
    EXPECT_TRUE(Worker(s, "p1l0").IsFree());
    EXPECT_FALSE(s.m_BoardLocations.FindByType(L::FactoryFighters)->bOccupied);
    EXPECT_FALSE(Worker(s, "cone0").bHired);
    EXPECT_EQ(Worker(s, "cone0").iOwner, -1);
    EXPECT_TRUE(Worker(s, "p2l0").IsFree()) << "workers on the seat's own card come back to their owner";
    EXPECT_FALSE(mine.bOccupied);
    // conl0 is a contract worker too, but it stands on another seat's card rather than on the main
    // board, so it keeps its place and stays hired.
    EXPECT_EQ(Worker(s, "conl0").iBuildingId, theirs.iId) << "a spy on an opponent's card stays";
    EXPECT_TRUE(Worker(s, "conl0").bHired);
    // Every contract worker on the board goes back to the supply; the Design Bomb location stays
    // taken while seat 2's scientist stands on it.
    EXPECT_FALSE(Worker(s, "cone1").bHired);
    EXPECT_TRUE(s.m_BoardLocations.FindByType(L::DesignBomb)->bOccupied);
    EXPECT_EQ(sink.Hud(), std::vector<std::string>{"P1 retrieves all workers."});
    EXPECT_EQ(sink.Sounds(), std::vector<std::uint32_t>{0x6CE0AED5});
}
