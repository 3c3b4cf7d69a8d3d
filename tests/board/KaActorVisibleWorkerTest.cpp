// The worker piece: texture by kind and seat colour, its places, and how it follows its rules
// worker over a seeded game.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "BoardTestSupport.h"
#include "KaActorManager.h"
#include "KaActorVisibleImplosionToken.h"
#include "KaActorVisiblePlayerBoard.h"
#include "KaActorVisibleWorker.h"
#include "KaCamera.h"
#include "KaCameraGameplay.h"
#include "KaCameraManager.h"
#include "KaConfigManager.h"
#include "KaGameBitBoardLocation.h"
#include "KaGameBitImplosionToken.h"
#include "KaGameBitWorker.h"
#include "KaPlayerColours.h"
#include "KaSprite.h"
#include "Node.h"
#include "RulesTestKit.h"
#include "Texture.h"

namespace {

using Worker = KaGameBitWorker;

// The colour table this test writes to is global, so the old values are put back at the end. The
// first part checks that a name is built from the kind's word and the given colour word, and that
// a kind without a word (KindNone or -1) yields an empty name instead of a broken path.
TEST(ActorVisibleWorkerTexture, NameComesFromKindAndColourWordWithGrayForTheSupply) {
    struct Case {
        int kind;
        const char* colour;
        const char* name;
    };
    const Case cases[] = {
        {Worker::KindEngineer, "Blue", "Textures/ActorVisibleWorkerEngineerBlue.png"},
        {Worker::KindLaborer, "Gray", "Textures/ActorVisibleWorkerLaborerGray.png"},
        {Worker::KindScientist, "Yellow", "Textures/ActorVisibleWorkerScientistYellow.png"},
        {Worker::KindNone, "Blue", ""},
        {-1, "Blue", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(KaActorVisibleWorker::GetTextureName(c.kind, c.colour), c.name);

    // Copy of the global table, restored by the last loop. Only EXPECT checks stand between the
    // two loops, and those do not leave the function on failure, so the restore is still reached.
    int saved[KaPlayerColours::kSeatCount];
    for (int i = 0; i < KaPlayerColours::kSeatCount; ++i) saved[i] = KaPlayerColours::g_aSeatColourIndex[i];
    // Seats count from 1 and the table from 0: entry 0 is seat 1 and entry 1 is seat 2. Index 3
    // must read as "Red", and kNoColour must fall back to "Gray".
    KaPlayerColours::g_aSeatColourIndex[0] = 3;
    KaPlayerColours::g_aSeatColourIndex[1] = KaPlayerColours::kNoColour;
    struct Owner {
        int owner;
        bool contract;
        const char* word;
    };
    const Owner owners[] = {
        {1, false, "Red"},     // seat 1 wears whatever colour the scene build gave it
        {1, true, "Gray"},     // a contract worker is of the supply whoever hired it
        {2, false, "Gray"},    // a seat without colour
        {-1, false, "Gray"},   // no owner
        {7, false, "Gray"},    // a seat outside the table
    };
    for (const Owner& o : owners) {
        Worker w;
        w.iOwner = o.owner;
        w.bContract = o.contract;
        EXPECT_STREQ(KaActorVisibleWorker::GetColourWordFor(w), o.word) << o.owner << " " << o.contract;
    }
    for (int i = 0; i < KaPlayerColours::kSeatCount; ++i) KaPlayerColours::g_aSeatColourIndex[i] = saved[i];
}

// The expected values are left as sums so that their parts stay readable. Seat 1 lays its kinds
// out side by side, 275 apart; for example its second scientist stands at -400 + 275 + 25 = -100.
// The side seats stack the kinds 300 apart in y, and each further worker of a kind moves 25 in x.
// The third laborer of seat 2 thus stands at -1930 + 670 + 50 = -1210.
TEST(ActorVisibleWorkerPlaces, PoolPlacesFollowTheSeatsBoards) {
    struct Case {
        int seat, kind, index;
        float x, y;
    };
    const Case cases[] = {
        {1, Worker::KindLaborer, 0, -400.0f, -800.0f},
        {1, Worker::KindScientist, 1, -400.0f + 275.0f + 25.0f, -800.0f},
        {1, Worker::KindEngineer, 0, 150.0f, -800.0f},
        {2, Worker::KindLaborer, 2, -1930.0f + 670.0f + 50.0f, 325.0f},
        {3, Worker::KindScientist, 0, -1745.0f + 670.0f, 1400.0f + 25.0f},
        // The third engineer of seat 4 stands left of the board: the right-hand seats count leftward.
        {4, Worker::KindEngineer, 2, 1745.0f - 670.0f - 50.0f, 1400.0f + 325.0f - 600.0f},
        {5, Worker::KindLaborer, 1, 1930.0f - 670.0f - 25.0f, 325.0f},
    };
    for (const Case& c : cases) {
        const eng::Vec2 p = KaActorVisibleWorker::GetPoolPosition(c.seat, c.kind, c.index);
        EXPECT_FLOAT_EQ(p.x, c.x) << c.seat << "/" << c.kind << "/" << c.index;
        EXPECT_FLOAT_EQ(p.y, c.y) << c.seat << "/" << c.kind << "/" << c.index;
    }
}

// The scatter must be a pure function of the id and the two bounds. The repeated call is compared
// with EXPECT_EQ, without tolerance, because a piece that asked again and got another answer would
// shift in its place.
TEST(ActorVisibleWorkerPlaces, ScatterIsFixedPerIdAndWithinItsBounds) {
    const eng::Vec2 a = KaActorVisibleWorker::GetScatter(0x1234u, 100.0f, 35.0f);
    const eng::Vec2 b = KaActorVisibleWorker::GetScatter(0x1234u, 100.0f, 35.0f);
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_LE(std::fabs(a.x), 100.0f);
    EXPECT_LE(std::fabs(a.y), 35.0f);
    // Bounds of zero must give exactly zero on both axes, so a caller can switch the scatter off
    // through the same call.
    const eng::Vec2 none = KaActorVisibleWorker::GetScatter(0x1234u, 0.0f, 0.0f);
    EXPECT_EQ(none.x, 0.0f);
    EXPECT_EQ(none.y, 0.0f);
    // Pieces of other ids scatter elsewhere, so a crowd of workers does not stack.
    const eng::Vec2 other = KaActorVisibleWorker::GetScatter(0x1235u, 100.0f, 35.0f);
    // One differing axis is enough, since two ids may come close on the other one by chance.
    EXPECT_TRUE(other.x != a.x || other.y != a.y);
}

// Gives each test an actor manager, a parent node for the sprites and a seeded game. The tests
// write straight into the rules worker's fields and then run frames; the piece finds its worker
// through the name hash, notices the change in its own update and moves itself. What a test
// expects of a piece therefore holds only after at least one frame.
class ActorVisibleWorkerGame : public boardtest::BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        // A skip inside the base SetUp leaves only that function, so without this check the rest
        // of the set-up would run for a skipped test.
        if (IsSkipped()) return;
        for (int i = 0; i < KaPlayerColours::kSeatCount; ++i) {
            saved[i] = KaPlayerColours::g_aSeatColourIndex[i];
            // Each seat wears the colour of its own table index, so the expected texture names are
            // fixed: seat 2 has index 1, which is "Green".
            KaPlayerColours::g_aSeatColourIndex[i] = i;
        }
        KaActorManager::CreateInstance();
        // Made with new, so the fixture owns this reference from the start, and the release in
        // TearDown gives it back.
        layer = new eng::Node();
        g_pKaActorManager->pSpriteParentNode = layer;
        KaActorVisible::ResetCreationCounter();
        rulestest::StartBareGame(state, 3, 0x0BADF00Du);
    }
    // GoogleTest calls this after a skipped or failed SetUp too, hence the null checks. The
    // manager goes first, because the pieces it still holds were initialised with the layer as
    // their parent node.
    void TearDown() override {
        if (g_pKaActorManager != nullptr) KaActorManager::DeleteInstance();
        if (layer != nullptr) layer->release();
        layer = nullptr;
        for (int i = 0; i < KaPlayerColours::kSeatCount; ++i) KaPlayerColours::g_aSeatColourIndex[i] = saved[i];
        BoardTest::TearDown();
    }

    // Makes a piece for a rules worker and hands it to the manager, which deletes it; tests must
    // not delete it themselves. The piece gets the worker's name hash and not the pointer. The
    // type parameter lets a test put a derived piece in the same place.
    template <typename T = KaActorVisibleWorker> T* Piece(const Worker* w) {
        T* piece = new T();
        piece->Init(layer);
        piece->pGameState = &state;
        piece->hWorker = w->GetNameHash();
        g_pKaActorManager->AddActor(piece);
        return piece;
    }
    // The first worker that matches.
    Worker* Find(int owner, int kind, bool contract, bool hired) {
        for (int i = 0; i < state.m_WorkerPool.All.GetCount(); ++i) {
            Worker* w = state.m_WorkerPool.All.Get(i);
            if (w->iOwner == owner && w->iKind == kind && w->bContract == contract && w->bHired == hired) return w;
        }
        // Callers must check for null before they use the result, as a seat need not have a worker
        // of every kind and status.
        return nullptr;
    }
    // Updates all actors of the manager in steps of 0.05 s, so 120 frames are 6 seconds of play.
    // The easing checks depend on this step.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) g_pKaActorManager->UpdateAll(0.05f);
    }
    // A missing sprite or texture gives an empty string, so a check on the name fails with a
    // message instead of crashing on a null pointer.
    static std::string TextureOf(const KaActorVisible& piece) {
        if (piece.pSprite == nullptr || piece.pSprite->getTexture() == nullptr) return std::string();
        return piece.pSprite->getTexture()->key();
    }
    // Compares only the end, so a folder in front of the file name does not matter. The size test
    // must come first: the sizes are unsigned, and the subtraction would wrap round for a string
    // shorter than the tail.
    static bool EndsWith(const std::string& s, const std::string& tail) {
        return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
    }
    static float Distance(const eng::Vec2& a, float x, float y) { return std::hypot(a.x - x, a.y - y); }

