// The person's seat player in a real offline game against a computer seat: seating, the spots
// a turn offers, drops that become placements or are refused, taps, bar buttons and the
// airstrike wait.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "KaActorVisible.h"
#include "KaActorVisibleWorker.h"
#include "KaCodec.h"
#include "KaGameBitBoardLocation.h"
#include "KaGameBitPlayerHuman.h"
#include "KaGameBitWorker.h"
#include "KaGameClient.h"
#include "KaGameGlobals.h"
#include "KaGameMessage.h"
#include "KaGameServer.h"
#include "KaGameState.h"
#include "KaGuiMessage.h"
#include "KaGameBitCardBomb.h"
#include "KaGameBitCardBuilding.h"
#include "KaHudLog.h"
#include "KaPlayerWindows.h"
#include "Node.h"
#include "KaNetworkComms.h"
#include "KaUtils.h"
#include "KaWorkerParkingSpot.h"
#include "RyList.h"
#include "Touch.h"

namespace
{
// Plays a person in seat 1 against a computer seat, through a real server and client joined by the
// offline comms, and checks how the seat player moves from state to state. SetUp runs the game
// until the person is asked to act, so a test body starts with spots on offer. Tests then park
// workers, mark a spot as tapped or send named GUI events, and run frames until the expected state
// shows. Where a message must not reach the server, or a state is forced by hand, they update the
// seat alone. A second fixture adds a worker piece and a touch that its tests drive step by step.
constexpr float kFrame = 1.0f / 60.0f;
// Bounds RunUntil, so a state that never comes fails the test instead of hanging it. At 60 frames
// a second this is about 333 seconds of game time.
constexpr int kMaxFrames = 20000;

class HumanSeat : public ::testing::Test
{
protected:
    // The person's seat is requested before the computer's, and the helpers below count on that:
    // Human(), FreeWorker() and GiveAll() all use seat 1. The ASSERT at the end keeps a test body
    // from running when the game never reaches the person's first turn.
    void SetUp() override
    {
        KaUtils::SetDataRoot(VORSTAL_SOURCE_DIR "/Resources");
        KaGameBitPlayerHuman::RegisterMaker();
        KaGameGlobals::CreateNetworkCommsOffline();
        server = KaGameGlobals::CreateServerForLoadGame(0x5EA7, 7919);
        client = KaGameGlobals::CreateClient();
        client->ConnectToServer("");
        client->RequestSeatHuman();
        client->RequestSeatAiEasy();
        KaGameMessage start(server->GetServerId(), KaGameMessage::kAllClients, KaGameMessage::CliStartGame);
        KaGameGlobals::GetNetworkComms()->SendMessageToServer(start);
        // The null test has to come first, since Human() gives null until the client has a state
        // with a person in seat 1.
        ASSERT_TRUE(RunUntil([&] { return Human() != nullptr && Human()->iState == KaGameBitPlayerHuman::StateWaitAction; }));
    }
    // The player makers are static and outlive the game, so they are cleared here; otherwise the
    // next test would start with this one's registration.
    void TearDown() override
    {
        KaGameGlobals::Deinit();
        KaGameState::SetPlayerMakers(nullptr, nullptr, nullptr);
    }
    // Asks the condition before each update, so one that already holds costs no frame, and asks
    // once more after the last update. A condition may do work of its own, such as updating a
    // piece, which then runs once per game frame.
    template <class F> bool RunUntil(F&& done)
    {
        for (int i = 0; i < kMaxFrames; ++i)
        {
            if (done())
                return true;
            KaGameGlobals::Update(kFrame);
        }
        return done();
    }
    void Frames(int n)
    {
        for (int i = 0; i < n; ++i)
            KaGameGlobals::Update(kFrame);
    }
    // Looks the player up anew on each call. It is null before the client has its state, or when
    // the seat's player is not a person's; after SetUp the tests use it without a check.
    KaGameBitPlayerHuman* Human() const
    {
        KaGameBitPlayer* p = client->GetGameState() ? client->GetGameState()->GetPlayer(1) : nullptr;
        return p ? p->AsPlayerHuman() : nullptr;
    }
    // The client and the server hold separate states. A move made on the client's objects counts
    // as done when it shows in Server(), so tests compare the two by name hash or seat and not by
    // pointer.
    KaGameState& Client() const { return *client->GetGameState(); }
    KaGameState& Server() const { return *server->GetGameState(); }
    // Sends the event the way the GUI does, with the hash of its name as the first int. Most
    // events wait in the seat until its next update, so a frame must follow before the result is
    // checked; the view toggles act at once.
    void Event(const char* name)
    {
        KaGuiMessage m(KaGuiMessage::kEventToListeners, 0);
        m.AddInt(static_cast<std::int32_t>(RyHashString(name)));
        Human()->OnGuiEvent(m);
    }
    // Spots for cards have no board location and are passed over. The spot belongs to the seat,
    // which deletes its spots when it offers new ones, so don't keep the pointer across a rebuild.
    KaWorkerParkingSpot* SpotAt(int locationType) const
    {
        const RyList& spots = Human()->GetParkingSpots();
        for (RyList::Node* n = spots.First(); n != spots.End(); n = n->pNext)
        {
            KaWorkerParkingSpot* s = static_cast<KaWorkerParkingSpot*>(n->pItem);
            if (s->pBoardLocation != nullptr && s->pBoardLocation->iLocationType == locationType)
                return s;
        }
        return nullptr;
    }
    // Engineers, scientists and stocks for seat 1 through the debug command every state
    // applies; the turn's spots are then offered again.
    void GiveAll()
    {
        KaGameMessage msg;
        KaCodecDebugCommand c;
        c.iCommand = 0;
        c.iSeat = 1;
        c.Encode(msg);
        client->SendMessageToServer(msg);
        // The client's own stock rising to 40 shows that the command has gone to the server and
        // come back. A failure here leaves this helper but not the calling test.
        ASSERT_TRUE(RunUntil([&] { return Human()->iMoney >= 40; }));
        // The spots on offer were made for the old stocks. Going back to the start of the turn
        // makes them again, so tests look up their spots after calling this.
        Human()->iState = KaGameBitPlayerHuman::StateTurn;
        Frames(1);
    }
    KaGameBitWorker* FreeWorker(const RyArray<KaGameBitWorker>& kind) const
    {
        return KaWorkerPool::FindFirstFreeWorkerOfPlayer(kind, 1);
    }

