// The game screen's routing order, the piece capture and the picking by z order.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "KaInputDispatcher.h"
#include "Touch.h"

// Runs KaInputDispatcher against a fake game screen and reads the routing order from a log string.
// Receivers add a letter when asked: G and g for the two window layers, h for the guides, c for
// the camera, s for the parking spots, and p with the z order for a piece. The fixture sets the
// targets, registers the dispatcher and prepares one touch at (50, 10). A free dispatcher walks
// that chain until something takes the packet; once a piece has captured the touch, input goes
// straight to it.
class KaActorVisible; // only ever used through the fake's table below
class KaCameraGameplay;

namespace
{
// A fake game screen: which receivers exist, what each takes, and the order they were asked.
struct FakeScreen : KaInputDispatcher::Targets
{
    struct Piece
    {
        int z;
        float x0, x1; // world x range it covers
        bool worker;
    };
    std::string log;
    bool gameGuiTakes = false, globalGuiTakes = false, guidesTake = false, spotTakes = false;
    bool hasCamera = true;
    int cameraMode = 0;
    std::vector<Piece> pieces;

    // The actor class is incomplete here, so an actor pointer is only a token: the address of a
    // Piece, cast back by Of(). Resizing `pieces` while a piece is captured would leave the
    // dispatcher with a dangling token.
    KaActorVisible* Id(size_t i) { return reinterpret_cast<KaActorVisible*>(&pieces[i]); }
    Piece& Of(KaActorVisible* a) { return *reinterpret_cast<Piece*>(a); }
    // The dispatcher only needs a non-null camera to pass back; the fake does not look inside it.
    KaCameraGameplay* Cam() { return reinterpret_cast<KaCameraGameplay*>(this); }

    bool GameGuiHandleInputPacket(KaInputDispatcher::InputPacket*) override { return log += "G", gameGuiTakes; }
    bool GlobalGuiHandleInputPacket(KaInputDispatcher::InputPacket*) override { return log += "g", globalGuiTakes; }
    bool PlayerGuidesHandleInput(KaInputDispatcher::InputPacket*) override { return log += "h", guidesTake; }
    bool HasCameraManager() override { return hasCamera; }
    KaCameraGameplay* GetGameplayCamera() override { return hasCamera ? Cam() : nullptr; }
    // Logs but never takes the input, so routing goes on to the parking spots.
    bool CameraHandleInput(KaCameraGameplay*, KaInputDispatcher::InputPacket*) override { return log += "c", false; }
    void CameraSetMode(KaCameraGameplay*, int mode) override { cameraMode = mode; }
    bool TouchWorkerParkingSpots(KaInputDispatcher::InputPacket*) override { return log += "s", spotTakes; }
    void GetTouchableActors(std::vector<KaActorVisible*>& out) override
    {
        // Handed out in vector order, not sorted by z, so choosing the topmost piece is left to
        // the dispatcher.
        for (size_t i = 0; i < pieces.size(); ++i)
            out.push_back(Id(i));
    }
    int GetActorZOrder(KaActorVisible* a) override { return Of(a).z; }
    // Only x counts, and the range is half open: a piece from 0 to 100 is hit at 50 but not at
    // 100.
    bool ActorHitTest(KaActorVisible* a, const eng::Vec2& p) override { return p.x >= Of(a).x0 && p.x < Of(a).x1; }
    bool ActorIsWorker(KaActorVisible* a) override { return Of(a).worker; }
    bool ActorHandleTouch(KaActorVisible* a, KaInputDispatcher::InputPacket*) override
    {
        log += "p" + std::to_string(Of(a).z);
        return true;
    }
};

class DispatcherTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        KaInputDispatcher::CreateInstance();
        g_pKaInputDispatcher->SetTargets(&screen);
        // Without this call the dispatcher stays in kUnregistered and routes nothing, as the last
        // test shows.
        g_pKaInputDispatcher->RegisterListeners(nullptr);
        touch.begin(0, eng::Vec2(50, 10));
        list.PushBack(&touch);
    }
    // Runs before the fixture's members are destroyed, so the dispatcher is gone before the screen
    // and the touch it was given.
    void TearDown() override { KaInputDispatcher::DeleteInstance(); }
    KaInputDispatcher& d() { return *g_pKaInputDispatcher; }

    FakeScreen screen;
    eng::Touch touch;
    RyList list;
};
} // namespace

TEST_F(DispatcherTest, WindowsFirstGuidesAlwaysBoardOnlyWhenNoWindowTookIt)
{
    struct Case
    {
        bool game, global, guides;
        const char* expected;
    };
    // When the game windows take the touch, the global ones are skipped but the guides are still
    // asked: "Gh". Guides that take it stop the chain before the camera: "Ggh". With no taker it
    // runs through to the spots: "Gghcs".
    for (const Case c : {Case{true, false, false, "Gh"}, Case{false, true, false, "Ggh"},
                         Case{false, false, true, "Ggh"}, Case{false, false, false, "Gghcs"}})
    {
        screen.log.clear();
        screen.gameGuiTakes = c.game;
        screen.globalGuiTakes = c.global;
        screen.guidesTake = c.guides;
        d().OnTouchesBegan(&list);
        EXPECT_EQ(screen.log, c.expected);
        EXPECT_EQ(d().GetCaptureState(), KaInputDispatcher::kFree);
    }
}