    rulestest::RecordingSink sink;
    rulestest::ClientState state;
    eng::Node* layer = nullptr;
    int saved[KaPlayerColours::kSeatCount] = {};
};

TEST_F(ActorVisibleWorkerGame, SupplyWorkerIsGrayAndRestsNearTheSupply) {
    Worker* w = nullptr;
    // Searches by hand, as Find would want an owner value; here any contract engineer that nobody
    // has hired will do.
    for (int i = 0; i < state.m_WorkerPool.Engineers.GetCount() && w == nullptr; ++i) {
        Worker* e = state.m_WorkerPool.Engineers.Get(i);
        if (e->bContract && !e->bHired) w = e;
    }
    ASSERT_NE(w, nullptr);
    KaActorVisibleWorker* piece = Piece(w);
    Frames(1);
    ASSERT_NE(piece->pSprite, nullptr);
    ASSERT_NE(piece->pShadowSprite, nullptr);
    EXPECT_TRUE(EndsWith(TextureOf(*piece), "ActorVisibleWorkerEngineerGray.png")) << TextureOf(*piece);
    EXPECT_EQ(piece->pShadowSprite->getOpacity(), KaActorVisibleWorker::kShadowOpacity);
    EXPECT_EQ(piece->pSprite->getParent(), layer);
    EXPECT_EQ(piece->iPlacementState, KaActorVisibleWorker::StateSupply);
    // Placed at once on the first frame, and it stays within the supply's scatter.
    Frames(40);
    // The supply is centred on (-500, 1700). With the scatter of up to 100, x may lie anywhere
    // from -600 to -400, so the test checks a range and not a point.
    EXPECT_LE(std::fabs(piece->vPosition.x + 500.0f), 100.0f);
    EXPECT_LE(std::fabs(piece->vPosition.y - 1700.0f), 100.0f);
    EXPECT_EQ(piece->bTouchable, 0);  // nobody picks up a worker of a computer seat
    EXPECT_FLOAT_EQ(piece->fDragThreshold, KaActorVisibleWorker::kDragThresholdOther);
}