    // The fixture never deletes these two; TearDown leaves them to KaGameGlobals::Deinit.
    KaGameServer* server = nullptr;
    KaGameClient* client = nullptr;
};

TEST_F(HumanSeat, APersonsSeatIsPlayedByTheSeatPlayerAndATurnOffersOpenLocations)
{
    EXPECT_EQ(client->GetHumanSeatCount(), 1);
    EXPECT_EQ(Human()->GetLocalHumanSeatCount(), 1);
    const RyList& spots = Human()->GetParkingSpots();
    ASSERT_FALSE(spots.IsEmpty());
    for (RyList::Node* n = spots.First(); n != spots.End(); n = n->pNext)
    {
        const KaWorkerParkingSpot* s = static_cast<const KaWorkerParkingSpot*>(n->pItem);
        // Stops the test before the next line reads through the pointer.
        ASSERT_NE(s->pBoardLocation, nullptr) << "no card piece stands on this board, so no card spot";
        const int type = s->pBoardLocation->iLocationType;
        // A construction spot is accepted on its type alone; other types must be open or claimable
        // by the rules of the client's own state.
        EXPECT_TRUE(type == KaGameBitBoardLocation::Construction || Client().CanClaimLocation(type, Human()) ||
                    Client().IsMainBoardLocationOpen(type, Human()))
            << type;
    }
}

TEST_F(HumanSeat, StocksBelowAPriceOfferNoSpotThere)
{
    KaGameBitPlayerHuman& h = *Human();
    const int money = h.iMoney, cake = h.iYellowcake;
    struct Case
    {
        // The stock the seat is given, then the location types that must have no spot with it. In
        // the first case, 5 money and 2 yellowcake must leave type 6 without one.
        int money, cake;
        std::vector<int> absent;
    } cases[] = {{5, 2, {6}}, {4, 3, {9, 3}}, {2, 3, {15, 19}}};
    for (const Case& c : cases)
    {
        // Changes the client's copy alone; no message is sent. The spots are worked out from the
        // stock at the moment of the call, so they are deleted and built again for each case.
        h.iMoney = c.money;
        h.iYellowcake = c.cake;
        h.RemoveAndDeleteAllWorkerParkingSpots();
        h.CreateParkingSpotsForAvailableActions();
        for (int type : c.absent)
            EXPECT_EQ(SpotAt(type), nullptr) << type;
    }
    // Puts back the stock the server still has, and the spots that go with it.
    h.iMoney = money;
    h.iYellowcake = cake;
    h.RemoveAndDeleteAllWorkerParkingSpots();
    h.CreateParkingSpotsForAvailableActions();
}

TEST_F(HumanSeat, ADroppedWorkerBecomesAPlacementAndEndTurnPassesTheTurn)
{
    KaWorkerParkingSpot* spot = SpotAt(KaGameBitBoardLocation::Construction + 4);
    ASSERT_NE(spot, nullptr);
    KaGameBitWorker* laborer = FreeWorker(Client().m_WorkerPool.Laborers);
    ASSERT_NE(laborer, nullptr);
    // End Turn before any placement is consumed without effect.
    Event("EndTurnButtonPressed");
    Frames(1);
    EXPECT_EQ(Human()->iState, KaGameBitPlayerHuman::StateWaitAction);
    // Zero means that no event is waiting. If the early press were kept, it would end the turn by
    // itself as soon as the placement was made.
    EXPECT_EQ(Human()->GetLastGuiEvent(), 0u);

    // The server has its own object for this worker, so it is found there by name hash and not by
    // the client's pointer.
    const std::uint32_t hash = laborer->GetNameHash();
    spot->AddParkedWorker(laborer);
    // Waits for both sides: the server has put the worker on a location, and the client's seat has
    // been asked again. Either one alone could hold while the other is still on its way.
    ASSERT_TRUE(RunUntil([&] {
        const KaGameBitWorker* w = Server().m_WorkerPool.FindWorkerByNameHash(hash);
        return w->iBoardLocationId != -1 && Human()->iState == KaGameBitPlayerHuman::StateWaitAction;
    }));
    // The turn's placement is used up, which is what lets the second End Turn work where the first
    // did nothing.
    EXPECT_FALSE(Human()->bMayPlace);
    Event("EndTurnButtonPressed");
    ASSERT_TRUE(RunUntil([&] { return Server().m_iCurrentSeat == 2; }));
    EXPECT_EQ(Human()->iState, KaGameBitPlayerHuman::StateIdle);
}

// Drags on slow frames: the press and the first moves, or the whole drag, reach the piece before
// its next frame.
class HumanSeatSlowFrames : public HumanSeat
{
protected:
    void SetUp() override
    {
        // The base comes first, because the worker and the state used below exist only once the
        // game is running.
        HumanSeat::SetUp();
        laborer = FreeWorker(Client().m_WorkerPool.Laborers);
        ASSERT_NE(laborer, nullptr);
        piece.pGameState = &Client();
        piece.hWorker = laborer->GetNameHash();
        // Resting in the pool (a piece without a sprite is not placed at once).
        piece.Update(kFrame);
        // Puts the piece straight at its pool place and lets it settle for 30 frames, so that
        // later distances are measured from a piece at rest.
        piece.vPosition = piece.UpdatePlacement();
        for (int i = 0; i < 30; ++i)
            piece.Update(kFrame);
        ASSERT_EQ(piece.iPlacementState, KaActorVisibleWorker::StatePool);
        // The list holds the address of the one touch, so moving the touch changes what later
        // packets carry without filling the list again.
        touches.PushBack(&touch);
    }
    // The pointer to member picks which phase of the packet gets the touch: began, moved or ended.
    // The piece gets the packet directly and no update runs here, which is how several phases can
    // arrive before one frame.
    void Send(RyList* KaInputDispatcher::InputPacket::*field)
    {
        KaInputDispatcher::InputPacket packet;
        packet.*field = &touches;
        piece.HandleTouch(packet);
    }
    // Presses and moves in four steps so that the worker would stand on the world point.
    void PressAndMoveTo(const eng::Vec2& at)
    {
        const eng::Vec2 way(at.x - piece.vPosition.x, at.y - piece.vPosition.y);
        // Turns world units into screen pixels. With k at 0.5 and a way of (100, 40), the last
        // move ends at (450, 580): 50 pixels right and 20 up from the press at (400, 600).
        const float k = g_fKaGlobalZoom * KaUtils::GetScaleY();
        const eng::Vec2 from(400.0f, 600.0f);
        touch.begin(0, from);
        Send(&KaInputDispatcher::InputPacket::pTouchesBegan);
        for (int step = 1; step <= 4; ++step)
        {
            // Runs 0.25, 0.5, 0.75, 1, so the last move covers the whole way.
            const float t = static_cast<float>(step) / 4.0f;
            // View y grows downward.
            touch.moveTo(eng::Vec2(from.x + way.x * k * t, from.y - way.y * k * t));
            Send(&KaInputDispatcher::InputPacket::pTouchesMoved);
        }
    }
    // The whole drag onto the spot, then one frame.
    void CarryTo(const KaWorkerParkingSpot& spot)
    {
        PressAndMoveTo(spot.GetWorldPosition());
        // No update has run since the press, so the piece must work out the drop from the packets
        // alone.
        Send(&KaInputDispatcher::InputPacket::pTouchesEnded);
        piece.Update(kFrame);
    }

