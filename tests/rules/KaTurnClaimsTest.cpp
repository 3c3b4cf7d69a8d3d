// What one turn allows, claim by claim as the rule book's turn page and the README put it, played
// against the rules: each row starts seat 1's turn afresh (a laborer out from its last turn,
// stocks, two buildings of its own, two of a rival's and four bomb designs), applies its moves
// with the real handlers and asks the real queries what may follow. The player bar reads the
// same flags for End Turn and Retrieve (its own test covers that it does).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "RulesTestKit.h"

using namespace rulestest;
using L = KaGameBitBoardLocation;

namespace
{
// Buildings and bomb designs of the fixture, by deck index.
enum Piece
{
    // The order matters, because Id turns the value into a deck index. Buildings come first and
    // use 10 + value, so RivalB (3) is building card 13; bombs restart at Uranium1, so Plutonium1
    // (6) is bomb card 10 + 6 - 4 = 12.
    OwnA,
    OwnB,
    RivalA,
    RivalB,
    Uranium1,
    Uranium2,
    Plutonium1,
    Plutonium2,
};

// The claims' moves and checks reach the fixture's helpers, so they are public.
class TurnClaims : public ::testing::Test
{
public:
    // GoogleTest calls this once, and the test calls it again before each claim, so it must build
    // the whole position from nothing.
    void SetUp() override
    {
        StartBareGame(s, 2, 31);
        s.m_iCurrentSeat = 1;
        Apply(Ints(KaGameMessage::DebugCommand, {KaGameState::DebugGiveAll, 1}));
        for (int i = 0; i < 4; ++i)
        {
            KaGameBitCardBuilding& c = *s.m_BuildingDeck.GetCard(10 + i);
            const int id = c.iId;
            // Wipes the card's printed costs and gains so that one worker in and one money out are
            // all that remain, with no option to choose. The id is put back because moves and
            // FindCard refer to the card by it.
            c.CopyFrom(KaGameBitCardBuilding());
            c.iId = id;
            c.iOwner = i < 2 ? 1 : 2;
            c.iInAnyWorker = 1;
            c.iOutMoney = 1;
        }
        for (int i = 0; i < 4; ++i)
        {
            KaGameBitCardBomb& c = *s.m_BombDeck.GetCard(10 + i);
            c.iOwner = 1;
            c.iDealtSlot = -1;
            // The first two designs are the uranium ones, costing 2 uranium each; the other two
            // cost 1 plutonium each. All need one engineer and one scientist, which is what Build
            // sends.
            c.iBombType = i < 2 ? 0 : 1;
            c.iInEngineer = 1;
            c.iInScientist = 1;
            c.iInUranium = i < 2 ? 2 : 0;
            c.iInPlutonium = i < 2 ? 0 : 1;
            c.iLoadCost = 2;
        }
        // Last turn seat 1 put a laborer on a location; both seats ended their turns.
        Place(L::FactoryMoneyShared);
        // Ending both seats' turns brings play back to seat 1 with its laborer still on the board,
        // which is what makes a retrieve possible.
        Apply(SeatMove(KaGameMessage::PlyrMoveEndTurn, 1));
        Apply(SeatMove(KaGameMessage::PlyrMoveEndTurn, 2));
        ASSERT_EQ(s.m_iCurrentSeat, 1);
        // The placement above took this flag down; the claims depend on the new turn having raised
        // it again.
        ASSERT_TRUE(P().bMayPlace);
    }
    void Apply(const KaGameMessage& m) { s.HandleMessage(&m); }
    KaGameBitPlayer& P() { return *s.GetPlayer(1); }
    // Maps a piece to its card's id through the deck index, the inverse of how SetUp dealt the
    // pieces out.
    int Id(Piece piece)
    {
        return piece < Uranium1 ? s.m_BuildingDeck.GetCard(10 + piece)->iId
                                : s.m_BombDeck.GetCard(10 + piece - Uranium1)->iId;
    }
    KaGameBitCardBuilding& Building(Piece piece) { return *s.m_BuildingDeck.FindCard(Id(piece)); }
    KaGameBitCardBomb& Bomb(Piece piece) { return *s.m_BombDeck.FindCard(Id(piece)); }
    // Gives the worker's name hash, the form in which moves name workers, or 0 when seat 1 has
    // none of this kind free.
    std::uint32_t Free(int kind)
    {
        const KaGameBitWorker* w = KaWorkerPool::FindFirstFreeWorkerOfPlayer(s.m_WorkerPool.ArrayOfKind(kind), 1);
        return w ? w->GetNameHash() : 0;
    }
    // Tries laborers first, so that using a building does not spend the engineers and scientists a
    // later Build needs.
    std::uint32_t AnyFree()
    {
        for (int kind : {KaGameBitWorker::KindLaborer, KaGameBitWorker::KindEngineer, KaGameBitWorker::KindScientist})
            if (std::uint32_t h = Free(kind))
                return h;
        return 0;
    }