TEST_F(ActorVisibleWorkerGame, HiredWorkerWearsItsSeatColourAndMovesToThePlacedLocation) {
    Worker* w = Find(2, Worker::KindLaborer, false, true);
    ASSERT_NE(w, nullptr);
    KaActorVisibleWorker* piece = Piece(w);
    Frames(1);
    EXPECT_TRUE(EndsWith(TextureOf(*piece), "ActorVisibleWorkerLaborerGreen.png")) << TextureOf(*piece);
    EXPECT_EQ(piece->iPlacementState, KaActorVisibleWorker::StatePool);
    // No board piece exists in this test, so the slot is asked of the piece itself and not assumed
    // to be 0.
    const eng::Vec2 pool = KaActorVisibleWorker::GetPoolPosition(2, Worker::KindLaborer, piece->GetPoolIndex());
    EXPECT_NEAR(piece->vPosition.x, pool.x, 1e-3f);
    // The y tolerance is much wider than the one for x: the piece may stand up to 10 units off its
    // row, while its column must match.
    EXPECT_NEAR(piece->vPosition.y, pool.y, 10.0f);

    // The rules place it on a main-board location (not Construction: no scatter there).
    KaGameBitBoardLocation* location = nullptr;
    // Takes the first type this game has a location for, as FindByType may return null for a type.
    for (int type = 1; type < KaGameBitBoardLocation::kLocationTypeCount && location == nullptr; ++type)
        location = state.m_BoardLocations.FindByType(type);
    ASSERT_NE(location, nullptr);
    w->iBoardLocationId = location->iId;
    const KaGameBitBoardLocation::Position spot = KaGameBitBoardLocation::GetBoardPosition(location->iLocationType);
    // Measured before the frame runs, because the next check compares the distance left with this
    // one.
    const float before = Distance(piece->vPosition, spot.x, spot.y);
    Frames(1);
    EXPECT_EQ(piece->iPlacementState, KaActorVisibleWorker::StateLocation);
    const float after = Distance(piece->vPosition, spot.x, spot.y);
    // For example, 1000 units before the frame must leave 750 after it. The tolerance grows with
    // the distance and is about 10 units here.
    EXPECT_NEAR(after, before * 0.75f, 0.01f * before + 1e-3f);  // a quarter of the way per 0.05 s
    // The z order is the piece's creation sequence plus a base for moving or resting, so pieces in
    // the same state keep their creation order among themselves.
    EXPECT_EQ(piece->iZOrder, piece->iCreationSequence + KaActorVisibleWorker::kZOrderMoving);
    // With a quarter of the way covered per frame, 120 frames leave 0.75 to the power 120 of the
    // distance, far below the 0.01 allowed, and the piece counts as resting again.
    Frames(120);
    EXPECT_LT(Distance(piece->vPosition, spot.x, spot.y), 0.01f);
    EXPECT_EQ(piece->iZOrder, piece->iCreationSequence + KaActorVisibleWorker::kZOrderResting);
    EXPECT_FLOAT_EQ(piece->fDragThreshold, KaActorVisibleWorker::kDragThresholdHired);

    // Retrieval takes it back to its pool.
    w->iBoardLocationId = -1;
    // A location id of -1 means the worker is on no location, which is all the piece needs to head
    // for its pool again.
    Frames(120);
    EXPECT_EQ(piece->iPlacementState, KaActorVisibleWorker::StatePool);
    const eng::Vec2 back = KaActorVisibleWorker::GetPoolPosition(2, Worker::KindLaborer, piece->GetPoolIndex());
    EXPECT_NEAR(piece->vPosition.x, back.x, 0.01f);
}