    KaGameBitWorker* laborer = nullptr;
    KaActorVisibleWorker piece;
    eng::Touch touch;
    RyList touches;
};

// The worker stays held at its pool place while only its drawn place follows the finger, and
// the drop lands on the spot.
TEST_F(HumanSeatSlowFrames, ADragWhoseFirstMovesBeatTheFrameHoldsTheWorkerAtItsPoolPlace)
{
    KaWorkerParkingSpot* spot = SpotAt(5);
    ASSERT_NE(spot, nullptr);
    const eng::Vec2 home = piece.vPosition;
    PressAndMoveTo(spot->GetWorldPosition());
    // Half a second of frames while held. A piece that added the drag to its own position would
    // drift off in this time; the check below allows less than one unit.
    for (int i = 0; i < 30; ++i)
        piece.Update(kFrame);
    EXPECT_EQ(piece.iPlacementState, KaActorVisibleWorker::StateHeld);
    EXPECT_LT(std::hypot(piece.vPosition.x - home.x, piece.vPosition.y - home.y), 1.0f);
    Send(&KaInputDispatcher::InputPacket::pTouchesEnded);
    piece.Update(kFrame);
    EXPECT_EQ(piece.iPlacementState, KaActorVisibleWorker::StateParked);
    EXPECT_TRUE(spot->GetParkedWorkers().Contains(laborer));
}

// A whole drag within one frame parks the worker on the spot it was let go over; carried on to
// another spot the same way, it parks there and leaves the first.
TEST_F(HumanSeatSlowFrames, AWorkerDraggedOntoASpotWithinOneFrameStillParksThere)
{
    KaWorkerParkingSpot* first = SpotAt(5);
    KaWorkerParkingSpot* second = SpotAt(4);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    CarryTo(*first);
    EXPECT_EQ(piece.iPlacementState, KaActorVisibleWorker::StateParked);
    EXPECT_TRUE(first->GetParkedWorkers().Contains(laborer));
    // The way to the second spot is measured from where the piece is now, not from the pool.
    CarryTo(*second);
    EXPECT_EQ(piece.iPlacementState, KaActorVisibleWorker::StateParked);
    EXPECT_TRUE(second->GetParkedWorkers().Contains(laborer));
    // A worker may wait on one spot at a time; left on both lists, it would count towards two
    // placements.
    EXPECT_FALSE(first->GetParkedWorkers().Contains(laborer));
}

TEST_F(HumanSeat, AWorkerPieceDraggedOntoASpotParksThereUntilThePlacementTakesIt)
{
    KaGameBitWorker* laborer = FreeWorker(Client().m_WorkerPool.Laborers);
    KaWorkerParkingSpot* spot = SpotAt(5);
    ASSERT_NE(laborer, nullptr);
    ASSERT_NE(spot, nullptr);
    KaActorVisibleWorker piece;
    piece.pGameState = &Client();
    piece.hWorker = laborer->GetNameHash();
    piece.Update(kFrame);
    ASSERT_EQ(piece.iPlacementState, KaActorVisibleWorker::StatePool);
    // Sets the drag flag by hand, without a touch, so this test covers the states of the piece and
    // not its input.
    piece.iDragging = 1;
    piece.Update(kFrame);
    EXPECT_EQ(piece.iPlacementState, KaActorVisibleWorker::StateHeld);
    // Released within reach of the spot (less than 50 units off).
    const eng::Vec2 at = spot->GetWorldPosition();
    // 30 units off on both axes is about 42.4 units in a straight line, inside the reach of 50.
    piece.vPosition = eng::Vec2(at.x + 30.0f, at.y - 30.0f);
    piece.iDragging = 0;
    piece.Update(kFrame);
    EXPECT_EQ(piece.iPlacementState, KaActorVisibleWorker::StateParked);
    EXPECT_TRUE(spot->GetParkedWorkers().Contains(laborer));
    // The seat sends the placement; the next request deletes the spots and the piece follows
    // the worker onto its location.
    ASSERT_TRUE(RunUntil([&] {
        // The game's update does not stand in for the piece's own here, so the condition moves the
        // piece along by one frame each time. The spot may be deleted during this loop and is not
        // used after it.
        piece.Update(kFrame);
        return piece.iPlacementState == KaActorVisibleWorker::StateLocation;
    }));
    EXPECT_NE(laborer->iBoardLocationId, -1);
}

TEST_F(HumanSeat, ARefusedDropHidesEverySpotForASecond)
{
    // The in-game log, where the refusal says why.
    eng::Node* layer = eng::Node::create();
    // Keeps the layer alive while the log uses it as parent; the release further down is the
    // counterpart.
    layer->retain();
    KaHudLog hudLog;
    hudLog.SetParentNode(layer);
    g_pKaHudLog = &hudLog;
    GiveAll();
    KaGameBitWorker* laborer = FreeWorker(Client().m_WorkerPool.Laborers);
    ASSERT_NE(laborer, nullptr);
    // Mine Cake takes an engineer only; a laborer there is neither complete nor half a placement.
    KaWorkerParkingSpot* spot = SpotAt(11);
    ASSERT_NE(spot, nullptr);
    spot->AddParkedWorker(laborer);
    Frames(1);
    EXPECT_EQ(Human()->iState, KaGameBitPlayerHuman::StateRebuildSpots);
    // (The log's record; this fixture draws no labels.)
    ASSERT_EQ(hudLog.GetCsv().GetRows().GetCount(), 1);
    // The record is a list of rows, and a row is a list of cells; the line's text is the first
    // cell of the first row.
    EXPECT_STREQ(static_cast<BoCsvOut::Cell*>(static_cast<RyList*>(hudLog.GetCsv().GetRows().FrontItem())->FrontItem())->pText,
                 "Deep Shaft Mine takes 1 engineer.");
    // The global points to a local object, so it is cleared before that object goes away. The log
    // is emptied while its parent layer still exists, and the layer is let go last.
    g_pKaHudLog = nullptr;
    hudLog.Clear();
    layer->release();
    Frames(1);
    EXPECT_TRUE(Human()->GetParkingSpots().IsEmpty());
    // Together with the frame before, this makes 55 frames, about 0.92 seconds, with the spots
    // still hidden. The 10 frames that follow bring it to 65, about 1.08 seconds, so the two
    // checks close in on the one second from both sides.
    Frames(54);
    EXPECT_TRUE(Human()->GetParkingSpots().IsEmpty());
    Frames(10);
    EXPECT_EQ(Human()->iState, KaGameBitPlayerHuman::StateWaitAction);
    EXPECT_FALSE(Human()->GetParkingSpots().IsEmpty());
    EXPECT_EQ(laborer->iBoardLocationId, -1);
}

// What a refused drop says, for each kind of place.
TEST_F(HumanSeat, RefusalLinesNameThePlaceAndWhatItTakes)
{
    KaGameBitCardBuilding plant;
    plant.iId = 7;
    plant.iBuildingType = KaGameBitCardBuilding::TypePlant;
    plant.iInScientist = 1;
    KaGameBitCardBuilding university;
    university.iId = 12;
    university.iBuildingType = KaGameBitCardBuilding::TypeUniversity;
    university.iInAnyWorker = 2;
    KaGameBitCardBomb bomb;
    bomb.SetName("Little Ember");
    bomb.iInEngineer = 2;
    bomb.iInScientist = 1;
    // In each row one of the three pointers is set and the other two are null; the one that is set
    // decides how the place is named. The rows cover "and" against "or", and one worker against
    // several.
    const struct
    {
        const KaGameBitBoardLocation* location;
        const KaGameBitCardBuilding* building;
        const KaGameBitCardBomb* bomb;
        const char* line;
    } cases[] = {
        {Client().m_BoardLocations.FindByType(KaGameBitBoardLocation::DesignBomb), nullptr, nullptr,
         "Design Bureau takes 1 engineer and 1 scientist."},
        {Client().m_BoardLocations.FindByType(KaGameBitBoardLocation::FactoryMoney), nullptr, nullptr,
         "Arms Contract takes 1 engineer or 1 scientist."},
        {nullptr, &plant, nullptr, "Plant No. 7 takes 1 scientist."},
        {nullptr, &university, nullptr, "University No. 12 takes 2 workers of any kind."},
        {nullptr, nullptr, &bomb, "Little Ember takes 2 engineers and 1 scientist."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KaPlayerWindows::RefusedDropText(c.location, c.building, c.bomb), c.line);
}

TEST_F(HumanSeat, ATapOpensTheWorkerChoiceAndEndsTheFrame)
{
    KaWorkerParkingSpot* spot = static_cast<KaWorkerParkingSpot*>(Human()->GetParkingSpots().FrontItem());
    spot->bTapped = true;
    // Sent before the frame runs, so the tap and the button press are both waiting in the same
    // update and the order in which the seat takes them shows.
    Event("UndoButtonPressed");
    Frames(1);
    EXPECT_EQ(Human()->iState, KaGameBitPlayerHuman::StateSpotInput);
    EXPECT_FALSE(spot->bTapped);
    // The bar's event of the same frame waits; it must not move the state from the window.
    EXPECT_EQ(Human()->GetLastGuiEvent(), RyHashString("UndoButtonPressed"));
    Frames(1);
    EXPECT_EQ(Human()->iState, KaGameBitPlayerHuman::StateSpotInputWait);
    Event("ParkingSpotInputWindowCanceled");
    Frames(1);
    EXPECT_EQ(Human()->iState, KaGameBitPlayerHuman::StateRebuildSpots);
    ASSERT_TRUE(RunUntil([&] { return Human()->iState == KaGameBitPlayerHuman::StateWaitAction; }));
}

TEST_F(HumanSeat, ATapWhileWorkersWaitOnAnotherSpotIsDropped)
{
    GiveAll();
    KaWorkerParkingSpot* first = static_cast<KaWorkerParkingSpot*>(Human()->GetParkingSpots().FrontItem());
    // Design Bomb waits for its second worker: a scientist alone is half a placement.
    KaWorkerParkingSpot* design = SpotAt(16);
    KaGameBitWorker* scientist = FreeWorker(Client().m_WorkerPool.Scientists);
    ASSERT_NE(design, nullptr);
    ASSERT_NE(scientist, nullptr);
    design->AddParkedWorker(scientist);
    first->bTapped = true;
    Frames(1);
    // The flag is cleared although no window opens; if it stayed set, the tap would open one
    // later, once the other spot is free.
    EXPECT_FALSE(first->bTapped);
    EXPECT_EQ(Human()->iState, KaGameBitPlayerHuman::StateWaitAction);
    Frames(1);
    EXPECT_EQ(Human()->iState, KaGameBitPlayerHuman::StateWaitAction) << "half a placement waits";
}

// A strike result clicked too early is thrown away, unlike Done and Cancel in the next test, which
// are kept.
TEST_F(HumanSeat, ClicksWhileAStrikeIsOnItsWayAreDropped)
{
    // The number of the last message sent serves as the measure: if it has not changed, the client
    // has sent nothing.
    const int sent = client->GetLastSentNumber();
    Human()->iState = KaGameBitPlayerHuman::StateAirstrikeNext;
    KaGuiMessage m(KaGuiMessage::kEventToListeners, 0);
    m.AddInt(static_cast<std::int32_t>(RyHashString("AirstrikeWindowResult")));
    m.AddInt(2);
    m.AddInt(-1);
    m.AddInt(1);
    m.AddInt(0);
    Human()->OnGuiEvent(m);
    // Updates the seat alone, so the server and the computer seat stay still and cannot change the
    // forced state.
    Human()->Update(kFrame);
    EXPECT_EQ(Human()->GetLastGuiEvent(), 0u);
    EXPECT_EQ(client->GetLastSentNumber(), sent);
    // With a strike request waiting the click is still not sent twice: the wait state needs a
    // fresh click.
    Human()->iPendingState = KaGameBitPlayer::RequestAirstrike;
    Human()->Update(kFrame);
    EXPECT_EQ(Human()->iState, KaGameBitPlayerHuman::StateAirstrikeWait);
    Human()->Update(kFrame);
    EXPECT_EQ(client->GetLastSentNumber(), sent);
    Human()->iState = KaGameBitPlayerHuman::StateWaitAction;
}

// Done and Cancel pressed while a strike or repair is on its way (a frame offline, seconds
// online) wait for the seat's next question and then answer it.
TEST_F(HumanSeat, DoneAndCancelWhileAnAnswerIsOnItsWayAreKeptUntilTheSeatIsAsked)
{
    struct Case
    {
        int state;
        int request;
        const char* event;
        int sentType; // the move the press makes once asked
        // -1 marks a move that has no such flag, and the check of the last int is skipped for it.
        int sentDone; // its done flag, for a strike or repair move
    };
    const Case cases[] = {
        {KaGameBitPlayerHuman::StateAirstrikeNext, KaGameBitPlayer::RequestAirstrike, "AirstrikeWindowDone",
         KaGameMessage::PlyrMoveAirstrike, 1},
        {KaGameBitPlayerHuman::StateAirstrikeNext, KaGameBitPlayer::RequestAirstrike, "AirstrikeWindowCanceled",
         KaGameMessage::PlyrMoveRestartTurn, -1},
        {KaGameBitPlayerHuman::StateRepairNext, KaGameBitPlayer::RequestRepair, "RepairWindowDone",
         KaGameMessage::PlyrMoveRepairPick, 1},
        {KaGameBitPlayerHuman::StateRepairNext, KaGameBitPlayer::RequestRepair, "RepairWindowCanceled",
         KaGameMessage::PlyrMoveRestartTurn, -1},
    };
    KaNetworkComms* comms = KaGameGlobals::GetNetworkComms();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.event);
        // The queue must start empty, so that the one message counted below is surely this case's.
        ASSERT_EQ(comms->GetMessageForServerCount(), 0);
        Human()->iState = c.state;
        Event(c.event);
        Human()->Update(kFrame);
        Human()->Update(kFrame);
        EXPECT_EQ(Human()->GetLastGuiEvent(), RyHashString(c.event)) << "kept while nothing asks";
        EXPECT_EQ(comms->GetMessageForServerCount(), 0);
        // Stands in for the server's question, which is what the kept press has been waiting for.
        Human()->iPendingState = c.request;
        // The seat may need one update to go from its "next" state to its "wait" state and another
        // to use the press. The loop stops at the first message, so a later update cannot add to
        // the count.
        for (int i = 0; i < 3 && comms->GetMessageForServerCount() == 0; ++i)
            Human()->Update(kFrame);
        ASSERT_EQ(comms->GetMessageForServerCount(), 1);
        const KaGameMessage* sent = comms->GetNextMessageForServer(server->GetServerId());
        ASSERT_NE(sent, nullptr);
        EXPECT_EQ(sent->MsgType, c.sentType);
        if (c.sentDone >= 0)
        {
            // The done flag is the last int of the message, whatever comes before it.
            EXPECT_EQ(sent->GetInt(sent->GetMsgLength() - 1), c.sentDone);
        }
        EXPECT_EQ(Human()->GetLastGuiEvent(), 0u);
        // Taken out before the game could run, so the server never plays this made-up move and the
        // next case finds the queue empty. The message is deleted here and must not be read
        // afterwards.
        comms->RemoveAndDeleteMessageForServer(const_cast<KaGameMessage*>(sent));
    }
    Human()->iState = KaGameBitPlayerHuman::StateWaitAction;
}