    // The moves of a turn. Each asks first the query through which the seat players offer it
    // (a move the rules would not offer clears `offered`), then applies it.
    KaGameMessage UseMove(Piece building)
    {
        KaCodecPlyrMovePlaceOnBuilding c;
        c.iSeat = 1;
        c.iBuildingId = Id(building);
        // One worker is enough, since every fixture building asks for exactly one of any kind.
        c.hWorkers[0] = AnyFree();
        KaGameMessage m;
        c.Encode(m);
        return m;
    }
    void Place(int type)
    {
        const KaGameMessage m = MainBoard(1, type, Free(KaGameBitWorker::KindLaborer));
        // `offered` only ever goes from true to false, so one refused move marks the whole claim.
        // The queries must run before Apply, because the handler changes the flags they read.
        offered = offered && CanPlace() && s.IsMainBoardLocationOpen(type, &P()) && s.IsPlaceOnMainBoardComplete(m);
        Apply(m);
    }
    void Use(Piece building)
    {
        const KaGameMessage m = UseMove(building);
        offered = offered && !Used(building) && s.CanUseAnyBuildingCard(1) && s.IsPlaceOnBuildingComplete(m);
        Apply(m);
        // Asked again after the move: a handler that ignored it would leave the building
        // unoccupied and clear `offered`.
        offered = offered && Used(building);
    }
    void Build(Piece bomb)
    {
        KaCodecPlyrMovePlaceOnBomb c;
        c.iSeat = 1;
        c.iBombId = Id(bomb);
        // Slot 0 takes the engineer and slot 1 the scientist. A kind that has run out sends 0,
        // which the completeness query below is there to judge.
        c.hWorkers[0] = Free(KaGameBitWorker::KindEngineer);
        c.hWorkers[1] = Free(KaGameBitWorker::KindScientist);
        KaGameMessage m;
        c.Encode(m);
        offered = offered && s.IsPlaceOnBombComplete(m);
        Apply(m);
    }
    void Load(Piece bomb)
    {
        // The query is about the seat, not this bomb, so it tells only that some load is possible;
        // the claim's own check looks at the bomb.
        offered = offered && s.CanLoadBomb(1);
        Apply(Ints(KaGameMessage::PlyrMoveBombLoadPick, {1, Id(bomb)}));
    }
    void Test(Piece bomb)
    {
        offered = offered && s.CanTestBomb(1);
        Apply(Ints(KaGameMessage::PlyrMoveBombTestPick, {1, Id(bomb)}));
    }
    void Retrieve()
    {
        offered = offered && CanRetrieve();
        Apply(SeatMove(KaGameMessage::PlyrMoveRetrieveWorkers, 1));
    }

    bool Used(Piece building) { return Building(building).bOccupied; }
    bool CanPlace() { return s.CanPlaceOnMainBoard(&P()); }
    bool CanRetrieve() { return s.CanRetrieveWorkers(1); }
    // End Turn is offered once the may-place flag is down (a placement or a retrieve took it).
    bool EndTurnOffered() { return !P().bMayPlace; }

    ClientState s;
    // Cleared by the move helpers only. Moves sent straight through Apply leave it alone, which is
    // how a claim tries a forbidden move.
    bool offered = true;
};

struct Claim
{
    const char* text;
    // Plays the claim's moves on a fresh turn; `holds` then judges the position they leave.
    std::function<void(TurnClaims&)> moves;
    std::function<bool(TurnClaims&)> holds;
};
} // namespace

