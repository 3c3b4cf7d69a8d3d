// The game screen in process: the start of each kind of game, the scene build, the frame, the
// quit fade, and saving, clearing and loading on leaving and entering.
#include "GameScreenTestSupport.h"

#include "KaActor.h"
#include "KaActorManager.h"
#include "KaActorSorter.h"
#include "KaActorVisibleCardBuilding.h"
#include "KaActorVisiblePlayerBoard.h"
#include "KaCameraGameplay.h"
#include "KaFsmMainCoreLayer.h"
#include "KaFsmMainLayer.h"
#include "KaGameBitPlayer.h"
#include "KaGameClientScene.h"
#include "KaGameLogSinks.h"
#include "KaGuiAnim.h"
#include "KaGuiAnimButton.h"
#include "KaHudSwooshNoticeManager.h"
#include "KaLabelBmFont.h"
#include "KaLogMessage.h"
#include "KaLuaApi.h"
#include "KaGameStateDigest.h"
#include "KaGuiManager.h"
#include "KaGuiMessage.h"
#include "KaHud.h"
#include "KaHudLog.h"
#include "KaScreenFader.h"
#include "KaGameBitBoardLocation.h"
#include "KaGameBitWorker.h"
#include "KaGuiAnimWinCoreMainLauncher.h"
#include "KaWorkerParkingSpot.h"
#include "KaCameraManager.h"
#include "KaInputDispatcher.h"
#include "Director.h"
#include "Touch.h"

#include <functional>

using gamescreentest::GameScreenTest;
using gamescreentest::WriteFile;
using gamescreentest::ReadFile;

namespace
{
int CountOfType(int type)
{
    int n = 0;
    g_pKaActorManager->GetActors().ForEach<KaActor>([&n, type](KaActor* a) { n += a->GetType() == type ? 1 : 0; });
    return n;
}
} // namespace

TEST_F(GameScreenTest, FramesOneAndTwoBuildTheLayerAndEnterTheCore)
{
    SetupOffline({"AiEasy", "AiEasy"});
    Enter();
    EXPECT_EQ(KaFsmMainLayer::Get(), nullptr);
    EXPECT_EQ(Frames(1), 0u);
    ASSERT_NE(KaFsmMainLayer::Get(), nullptr);
    EXPECT_EQ(g_pKaHudLog, &KaFsmMainLayer::Get()->GetHudLog());
    EXPECT_EQ(g_pKaActorManager->pSpriteParentNode, KaFsmMainLayer::Get());
    EXPECT_EQ(g_pKaGuiManagerInGame, nullptr);
    Frames(1);
    ASSERT_NE(g_pKaGuiManagerInGame, nullptr);
    EXPECT_EQ(KaGameGlobals::GetServer(), nullptr);
    // The core's first update starts the game.
    Frames(1);
    EXPECT_NE(KaGameGlobals::GetServer(), nullptr);
    EXPECT_EQ(screen.GetCore().GetPhase(), KaFsmStateMainCore::PhasePlaying);
    // The GUI's pop follows the camera's zoom; world-anchored controls follow the camera; the
    // scripts' log lines reach the in-game log.
    EXPECT_FLOAT_EQ(KaGuiAnim::GetZoom(), 0.35f);
    const eng::Vec2 home = KaGuiAnimButton::WorldToScreen(0.0f, -30.0f);
    const eng::Size window = eng::Director::instance().getWinSize();
    EXPECT_FLOAT_EQ(home.x, window.width / 2.0f);
    EXPECT_FLOAT_EQ(home.y, window.height / 2.0f);
    KaGameLogSinks::CreateInstance();
    const int before = g_pKaHudLog->GetMessages().GetCount();
    KaLuaApi::GetHudLogWriter()("from a script", 255, 255, 255);
    EXPECT_EQ(g_pKaHudLog->GetMessages().GetCount(), before + 1);
    KaGameLogSinks::DeleteInstance();
    // The console exists on the core's layer and stays closed.
    EXPECT_EQ(g_pKaConsole, &screen.GetCore().GetLayer()->GetConsole());
    EXPECT_FALSE(KaCameraGameplay::IsConsoleOpen());
    Leave();
    EXPECT_EQ(g_pKaConsole, nullptr);
    EXPECT_EQ(KaFsmMainLayer::Get(), nullptr);
    EXPECT_EQ(g_pKaHudLog, nullptr);
    EXPECT_EQ(g_pKaGuiManagerInGame, nullptr);
    EXPECT_EQ(KaGameGlobals::GetServer(), nullptr);
}