TEST_F(HumanSeat, GuiEventsFillTheCodecsAndViewTogglesLeaveTheEventAlone)
{
    KaGameBitPlayerHuman& h = *Human();
    KaGuiMessage out(KaGuiMessage::kEventToListeners, 0);
    out.AddInt(static_cast<std::int32_t>(RyHashString("UniversityOutputChoiceWindowResult")));
    out.AddInt(11);
    // A marker in the second slot. The event carries one value after its name, so the first slot
    // becomes 11 and this one has to stay 77.
    h.m_BuildingPlacement.hHires[1] = 77;
    h.OnGuiEvent(out);
    EXPECT_EQ(h.m_BuildingPlacement.hHires[0], 11u);
    EXPECT_EQ(h.m_BuildingPlacement.hHires[1], 77u) << "a missing int leaves the hire as it was";
    Event("ViewBombCardsToggleOn");
    EXPECT_TRUE(h.IsViewingBombCards());
    EXPECT_EQ(h.GetLastGuiEvent(), RyHashString("UniversityOutputChoiceWindowResult"));
    Event("ViewBombCardsToggleOff");
    EXPECT_FALSE(h.IsViewingBombCards());
    // A name the seat does not know must not push out the event that is still waiting.
    Event("NoSuchEvent");
    EXPECT_EQ(h.GetLastGuiEvent(), RyHashString("UniversityOutputChoiceWindowResult"));
}

} // namespace