TEST_F(ActorVisibleWorkerGame, TestedCardsWorkersGoToTheImplosionTokenPieceAndBack) {
    Worker* w = Find(1, Worker::KindLaborer, false, true);
    ASSERT_NE(w, nullptr);
    KaActorVisibleWorker* piece = Piece(w);
    // The token pieces the scene makes: found among the actors by the token's value.
    KaGameBitImplosionToken tokens[2];
    tokens[0].iValue = 3;
    tokens[1].iValue = 4;
    KaActorVisibleImplosionToken* pieces[2];
    for (int i = 0; i < 2; ++i) {
        // One piece per token, each with its own value, so the worker has a wrong piece to choose
        // as well as a right one.
        pieces[i] = new KaActorVisibleImplosionToken();
        pieces[i]->Init(layer);
        pieces[i]->pGameState = &state;
        pieces[i]->pModel = &tokens[i];
        g_pKaActorManager->AddActor(pieces[i]);
    }
    Frames(1);
    // Value 4 belongs to the second token piece. A worker that simply took the first token piece
    // it met would end up at the wrong one.
    w->iImplosionValue = 4;
    Frames(160);
    EXPECT_EQ(piece->iPlacementState, KaActorVisibleWorker::StateImplosionToken);
    // Compared with where the token piece is now, not with a fixed point, since the worker follows
    // the piece.
    EXPECT_LT(Distance(piece->vPosition, pieces[1]->vPosition.x, pieces[1]->vPosition.y), 0.05f);
    // A value without a token piece is no place: the worker waits in its pool.
    w->iImplosionValue = 9;
    // One frame is enough, because the state changes at once while the position still has to
    // travel.
    Frames(1);
    EXPECT_EQ(piece->iPlacementState, KaActorVisibleWorker::StatePool);
    // A token piece that leaves the scene is not followed any more.
    w->iImplosionValue = 3;
    Frames(1);
    EXPECT_EQ(piece->iPlacementState, KaActorVisibleWorker::StateImplosionToken);
    // Marking only puts the piece on the pending list; the next call deletes it. From there on
    // pieces[0] must not be used. The worker still has the value 3, so the search has to come up
    // empty again and the worker must not keep an old pointer.
    g_pKaActorManager->MarkForDeletion(pieces[0]);
    g_pKaActorManager->DeleteAllActorsInPendingDeletionList();
    Frames(1);
    EXPECT_EQ(piece->iPlacementState, KaActorVisibleWorker::StatePool);
}