TEST_F(GameScreenTest, WithoutASetupNoGameStartsAndTheScreenStillQuits)
{
    Enter();
    Frames(10);
    EXPECT_EQ(screen.GetCore().GetPhase(), KaFsmStateMainCore::PhaseStart);
    EXPECT_EQ(KaGameGlobals::GetServer(), nullptr);
    KaGuiMessage quit(KaGuiMessage::kEventToListeners, 0);
    quit.AddInt(static_cast<std::int32_t>(RyHashString("WinCoreMainLauncher_QuitGameButtonPressed")));
    screen.GetCore().OnGuiEvent(quit);
    // The fade starts, then 30 updates reach full opacity; the next update sees it done.
    EXPECT_EQ(Frames(1), 0u);
    int updates = 0;
    std::uint32_t code = 0;
    while (code == 0 && updates < 100)
    {
        code = Frames(1);
        ++updates;
        // The engine draws between updates.
        screen.GetCore().GetFader()->draw();
    }
    EXPECT_EQ(code, KaFsmStateMainCore::kQuitCode);
    EXPECT_EQ(updates, 31);
}

TEST_F(GameScreenTest, NewGameOfEasySeatsBuildsTheBoardPlaysToAWinnerAndClearsTheSave)
{
    SetupOffline({"AiEasy", "None", "AiEasy"});
    WriteFile(Save("SavedData_Server.csv"), "_hServerId,5\nMasterRngSeed,7\nMasterRngSeedHigh,1\nMasterRngSeedLow,2");
    Enter();
    Frames(40);
    KaGameClient* client = KaGameGlobals::GetFirstClient();
    ASSERT_NE(client, nullptr);
    ASSERT_EQ(client->GetConnectionState(), KaGameClient::StateGame);
    KaGameState& replica = *client->GetGameState();
    ASSERT_EQ(replica.GetNumPlayers(), 2);

    EXPECT_EQ(CountOfType(TYPE_ACTOR_VISIBLE_MAINBOARD), 1);
    EXPECT_EQ(CountOfType(TYPE_ACTOR_VISIBLE_PLAYER), 2);
    EXPECT_EQ(CountOfType(TYPE_ACTOR_VISIBLE_PLAYERBOARD), 2);
    EXPECT_EQ(CountOfType(TYPE_ACTOR_VISIBLE_FIGHTER) + CountOfType(TYPE_ACTOR_VISIBLE_BOMBER), 4);
    EXPECT_EQ(CountOfType(TYPE_ACTOR_VISIBLE_CARD_BUILDING), replica.m_BuildingDeck.GetCount());
    EXPECT_EQ(CountOfType(TYPE_ACTOR_VISIBLE_CARD_BOMB), replica.m_BombDeck.GetCount());
    EXPECT_EQ(CountOfType(TYPE_ACTOR_VISIBLE_WORKER), replica.m_WorkerPool.All.GetCount());
    EXPECT_EQ(CountOfType(TYPE_ACTOR_VISIBLE_IMPLOSION_TOKEN), 2);
    EXPECT_NE(KaGameClientScene::GetYellowCakeManager(*client), nullptr);
    EXPECT_NE(KaGameClientScene::GetLoadedBombManager(*client), nullptr);
    ASSERT_NE(g_pKaHud, nullptr);
    EXPECT_EQ(g_pKaHud->GetPlayerGuides().GetCount(), 2);
    for (int seat = 1; seat <= 2; ++seat)
        EXPECT_NE(replica.GetPlayer(seat)->pBoardPiece, nullptr) << seat;

    ASSERT_TRUE(PlayToWinner());
    // The winner's watcher announces it a frame or two later: the log line and the banners.
    Frames(5);
    const std::string line = "P" + std::to_string(KaGameGlobals::GetServer()->GetGameState()->m_iWinner) + ": Wins!";
    bool logged = false;
    g_pKaHudLog->GetMessages().ForEach<KaLogMessage>([&](KaLogMessage* m) {
        logged = logged || (m->m_pLabel != nullptr && m->m_pLabel->getString() == line);
    });
    EXPECT_TRUE(logged) << line;
    EXPECT_GT(g_pKaHudSwooshNoticeManager->GetCount(), 0);
    Leave();
    EXPECT_EQ(SavedFiles(), "0|_hServerId,0\nMasterRngSeed,0|_hClientId,0\nMasterRngSeed,0");
}