TEST_F(DispatcherTest, TouchedPieceCapturesUntilTheTouchEndsAndTheHigherZWins)
{
    // The touch at x 50 lies on the pieces with z 3 and z 7, so 7 wins. The one with z 9 is higher
    // but covers only 200 to 300.
    screen.pieces = {{3, 0, 100, false}, {7, 40, 60, false}, {9, 200, 300, false}};
    d().OnTouchesBegan(&list);
    EXPECT_EQ(screen.log, "Gghcsp7");
    ASSERT_EQ(d().GetCaptureState(), KaInputDispatcher::kCaptured);
    screen.log.clear();
    // The captured piece gets the move and also the key press, one "p7" for each.
    d().OnTouchesMoved(&list);
    d().OnKeyPressed(OIS::KC_A);
    EXPECT_EQ(screen.log, "p7p7") << "no window sees input while a piece holds it";
    d().OnTouchesEnded(&list);
    EXPECT_EQ(d().GetCaptureState(), KaInputDispatcher::kFree);
    screen.log.clear();
    // The finger is still over two pieces, but only a begin picks one up, so the log has no "p".
    d().OnTouchesMoved(&list);
    EXPECT_EQ(screen.log, "Gghcs");
}

TEST_F(DispatcherTest, ParkingSpotOverAPieceKeepsThePieceFree)
{
    // The touch is on this piece, yet a spot that takes the packet ends the routing before pieces
    // are tried.
    screen.pieces = {{3, 0, 100, false}};
    screen.spotTakes = true;
    d().OnTouchesBegan(&list);
    EXPECT_EQ(screen.log, "Gghcs");
    EXPECT_EQ(d().GetCaptureState(), KaInputDispatcher::kFree);
}

TEST_F(DispatcherTest, DraggedWorkerPansTheCameraAtTheEdgesUntilReleased)
{
    // The last flag makes the piece a worker; moving it while captured switches the camera to edge
    // panning.
    screen.pieces = {{5, 0, 100, true}};
    d().OnTouchesBegan(&list);
    d().OnTouchesMoved(&list);
    EXPECT_EQ(screen.cameraMode, KaInputDispatcher::kCameraModeEdgePan);
    d().OnTouchesEnded(&list);
    EXPECT_EQ(screen.cameraMode, KaInputDispatcher::kCameraModeNormal);
}

TEST_F(DispatcherTest, KeysAndWheelGoToWindowsThenCameraAndButtonsGoNowhere)
{
    screen.gameGuiTakes = true;
    // The return value says whether something took the key: true for the window here, false for
    // the release below, which passes everyone.
    EXPECT_TRUE(d().OnKeyPressed(OIS::KC_ADD));
    EXPECT_EQ(screen.log, "Gh");
    screen.gameGuiTakes = false;
    screen.log.clear();
    EXPECT_FALSE(d().OnKeyReleased(OIS::KC_ADD));
    EXPECT_EQ(screen.log, "Gghcs");

    // The wheel arrives as the packet's wheel field.
    struct WheelScreen : FakeScreen
    {
        int wheel = 0;
        // Keeps the packet's wheel value instead of logging "c".
        bool CameraHandleInput(KaCameraGameplay*, KaInputDispatcher::InputPacket* p) override
        {
            wheel = p->iMouseWheel;
            return true;
        }
    } wheelScreen;
    d().SetTargets(&wheelScreen);
    OIS::MouseState s;
    s.Z.rel = -240;
    d().OnMouseMoved(OIS::MouseEvent(nullptr, s));
    EXPECT_EQ(wheelScreen.wheel, -240);
    // The mouse move has already logged the windows and guides, so the log is emptied before the
    // button check.
    wheelScreen.log.clear();
    d().OnMousePressed(OIS::MouseEvent(nullptr, s), OIS::MB_Left);
    d().OnMouseReleased(OIS::MouseEvent(nullptr, s), OIS::MB_Left);
    EXPECT_EQ(wheelScreen.log, "");
    // The dispatcher lives on until TearDown, while wheelScreen ends with this test, so the
    // fixture's screen is put back.
    d().SetTargets(&screen);
}

TEST_F(DispatcherTest, NothingIsRoutedBeforeRegistration)
{
    // A second dispatcher beside the singleton, given targets but never registered.
    KaInputDispatcher fresh;
    fresh.SetTargets(&screen);
    EXPECT_EQ(fresh.GetCaptureState(), KaInputDispatcher::kUnregistered);
    fresh.OnTouchesBegan(&list);
    EXPECT_EQ(screen.log, "");
}