// The pool place is the worker's place in its owner board's list of its kind; a worker leaves
// the list when it leaves the pool.
TEST_F(ActorVisibleWorkerGame, PoolWorkersStandInTheirBoardsListInOrder) {
    auto* board = new KaActorVisiblePlayerBoard();
    // The game state, player and colour are set before Init, so they are in place when Init runs.
    board->pGameState = &state;
    board->pPlayer = state.GetPlayer(2);
    board->iColourIndex = 1;
    board->Init(layer);
    g_pKaActorManager->AddActor(board);
    state.GetPlayer(2)->pBoardPiece = board;
    std::vector<KaActorVisibleWorker*> pool;
    for (int i = 0; i < state.m_WorkerPool.All.GetCount(); ++i) {
        Worker* w = state.m_WorkerPool.All.Get(i);
        // The filter picks the hired laborers that belong to seat 2 and are not contract workers.
        // Each of them gets a piece, which is why the board's list can be compared with the size
        // of this vector.
        if (w->iOwner == 2 && w->iKind == Worker::KindLaborer && w->bHired && !w->bContract) pool.push_back(Piece(w));
    }
    // Two are needed: one leaves the pool and another has to move up.
    ASSERT_GE(pool.size(), 2u);
    // The pieces enter the board's list during their update, so the list is only filled after this
    // frame.
    Frames(1);
    const RyList* list = board->GetWorkerList(Worker::KindLaborer);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetCount(), (int)pool.size());
    for (size_t i = 0; i < pool.size(); ++i) {
        EXPECT_EQ(pool[i]->GetPoolIndex(), board->FindWorkerSlotIndex(Worker::KindLaborer, pool[i]));
        // Without this check the one above would also pass if both sides answered -1, the value
        // for a worker that is not in the list.
        EXPECT_GE(pool[i]->GetPoolIndex(), 0);
    }
    Frames(120);
    const eng::Vec2 place = KaActorVisibleWorker::GetPoolPosition(2, Worker::KindLaborer, pool[1]->GetPoolIndex());
    EXPECT_NEAR(pool[1]->vPosition.x, place.x, 0.01f);

    // Placed on a location: out of the list, and the others close up.
    KaGameBitBoardLocation* location = state.m_BoardLocations.FindByType(1);
    ASSERT_NE(location, nullptr);
    // Only the rules worker changes here; its piece takes itself off the list in the next update.
    pool[0]->GetWorker()->iBoardLocationId = location->iId;
    Frames(1);
    EXPECT_EQ(board->FindWorkerSlotIndex(Worker::KindLaborer, pool[0]), -1);
    EXPECT_EQ(list->GetCount(), (int)pool.size() - 1);
    // The slot is the place in the list, not a number kept for life: slots 0 and 1 become -1 and
    // 0.
    EXPECT_EQ(pool[1]->GetPoolIndex(), 0);
    // The game state outlives the manager, which deletes the board piece in TearDown, so the
    // player must not keep a pointer to it.
    state.GetPlayer(2)->pBoardPiece = nullptr;
}