// A quit while the sequencer waits on a seat that never moves here (a human seat without its
// player, which a passive player stands in for): the load gives exactly the state of the save.
TEST_F(GameScreenTest, QuitUnfinishedSavesAndContinueRestoresTheStateOfTheSave)
{
    SetupOffline({"AiEasy", "Human"});
    Enter();
    ASSERT_TRUE(PlayToSettled(300));
    KaGameServer* server = KaGameGlobals::GetServer();
    ASSERT_EQ(server->GetGameState()->m_iCurrentSeat, 2);
    ASSERT_GT(server->GetGameState()->m_iRound, 0);
    const std::string serverAtSave = KaGameStateDigest::Describe(*server->GetGameState());
    const std::string clientAtSave = KaGameStateDigest::Describe(*KaGameGlobals::GetFirstClient()->GetGameState());
    EXPECT_EQ(RulesDigest(*KaGameGlobals::GetFirstClient()->GetGameState()), RulesDigest(*server->GetGameState()));
    Leave();
    ASSERT_TRUE(KaGameGlobals::SavedGameExists());

    SetupOffline({"AiEasy", "Human"}, true);
    std::string reason;
    ASSERT_TRUE(KaFsmStateMainCore::CanStartGame(reason)) << reason;
    Enter();
    // The core's first update loads.
    Frames(3);
    ASSERT_TRUE(screen.GetCore().IsGameStarted());
    KaGameClient* client = KaGameGlobals::GetFirstClient();
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(KaGameStateDigest::Describe(*KaGameGlobals::GetServer()->GetGameState()), serverAtSave);
    EXPECT_EQ(KaGameStateDigest::Describe(*client->GetGameState()), clientAtSave);
    // Every card stands at its place at once.
    int cards = 0;
    g_pKaActorManager->GetActors().ForEach<KaActor>([&cards](KaActor* a) {
        if (KaActorVisibleCardBuilding* card = a->AsCardBuilding())
        {
            const eng::Vec2 target = card->GetTargetPosition();
            EXPECT_EQ(card->vPosition.x, target.x);
            EXPECT_EQ(card->vPosition.y, target.y);
            ++cards;
        }
    });
    EXPECT_GT(cards, 0);
}