TEST_F(TurnClaims, EveryClaimOfTheTurnPageHoldsInTheRules)
{
    using T = TurnClaims;
    // The lambdas capture nothing and get the fixture as an argument. The first claim makes no
    // move, as the starting position alone must satisfy it.
    const Claim kClaims[] = {
        {"with workers out, the turn may begin by retrieving them", [](T&) {},
         [](T& t) { return t.CanRetrieve(); }},
        {"retrieving leaves nothing but END TURN",
         [](T& t) { t.Retrieve(); },
         [](T& t) { return !t.CanPlace() && !t.CanRetrieve() && t.P().bRetrieved && t.EndTurnOffered(); }},
        {"no retrieving once a main-board placement is made",
         [](T& t) { t.Place(L::FactoryFighters); }, [](T& t) { return !t.CanRetrieve(); }},
        {"no retrieving once a building is used", [](T& t) { t.Use(OwnA); },
         [](T& t) { return !t.CanRetrieve(); }},
        {"no retrieving once a bomb is built", [](T& t) { t.Build(Uranium1); },
         [](T& t) { return !t.CanRetrieve(); }},
        {"one main-board placement a turn", [](T& t) { t.Place(L::FactoryFighters); },
         [](T& t) { return !t.CanPlace() && t.EndTurnOffered(); }},
        {"after the main-board placement each own building once",
         [](T& t) {
             // The placement has to come first, because using a building closes the main board.
             t.Place(L::FactoryFighters);
             t.Use(OwnA);
             t.Use(OwnB);
         },
         [](T& t) { return t.Used(OwnA) && t.Used(OwnB) && !t.s.CanUseAnyBuildingCard(1); }},
        {"using a building closes the main board for the turn", [](T& t) { t.Use(OwnA); },
         [](T& t) { return t.Used(OwnA) && !t.CanPlace() && t.EndTurnOffered(); }},
        {"a rival's building only after the Intelligence Office",
         [](T& t) {
             t.Place(L::FactoryFighters);
             // Sent without Use, which would clear `offered`: the point is that the handler itself
             // turns the move down.
             t.Apply(t.UseMove(RivalA));
         },
         [](T& t) { return !t.Used(RivalA); }},
        {"after the Intelligence Office one rival building for each spy",
         [](T& t) {
             t.Place(L::Espionage);
             t.Use(RivalA);
             // The office gave one spy and RivalA used it up, so this second rival building is
             // sent raw and must stay unoccupied.
             t.Apply(t.UseMove(RivalB));
         },
         [](T& t) { return t.P().iSpies == 1 && t.Used(RivalA) && !t.Used(RivalB); }},
        {"every design there are workers and material for, in the same turn",
         [](T& t) {
             // Two designs at 2 uranium each take 4, and the check expects 4 left of the stock
             // that SetUp gave.
             t.Place(L::FactoryFighters);
             t.Use(OwnA);
             t.Build(Uranium1);
             t.Build(Uranium2);
         },
         [](T& t) { return t.Bomb(Uranium1).bBuilt && t.Bomb(Uranium2).bBuilt && t.P().iUranium == 4; }},
        {"a bomb may come before the main-board placement",
         [](T& t) {
             t.Build(Uranium1);
             t.Place(L::FactoryFighters);
         },
         [](T& t) { return t.Bomb(Uranium1).bBuilt && t.s.m_BoardLocations.FindByType(L::FactoryFighters)->bOccupied; }},
        {"a bomb alone does not end the turn's placement", [](T& t) { t.Build(Uranium1); },
         [](T& t) { return t.CanPlace() && !t.EndTurnOffered(); }},
        {"each built bomb loaded once, a bomber and its cost apiece",
         [](T& t) {
             // Each load takes one bomber, so 8 must remain after two. No built bomb is then left
             // unloaded, and CanLoadBomb turns false.
             t.Build(Uranium1);
             t.Build(Uranium2);
             t.Load(Uranium1);
             t.Load(Uranium2);
         },
         [](T& t) {
             return t.Bomb(Uranium1).bLoaded && t.Bomb(Uranium2).bLoaded && t.P().iBombers == 8 &&
                    !t.s.CanLoadBomb(1);
         }},
        {"one plutonium bomb tested, once in the game",
         [](T& t) {
             t.Build(Plutonium1);
             t.Build(Plutonium2);
             t.Test(Plutonium1);
             // Plutonium2 is built and untested, so only the earlier test can stop this one. The
             // raw move checks the handler, and CanTestBomb in the check covers the query.
             t.Apply(Ints(KaGameMessage::PlyrMoveBombTestPick, {1, t.Id(Plutonium2)}));
         },
         [](T& t) {
             return t.Bomb(Plutonium1).bTested && !t.Bomb(Plutonium2).bTested && !t.s.CanTestBomb(1) &&
                    t.s.m_ImplosionTokens.FindHeldBy(1) != nullptr;
         }},
        {"a test and loads in the same turn as builds",
         [](T& t) {
             t.Build(Plutonium1);
             t.Build(Uranium1);
             t.Test(Plutonium1);
             t.Load(Uranium1);
         },
         [](T& t) { return t.Bomb(Plutonium1).bTested && t.Bomb(Uranium1).bLoaded; }},
    };
    for (const Claim& c : kClaims)
    {
        SCOPED_TRACE(c.text);
        // Ends the game that the previous SetUp started, including the one GoogleTest ran before
        // the test body, so no claim inherits another's moves.
        s.Deinit();
        SetUp();
        // Must follow SetUp, whose own Place call also writes to this flag.
        offered = true;
        c.moves(*this);
        // Both checks are non-fatal, so a failing claim is reported under its text and the
        // remaining ones still run.
        EXPECT_TRUE(offered) << "a move of the claim is not offered";
        EXPECT_TRUE(c.holds(*this));
    }
}