// The drop shadow lies 7.5 world units right and below the worker, whatever the zoom.
TEST_F(ActorVisibleWorkerGame, ShadowOffsetIsInWorldUnits) {
    Worker* w = Find(1, Worker::KindLaborer, false, true);
    ASSERT_NE(w, nullptr);
    KaActorVisibleWorker* piece = Piece(w);
    // A fresh config comes before the camera, because the gameplay camera reads its settings when
    // it is initialised. Earlier settings cannot leak in this way.
    KaConfigManager::DeleteInstance();
    KaConfigManager::CreateInstance();
    KaCameraManager::CreateInstance();
    g_pKaCameraManager->CreateGameplayCamera();
    g_pKaCameraManager->ActivateGameplayCamera();
    KaCamera* camera = g_pKaCameraManager->GetCurrentCamera();
    ASSERT_NE(camera, nullptr);
    // At a zoom of 1 an offset in world units could pass for one in pixels; a quarter tells the
    // two apart.
    g_fKaGlobalZoom = 0.25f;
    Frames(1);
    ASSERT_NE(piece->pShadowSprite, nullptr);
    const eng::Vec2 at = piece->pSprite->getPosition();
    const eng::Vec2 shade = piece->pShadowSprite->getPosition();
    // Taking the difference of two projected points cancels the camera's position and the screen
    // centre and leaves the offset alone. World y points up, so "below" is -7.5.
    const eng::Vec2 a = camera->WorldToScreen(eng::Vec2(0.0f, 0.0f));
    const eng::Vec2 b = camera->WorldToScreen(eng::Vec2(7.5f, -7.5f));
    EXPECT_NEAR(shade.x - at.x, b.x - a.x, 1e-3f);
    EXPECT_NEAR(shade.y - at.y, b.y - a.y, 1e-3f);
    EXPECT_LT(std::fabs(shade.x - at.x), 7.0f);  // a quarter of 7.5 at this zoom
    // The zoom is global and must be 1 again for later tests. The camera manager is then deleted
    // before the config, in the reverse order of creation.
    g_fKaGlobalZoom = 1.0f;
    KaCameraManager::DeleteInstance();
    KaConfigManager::DeleteInstance();
}

TEST_F(ActorVisibleWorkerGame, UnknownWorkerBuildsNothingAndStaysPut) {
    KaActorVisibleWorker* piece = new KaActorVisibleWorker();
    piece->Init(layer);
    piece->pGameState = &state;
    // A hash that no worker of this game is meant to have, so the lookup finds nothing and the
    // update must leave both the sprite and the position alone.
    piece->hWorker = 0xDEAD0001u;
    g_pKaActorManager->AddActor(piece);
    // Set after the piece has joined the manager and before its first update, so a piece that
    // placed itself anyway would be noticed.
    piece->vPosition = eng::Vec2(1.0f, 2.0f);
    Frames(3);
    EXPECT_EQ(piece->pSprite, nullptr);
    EXPECT_EQ(piece->vPosition.x, 1.0f);
    EXPECT_EQ(piece->vPosition.y, 2.0f);
    EXPECT_EQ(piece->AsWorker(), piece);
    EXPECT_EQ(piece->GetType(), TYPE_ACTOR_VISIBLE_WORKER);
}