// Computer seats go on from where the save left them, in lockstep, to a winner.
TEST_F(GameScreenTest, QuitUnfinishedSavesAndContinuePlaysOnToAWinner)
{
    SetupOffline({"AiEasy", "AiEasy"});
    Enter();
    ASSERT_TRUE(PlayToSettled(600));
    const int round = KaGameGlobals::GetServer()->GetGameState()->m_iRound;
    ASSERT_EQ(KaGameGlobals::GetServer()->GetGameState()->m_iWinner, -1);
    Leave();

    SetupOffline({"AiEasy", "AiEasy"}, true);
    Enter();
    Frames(3);
    ASSERT_TRUE(screen.GetCore().IsGameStarted());
    EXPECT_GE(KaGameGlobals::GetServer()->GetGameState()->m_iRound, round);
    ASSERT_TRUE(PlayToSettled(1));
    EXPECT_EQ(RulesDigest(*KaGameGlobals::GetFirstClient()->GetGameState()),
              RulesDigest(*KaGameGlobals::GetServer()->GetGameState()));
    ASSERT_TRUE(PlayToWinner());
    Frames(5);
    Leave();
    EXPECT_FALSE(KaGameGlobals::SavedGameExists());
}

// Two persons at one machine: the second person's turn starts with the view on that person's
// pool, and the reset-view button returns there and not to the first person's.
TEST_F(GameScreenTest, AHotSeatTurnStartsOnThePoolOfThePersonWhoseTurnItIs)
{
    SetupOffline({"Human", "Human"});
    Enter();
    KaGameClient* client = nullptr;
    auto human = [&](int seat) -> KaGameBitPlayerHuman* {
        client = KaGameGlobals::GetFirstClient();
        KaGameBitPlayer* p = client && client->GetGameState() ? client->GetGameState()->GetPlayer(seat) : nullptr;
        return p ? p->AsPlayerHuman() : nullptr;
    };
    auto waits = [&](int seat) {
        return human(seat) != nullptr && human(seat)->iState == KaGameBitPlayerHuman::StateWaitAction;
    };
    auto runUntil = [&](const std::function<bool()>& done) {
        for (int i = 0; i < 2000 && !done(); ++i)
            Frames(1);
        return done();
    };
    ASSERT_TRUE(runUntil([&] { return waits(1); }));
    KaCameraGameplay* camera = g_pKaCameraManager->FindGameplayCamera();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->fHomeX, KaCameraGameplay::kStartX);
    EXPECT_EQ(camera->fHomeY, KaCameraGameplay::kStartY);

    // Seat 1 puts a laborer on an open location that takes one, and ends the turn.
    KaGameState& state = *client->GetGameState();
    KaGameBitWorker* laborer = KaWorkerPool::FindFirstFreeWorkerOfPlayer(state.m_WorkerPool.Laborers, 1);
    ASSERT_NE(laborer, nullptr);
    KaWorkerParkingSpot* spot = nullptr;
    const RyList& spots = human(1)->GetParkingSpots();
    for (RyList::Node* n = spots.First(); n != spots.End() && spot == nullptr; n = n->pNext)
    {
        KaWorkerParkingSpot* s = static_cast<KaWorkerParkingSpot*>(n->pItem);
        if (s->pBoardLocation != nullptr && s->pBoardLocation->iLocationType == KaGameBitBoardLocation::FactoryFighters)
            spot = s;
    }
    ASSERT_NE(spot, nullptr);
    spot->AddParkedWorker(laborer);
    ASSERT_TRUE(runUntil([&] { return waits(1) && !human(1)->bMayPlace; }));
    KaGuiMessage endTurn(KaGuiMessage::kEventToListeners, 0);
    endTurn.AddInt(static_cast<std::int32_t>(RyHashString("EndTurnButtonPressed")));
    human(1)->OnGuiEvent(endTurn);
    ASSERT_TRUE(runUntil([&] { return waits(2) && camera->GetMode() == KaCameraGameplay::kModeFree; }));

    const eng::Vec2 home = KaCameraGameplay::GetSeatHomePoint(2);
    EXPECT_NE(home.x, KaCameraGameplay::kStartX);
    EXPECT_EQ(camera->fHomeX, home.x);
    EXPECT_EQ(camera->fHomeY, home.y);
    EXPECT_EQ(camera->fPositionX, home.x);
    EXPECT_EQ(camera->fPositionY, home.y);

    // Panned away, the reset-view button flies back to seat 2's view.
    camera->fPositionX = 1500.0f;
    camera->fPositionY = 1200.0f;
    KaGui* launcher = g_pKaGuiManagerInGame->FindGui(screen.GetCore().GetLauncherId());
    ASSERT_NE(launcher, nullptr);
    launcher->HandleMessage(KaGuiMessage(KaGuiMessage::kButtonClicked,
                                         static_cast<KaGuiAnimWinCoreMainLauncher*>(launcher)->GetResetViewButtonId()));
    Frames(1);
    EXPECT_EQ(camera->GetMode(), KaCameraGameplay::kModeFlyTo);
    ASSERT_TRUE(runUntil([&] { return camera->GetMode() == KaCameraGameplay::kModeFree; }));
    EXPECT_EQ(camera->fPositionX, home.x);
    EXPECT_EQ(camera->fPositionY, home.y);
}

