// Parking spots: the pulse, the anchor, the hit box and tap recognition.
#include <gtest/gtest.h>

#include <optional>

#include "BoardTestSupport.h"
#include "KaActorVisibleCardBuilding.h"
#include "KaCamera.h"
#include "KaCameraGameplay.h"
#include "KaCameraManager.h"
#include "KaGameBitBoardLocation.h"
#include "KaGameBitWorker.h"
#include "KaSprite.h"
#include "KaWorkerParkingSpot.h"
#include "Node.h"
#include "Touch.h"

namespace {

// Drives one parking spot through its public calls and reads the result off its sprite, its tap
// state and bTapped. The fixture stands the gameplay camera on the board position of location type
// 4, so the spot's anchor falls on the window centre and touches can be given as offsets from
// there. Time goes in through Update and touches through HandleInput. The spot is made after the
// camera manager and goes before it.
class WorkerParkingSpot : public boardtest::BoardTest {
protected:
    void SetUp() override {
        boardtest::BoardTest::SetUp();
        // A skip raised in the base set-up ends only that function, so this one has to stop by
        // itself. root then stays null, which is why TearDown checks it.
        if (IsSkipped()) return;
        root = eng::Node::create();
        root->retain();
        KaCameraManager::CreateInstance();
        g_pKaCameraManager->CreateGameplayCamera();
        g_pKaCameraManager->ActivateGameplayCamera();
        location.iLocationType = 4;
        const KaGameBitBoardLocation::Position p = KaGameBitBoardLocation::GetBoardPosition(4);
        KaCamera* camera = g_pKaCameraManager->GetCurrentCamera();
        camera->fPositionX = p.x;
        camera->fPositionY = p.y;
        spot.emplace();
        spot->Init(root);
        spot->pBoardLocation = &location;
    }
    void TearDown() override {
        // The zoom is a global that the hit box test leaves at 0.5, and it would carry over into
        // the next test.
        g_fKaGlobalZoom = 1.0f;
        spot.reset();
        KaCameraManager::DeleteInstance();
        if (root) root->release();
        boardtest::BoardTest::TearDown();
    }
    // A touch event at a view point (y down) offset from the window centre.
    bool Send(RyList* KaInputDispatcher::InputPacket::*field, float dx, float dy) {
        const eng::Vec2 at(boardtest::kWinW / 2.0f + dx, boardtest::kWinH / 2.0f + dy);
        // Only a press begins the touch afresh. A move or an end goes on with the same object, so
        // one touch spans the whole gesture.
        if (field == &KaInputDispatcher::InputPacket::pTouchesBegan)
            touch.begin(0, at);
        else
            touch.moveTo(at);
        RyList touches;
        touches.PushBack(&touch);
        KaInputDispatcher::InputPacket packet;
        packet.*field = &touches;
        return spot->HandleInput(packet);
    }
    eng::Node* root = nullptr;
    KaGameBitBoardLocation location;
    // Made in SetUp and gone before the parent node it draws on is released.
    std::optional<KaWorkerParkingSpot> spot;
    eng::Touch touch;
};

TEST_F(WorkerParkingSpot, StartsTransparentThenPulsesOverItsAnchor) {
    ASSERT_NE(spot->GetSprite(), nullptr);
    EXPECT_EQ(spot->GetSprite()->getOpacity(), 0);
    EXPECT_EQ(spot->GetSprite()->getZOrder(), KaWorkerParkingSpot::kZOrder);
    spot->Update(0.0f);
    EXPECT_EQ(spot->GetSprite()->getOpacity(), 191);  // sin 0: half way between 127 and 255
    spot->Update(3.14159265f / 7.0f);                 // a quarter period: the brightest
    // The phase runs at 3.5 radians a second: 3.5 * pi / 7 is pi / 2, where the sine is 1 and the
    // opacity reaches 255. One step of rounding is allowed.
    EXPECT_GE(spot->GetSprite()->getOpacity(), 254);
    EXPECT_NEAR(spot->GetSprite()->getPositionX(), boardtest::kWinW / 2.0f, 0.01f);
    EXPECT_NEAR(spot->GetSprite()->getPositionY(), boardtest::kWinH / 2.0f, 0.01f);
}

TEST_F(WorkerParkingSpot, ATapIsAPressThatEndsInsideWithoutWanderingFar) {
    struct Case {
        float moveX;
        bool tapped;
    } cases[] = {{19.0f, true}, {21.0f, false}};
    for (const Case& c : cases) {
        // Cleared for each case, so that the true of the first cannot pass for a result of the
        // second.
        spot->bTapped = false;
        EXPECT_TRUE(Send(&KaInputDispatcher::InputPacket::pTouchesBegan, 0.0f, 0.0f));
        EXPECT_EQ(spot->GetTapState(), KaWorkerParkingSpot::kTapPressed);
        // Both cases are released back at the press point, so the 21 pixel one fails for how far
        // it went in between and not for where it ended.
        Send(&KaInputDispatcher::InputPacket::pTouchesMoved, c.moveX, 0.0f);
        EXPECT_FALSE(Send(&KaInputDispatcher::InputPacket::pTouchesEnded, 0.0f, 0.0f));
        EXPECT_EQ(spot->bTapped, c.tapped) << c.moveX;
        EXPECT_EQ(spot->GetTapState(), KaWorkerParkingSpot::kTapIdle);
    }
    // A press that begins outside and ends inside is no tap.
    EXPECT_FALSE(Send(&KaInputDispatcher::InputPacket::pTouchesBegan, 60.0f, 0.0f));
    Send(&KaInputDispatcher::InputPacket::pTouchesEnded, 0.0f, 0.0f);
    // The last case left bTapped false, so a true here could only come from this gesture.
    EXPECT_FALSE(spot->bTapped);
}

TEST_F(WorkerParkingSpot, TheHitBoxIsTheTextureInWorldUnitsAtAnyZoom) {
    const eng::Vec2 c = spot->GetWorldPosition();
    const float half = boardtest::kTextureSide / 2.0f;
    EXPECT_TRUE(spot->HitTest(eng::Vec2(c.x + half - 1.0f, c.y)));
    EXPECT_FALSE(spot->HitTest(eng::Vec2(c.x + half, c.y)));  // strict edge
    g_fKaGlobalZoom = 0.5f;
    EXPECT_TRUE(spot->HitTest(eng::Vec2(c.x, c.y - half + 1.0f)));
    EXPECT_FALSE(spot->HitTest(eng::Vec2(c.x, c.y - half - 1.0f)));
}

TEST_F(WorkerParkingSpot, ACardSpotFollowsTheCardItsDragIncludedAndKeepsEachWorkerOnce) {
    KaActorVisibleCardBuilding card;
    card.vPosition = eng::Vec2(300.0f, 200.0f);
    card.vDragOffset = eng::Vec2(5.0f, -7.0f);
    // Without a location the card is the anchor: x is 300 + 5 = 305 and y is 200 - 7 = 193.
    spot->pBoardLocation = nullptr;
    spot->pBuildingCard = &card;
    EXPECT_FLOAT_EQ(spot->GetWorldPosition().x, 305.0f);
    EXPECT_FLOAT_EQ(spot->GetWorldPosition().y, 193.0f);
    KaGameBitWorker a, b;
    spot->AddParkedWorker(&a);
    spot->AddParkedWorker(&b);
    spot->AddParkedWorker(&a);
    EXPECT_EQ(spot->GetParkedWorkers().GetCount(), 2);
    // The card is a local and goes before the fixture's spot does, so the spot must let go of it
    // here.
    spot->pBuildingCard = nullptr;
}

}  // namespace