TEST_F(ActorVisibleWorkerGame, DroppedWorkerWithoutSpotsFliesBackToItsPool) {
    Worker* w = Find(3, Worker::KindScientist, false, true);
    // Seat 3 need not have a hired scientist; a laborer serves as well, since the test only
    // compares the piece with its own starting place.
    if (w == nullptr) w = Find(3, Worker::KindLaborer, false, true);
    ASSERT_NE(w, nullptr);
    KaActorVisibleWorker* piece = Piece(w);
    Frames(1);
    // The first frame places the piece without easing, so this is already its pool place.
    const eng::Vec2 home = piece->vPosition;
    // Stands in for a touch: the flag alone puts the piece in the held state.
    piece->iDragging = 1;
    Frames(1);
    EXPECT_EQ(piece->iPlacementState, KaActorVisibleWorker::StateHeld);
    EXPECT_EQ(piece->iZOrder, piece->iCreationSequence + KaActorVisibleWorker::kZOrderMoving);
    // Clearing the flag is the drop. There is no spot to take the worker, so it falls back to what
    // the rules say, which is the pool.
    piece->iDragging = 0;
    Frames(120);
    EXPECT_EQ(piece->iPlacementState, KaActorVisibleWorker::StatePool);
    EXPECT_NEAR(piece->vPosition.x, home.x, 0.01f);
}

// A computer seat's workers cannot be picked up even on its turn, and a short drop is undone;
// a dragged worker keeps up with a panning camera.
TEST_F(ActorVisibleWorkerGame, ComputerSeatsWorkersStayPutAndADragFollowsThePan) {
    Worker* w = Find(1, Worker::KindLaborer, false, true);
    ASSERT_NE(w, nullptr);
    KaActorVisibleWorker* piece = Piece(w);

    KaConfigManager::DeleteInstance();
    KaConfigManager::CreateInstance();
    KaCameraManager::CreateInstance();
    g_pKaCameraManager->CreateGameplayCamera();
    g_pKaCameraManager->ActivateGameplayCamera();
    KaCamera* camera = g_pKaCameraManager->GetCurrentCamera();
    ASSERT_NE(camera, nullptr);

    // It is the seat's own turn, so only its being a computer seat can keep the piece from being
    // touchable.
    state.m_iCurrentSeat = 1;
    // A leftover offset that the next frame has to clear; starting from zero would prove nothing.
    piece->vDragOffset = eng::Vec2(5.0f, 5.0f);
    Frames(1);
    EXPECT_EQ(piece->bTouchable, 0);
    EXPECT_EQ(piece->vDragOffset.x, 0.0f);
    EXPECT_EQ(piece->vDragOffset.y, 0.0f);

    // The drag offset is cleared for a seat that cannot drag, so the pan is checked on the
    // offset the camera adds within one frame.
    piece->iDragging = 1;
    camera->fPositionX += 120.0f;
    camera->fPositionY -= 30.0f;
    // Set to where the camera stood before the move. The update then sees a step of (120, -30) and
    // adds it to the offset, which the frame above has set to zero.
    piece->vLastCameraPosition = eng::Vec2(camera->fPositionX - 120.0f, camera->fPositionY + 30.0f);
    // Calls the piece directly, so exactly one update of this piece lies between the pan and the
    // checks.
    piece->Update(0.05f);
    EXPECT_FLOAT_EQ(piece->vDragOffset.x, 120.0f);
    EXPECT_FLOAT_EQ(piece->vDragOffset.y, -30.0f);
    EXPECT_FLOAT_EQ(piece->vLastCameraPosition.x, camera->fPositionX);
    EXPECT_EQ(piece->iZOrder, piece->iCreationSequence + KaActorVisibleWorker::kZOrderMoving);

    KaCameraManager::DeleteInstance();
    KaConfigManager::DeleteInstance();
}

}  // namespace