// A drag that begins on an open decision window stays with the window: the board under it does
// not pan. A drag that begins beside the window still pans the board.
TEST_F(GameScreenTest, ADragOnAnOpenWindowLeavesTheBoardWhereItIs)
{
    SetupOffline({"Human", "AiEasy"});
    Enter();
    KaGameBitPlayerHuman* human = nullptr;
    for (int i = 0; i < 2000 && !(human && human->iState == KaGameBitPlayerHuman::StateWaitAction); ++i)
    {
        Frames(1);
        KaGameClient* client = KaGameGlobals::GetFirstClient();
        KaGameBitPlayer* p = client && client->GetGameState() ? client->GetGameState()->GetPlayer(1) : nullptr;
        human = p ? p->AsPlayerHuman() : nullptr;
    }
    ASSERT_TRUE(human && human->iState == KaGameBitPlayerHuman::StateWaitAction);
    ASSERT_NE(g_pKaInputDispatcher, nullptr);
    KaCameraGameplay* camera = g_pKaCameraManager->FindGameplayCamera();
    // A tap on a spot opens the worker choice.
    static_cast<KaWorkerParkingSpot*>(human->GetParkingSpots().FrontItem())->bTapped = true;
    Frames(60);
    KaGui* window = g_pKaGuiManager->FindGui(human->GetWindowId(KaGameBitPlayerHuman::WindowParkingSpotInput));
    ASSERT_NE(window, nullptr);
    const eng::Vec2 centre = window->GetAbsolutePosition();
    const eng::Size size = window->GetSize();
    const float viewHeight = eng::Director::instance().getWinSize().height;

    // Drags 150 pixels to the right from a window point (view y grows downward).
    auto drag = [&](float x, float y) {
        eng::Touch touch;
        RyList touches;
        touches.PushBack(&touch);
        touch.begin(0, eng::Vec2(x, viewHeight - y));
        g_pKaInputDispatcher->OnTouchesBegan(&touches);
        for (int step = 1; step <= 5; ++step)
        {
            touch.moveTo(eng::Vec2(x + 30.0f * step, viewHeight - y));
            g_pKaInputDispatcher->OnTouchesMoved(&touches);
        }
        g_pKaInputDispatcher->OnTouchesEnded(&touches);
        Frames(1);
    };
    // On the panel, away from its controls (its upper left corner).
    const float startX = camera->fPositionX;
    drag(centre.x - size.width / 2.0f + 8.0f, centre.y + size.height / 2.0f - 8.0f);
    EXPECT_EQ(camera->fPositionX, startX) << "the board moved under the window";
    EXPECT_EQ(human->iState, KaGameBitPlayerHuman::StateSpotInputWait) << "the window stays open";
    // Beside the panel the board follows the finger.
    drag(centre.x - size.width / 2.0f - 160.0f, centre.y);
    EXPECT_LT(camera->fPositionX, startX);
}
