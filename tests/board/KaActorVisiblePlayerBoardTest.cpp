// Player boards: each seat's place around the main board, the slot layouts, the image dimmed off
// turn, the worker lists and the bomb slots in use.
#include <gtest/gtest.h>

#include "BoardTestSupport.h"
#include "KaActorManager.h"
#include "KaActorVisiblePlayerBoard.h"
#include "KaCamera.h"
#include "KaCameraGameplay.h"
#include "KaCameraManager.h"
#include "KaConfigManager.h"
#include "KaGameBitCardBomb.h"
#include "KaGameBitImplosionToken.h"
#include "KaSprite.h"
#include "KaStartup.h"
#include "RulesTestKit.h"

namespace {

// The lookup is static and needs no board object. Seats 2 and 5 mirror each other in x, as do
// seats 3 and 4. A number outside 1 to 5 (0, 6 and -1 here) gives the origin.
TEST(PlayerBoardPosition, EachSeatSitsWhereTheTableSays) {
    struct Case {
        int seat;
        float x, y;
    } cases[] = {{1, 0, -1400}, {2, -1930, 0}, {3, -1745, 1400}, {4, 1745, 1400},
                 {5, 1930, 0},  {0, 0, 0},     {6, 0, 0},         {-1, 0, 0}};
    for (const Case& c : cases) {
        const eng::Vec2 p = KaActorVisiblePlayerBoard::GetBoardPosition(c.seat);
        EXPECT_EQ(p.x, c.x) << "seat " << c.seat;
        EXPECT_EQ(p.y, c.y) << "seat " << c.seat;
    }
}

// Seat 1's building slots are rows of five, 223 apart in x and 328 in y: index 9 is column 4 of
// row 1, so x = -445 + 4 * 223 = 447 and y = 55 - 328 = -273. For seats 2 to 5 the slots from
// index 10 on run outward in columns of two: index 49 is column (49 - 10) / 2 = 19, second row.
// Bomb slots are the other way round: columns of two for seat 1, rows of five for the rest.
TEST(PlayerBoardSlots, BuildingAndBombSlotsPerSeat) {
    struct Case {
        int seat;
        // Chooses the list that index is looked up in. The expected points leave out the seat's
        // own place, so seat 2's x of -668 does not contain its -1930.
        bool bomb;
        int index;
        float x, y;
    } cases[] = {
        {1, false, 0, -445, 55},   {1, false, 9, 447, -273},   {1, false, 10, -445, -601},
        {1, false, 49, 447, -601 - 328 * 7},                    {2, false, 10, -668, 55},
        {2, false, 11, -668, -273}, {3, false, 12, -891, 55},   {4, false, 10, 668, 55},
        {5, false, 49, 668 + 223 * 19, -273},                   {1, true, 0, -750, 55},
        {1, true, 1, -750, -273},  {1, true, 39, -750 - 223 * 19, -273},
        {3, true, 0, -445, 680},   {4, true, 39, 447, 680 + 328 * 7},
        {2, true, 5, -445, -1008}, {5, true, 0, -445, -680},
    };
    for (const Case& c : cases) {
        KaActorVisiblePlayerBoard board;
        board.CreateBuildingCardPosList(c.seat);
        board.CreateBombCardPosList(c.seat);
        // Both lists have a fixed length whatever the seat, so 49 and 39 are the last indexes and
        // the table probes both.
        EXPECT_EQ(board.BuildingSlots.GetCount(), 50);
        EXPECT_EQ(board.BombSlots.GetCount(), 40);
        const eng::Vec2* p = c.bomb ? board.GetBombSlotPos(c.index) : board.GetBuildingSlotPos(c.index);
        // Stops the test before a null slot is dereferenced below.
        ASSERT_NE(p, nullptr) << "seat " << c.seat << " index " << c.index;
        // Exact comparison is fine here because every coordinate is a whole number that a float
        // holds exactly, such as -750 - 223 * 19 = -4987.
        EXPECT_EQ(p->x, c.x) << "seat " << c.seat << (c.bomb ? " bomb " : " building ") << c.index;
        EXPECT_EQ(p->y, c.y) << "seat " << c.seat << (c.bomb ? " bomb " : " building ") << c.index;
    }
}

// A lookup answers null for an unbuilt list, an index past the end and a negative index, so
// callers must check the pointer.
TEST(PlayerBoardSlots, NoSlotOutsideTheListsAndRebuildingKeepsTheCount) {
    KaActorVisiblePlayerBoard board;
    EXPECT_EQ(board.GetBuildingSlotPos(0), nullptr);
    EXPECT_EQ(board.GetBombSlotPos(0), nullptr);
    board.CreateBuildingCardPosList(2);
    board.CreateBombCardPosList(2);
    // The second build must replace the first; appending would leave 100 slots.
    board.CreateBuildingCardPosList(2);
    EXPECT_EQ(board.BuildingSlots.GetCount(), 50);
    EXPECT_EQ(board.GetBuildingSlotPos(50), nullptr);
    EXPECT_EQ(board.GetBombSlotPos(40), nullptr);
    EXPECT_EQ(board.GetBuildingSlotPos(-1), nullptr);
    EXPECT_EQ(board.GetBombSlotPos(-1), nullptr);
    // Deinit empties the building slots, so even index 0 is null again.
    board.Deinit();
    EXPECT_EQ(board.GetBuildingSlotPos(0), nullptr);
}

// Workers are sorted by rising iZOrder: adding a (5), b (1) and c (5) gives b, a, c. Each kind has
// its own list, and one worker may stand in several of them, as a does under laborers and
// engineers.
TEST(PlayerBoardWorkers, ListsKeepPriorityOrderOncePerWorkerAndOnlyForKnownKinds) {
    KaActorVisiblePlayerBoard board;
    KaActorVisible a, b, c;
    a.iZOrder = 5;
    b.iZOrder = 1;
    c.iZOrder = 5;
    const int laborer = KaActorVisiblePlayerBoard::KindLaborer;
    board.AddWorkerToSlotList(laborer, &a);
    board.AddWorkerToSlotList(laborer, &b);
    board.AddWorkerToSlotList(laborer, &c);
    // Already listed, so this must not make a second entry; the count stays at 3.
    board.AddWorkerToSlotList(laborer, &a);
    EXPECT_EQ(board.Laborers.GetCount(), 3);
    EXPECT_EQ(board.FindWorkerSlotIndex(laborer, &b), 0);
    EXPECT_EQ(board.FindWorkerSlotIndex(laborer, &a), 1);
    EXPECT_EQ(board.FindWorkerSlotIndex(laborer, &c), 2) << "equal priority goes after";
    EXPECT_EQ(board.FindWorkerSlotIndex(KaActorVisiblePlayerBoard::KindScientist, &a), -1);
    board.AddWorkerToSlotList(KaActorVisiblePlayerBoard::KindEngineer, &a);
    board.AddWorkerToSlotList(KaActorVisiblePlayerBoard::KindScientist, &b);
    EXPECT_EQ(board.Engineers.GetCount(), 1);
    EXPECT_EQ(board.Scientists.GetCount(), 1);
    // 3 is not a known kind: adding and removing do nothing and a search gives -1.
    board.AddWorkerToSlotList(3, &a);
    EXPECT_EQ(board.FindWorkerSlotIndex(3, &a), -1);
    board.RemoveWorkerFromSlotList(laborer, &b);
    board.RemoveWorkerFromSlotList(3, &b);
    EXPECT_EQ(board.FindWorkerSlotIndex(laborer, &b), -1);
    // With b gone, c moves up from index 2 to 1 behind a.
    EXPECT_EQ(board.FindWorkerSlotIndex(laborer, &c), 1);
}

// Runs boards inside a started game with a gameplay camera, since an update reads the seat on turn
// from the state and the screen point from the camera.
class PlayerBoards : public boardtest::BoardTest {
protected:
    void SetUp() override {
        boardtest::BoardTest::SetUp();
        // A skip in the base SetUp only leaves that function, so it has to be checked here too.
        // TearDown still runs after a skip, which is why it tests parent for null.
        if (IsSkipped()) return;
        KaConfigManager::CreateInstance();
        KaActorManager::CreateInstance();
        KaCameraManager::CreateInstance();
        g_pKaCameraManager->CreateGameplayCamera();
        g_pKaCameraManager->ActivateGameplayCamera();
        parent = eng::Node::create();
        // Keeps the node alive until the matching release in TearDown.
        parent->retain();
        rulestest::StartBareGame(state, 5, 0x77u);
    }
    void TearDown() override {
        // The actors' manager goes first, while the camera and the parent node its boards use
        // still exist.
        KaActorManager::DeleteInstance();
        KaCameraManager::DeleteInstance();
        KaConfigManager::DeleteInstance();
        if (parent) parent->release();
        boardtest::BoardTest::TearDown();
    }
    // Fills in the state, player, colour and slot lists before Init and registration. No sprite
    // exists yet; the first update builds it. The tests don't delete the returned board.
    KaActorVisiblePlayerBoard* Board(int seat) {
        auto* b = new KaActorVisiblePlayerBoard();
        b->pGameState = &state;
        b->pPlayer = state.GetPlayer(seat);
        b->iColourIndex = seat - 1;
        b->CreateBuildingCardPosList(seat);
        b->CreateBombCardPosList(seat);
        b->Init(parent);
        EXPECT_TRUE(g_pKaActorManager->AddActor(b));
        return b;
    }
    rulestest::RecordingSink sink;
    rulestest::ClientState state;
    eng::Node* parent = nullptr;
};

TEST_F(PlayerBoards, OnlyTheBoardOnTurnIsOpaqueAndEachSitsAtItsSeatsScreenPoint) {
    KaActorVisiblePlayerBoard* boards[5];
    for (int seat = 1; seat <= 5; ++seat) boards[seat - 1] = Board(seat);
    // Set before the update, which chooses the opacity: 255 for this seat and 96 for the others.
    state.m_iCurrentSeat = 4;
    g_pKaActorManager->UpdateAll(0.016f);
    const KaCamera* camera = g_pKaCameraManager->GetCurrentCamera();
    ASSERT_NE(camera, nullptr);
    for (int seat = 1; seat <= 5; ++seat) {
        const KaActorVisiblePlayerBoard* b = boards[seat - 1];
        ASSERT_NE(b->pSprite, nullptr) << "seat " << seat;
        EXPECT_EQ(b->pSprite->getOpacity(), seat == 4 ? 255 : 96) << "seat " << seat;
        EXPECT_EQ(b->pSprite->getZOrder(), 2000);
        // The expected point comes from the same camera, so the check holds for whatever view is
        // in force.
        const eng::Vec2 want = camera->WorldToScreen(KaActorVisiblePlayerBoard::GetBoardPosition(seat));
        EXPECT_FLOAT_EQ(b->pSprite->getPosition().x, want.x) << "seat " << seat;
        EXPECT_FLOAT_EQ(b->pSprite->getPosition().y, want.y) << "seat " << seat;
    }
    // The board doubles the scale it is given and applies the vertical screen factor to both axes:
    // 0.5 becomes 1.0 and 0.25 becomes 0.5.
    boards[0]->SetScale(eng::Vec2(0.5f, 0.25f));
    EXPECT_FLOAT_EQ(boards[0]->pSprite->getScaleX(), 1.0f * KaUtils::GetScaleY());
    EXPECT_FLOAT_EQ(boards[0]->pSprite->getScaleY(), 0.5f * KaUtils::GetScaleY());
}

// With a texture scaler other than 1 the board is drawn from the file's own image, as the
// cards laid on it are, so both scale alike and the cards stay on their slots.
TEST_F(PlayerBoards, BoardImageIsTheFilesOwnWhateverTheTextureScaler) {
    // Must be set before the first update, because the sprite is built and scaled there.
    g_fKaTextureScaler = 0.5f;
    KaActorVisiblePlayerBoard* b = Board(1);
    g_pKaActorManager->UpdateAll(0.016f);
    ASSERT_NE(b->pSprite, nullptr);
    // The generated image is 640 x 480 (tools/art/textures.txt).
    EXPECT_FLOAT_EQ(b->pSprite->getContentSize().width, 640.0f);
    EXPECT_FLOAT_EQ(b->pSprite->getContentSize().height, 480.0f);
    // Twice the scale of a piece that builds its sprite now: zoom / scaler, times the screen scale.
    EXPECT_FLOAT_EQ(b->pSprite->getScaleX(), 2.0f * g_fKaGlobalZoom / 0.5f * KaUtils::GetScaleY());
    // The scaler is a global that outlives the test, so it is put back.
    g_fKaTextureScaler = 1.0f;
}

TEST_F(PlayerBoards, BoardWithoutColourBuildsNoImage) {
    KaActorVisiblePlayerBoard* b = Board(2);
    // One past the indexes 0 to 4 that Board gives out. The update then skips the image but still
    // moves the board to its seat.
    b->iColourIndex = 5;
    b->Update(0.016f);
    EXPECT_EQ(b->pSprite, nullptr);
    EXPECT_EQ(b->vPosition.x, -1930.0f);
}

TEST_F(PlayerBoards, BombSlotsInUseCountsOwnedCardsAndHeldTokensAndNeverFalls) {
    KaActorVisiblePlayerBoard* b = Board(3);
    b->Update(0.016f);
    // The starting count is read, not taken to be zero, so the test depends only on the
    // difference.
    const int before = b->iBombSlotsInUse;
    KaGameBitCardBomb* card = nullptr;
    for (int i = 0; i < state.m_BombDeck.GetCount() && card == nullptr; ++i) {
        // AsCardBomb gives null for other kinds of card. A bomb that seat 3 already owns would not
        // raise the count, so it is passed over.
        KaGameBitCardBomb* bomb = state.m_BombDeck.GetCardAt(i)->AsCardBomb();
        if (bomb != nullptr && bomb->iOwner != 3) card = bomb;
    }
    ASSERT_NE(card, nullptr);
    ASSERT_FALSE(state.m_ImplosionTokens.List.IsEmpty());
    auto* token = static_cast<KaGameBitImplosionToken*>(state.m_ImplosionTokens.List.FrontItem());
    ASSERT_NE(token->iHolder, 3);
    const int oldOwner = card->iOwner, oldHolder = token->iHolder;
    card->iOwner = 3;
    token->iHolder = 3;
    b->Update(0.016f);
    // One owned card and one held token add 1 each.
    EXPECT_EQ(b->iBombSlotsInUse, before + 2);
    // Giving both back lowers the live count to its old value, but the field keeps its maximum.
    card->iOwner = oldOwner;
    token->iHolder = oldHolder;
    b->Update(0.016f);
    EXPECT_EQ(b->iBombSlotsInUse, before + 2) << "the largest count seen stays";
}

}  // namespace
