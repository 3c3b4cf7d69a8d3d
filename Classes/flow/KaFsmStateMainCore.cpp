// The in-game core state: the surroundings of a game, the frame, the quit fade and leaving.
#include "KaFsmStateMainCore.h"

#include <cstdio>

#include "Director.h"
#include "KaActor.h"
#include "KaActorManager.h"
#include "KaActorSorter.h"
#include "KaBillboardMist.h"
#include "KaCamera.h"
#include "KaCameraGameplay.h"
#include "KaCameraManager.h"
#include "KaFsmMainCoreLayer.h"
#include "KaFsmMainLayer.h"
#include "KaGameBitPlayerHuman.h"
#include "KaGameClient.h"
#include "KaGameGlobals.h"
#include "KaGameServer.h"
#include "KaGameSetup.h"
#include "KaGameState.h"
#include "KaGuiAnimWinConfirm.h"
#include "KaGuiAnimWinCoreMainLauncher.h"
#include "KaGuiManager.h"
#include "KaGuiMessage.h"
#include "KaHud.h"
#include "KaHudLog.h"
#include "KaHudSwooshNoticeManager.h"
#include "KaKickerManager.h"
#include "KaLuaState.h"
#include "KaNetworkComms.h"
#include "KaParticleManager.h"
#include "KaScreenFader.h"
#include "KaScriptManager.h"
#include "KaSkyPlane.h"
#include "KaSprite.h"
#include "KaUtils.h"
#include "RyString.h"
#include "Scene.h"
#include "TextureCache.h"

namespace
{
// Fader and GUI node are both children of the root layer, and 300000 lies above the GUI node's
// 226001, so the quit fade covers the windows too. Keep that order when changing either value.
constexpr int kFaderZ = 300000;
constexpr int kGuiNodeZ = 226001;
constexpr const char* kMenuShadeTexture = "Textures/imgBlack.png";
// On a 0 to 255 scale, 150 is about 59 percent opaque: the board stays faintly visible behind an
// open window.
constexpr std::uint8_t kMenuShadeOpacity = 150;
constexpr const char* kSkyTexture = "Textures/SkyPlaneCave.jpg";
constexpr float kSkyScaleX = 2.1f;
constexpr float kSkyScaleY = 1.6f;
constexpr const char* kMistTexture = "Textures/MistCloud01.png";
constexpr int kMistTarget = 3;
constexpr int kMistMax = 6;
constexpr const char* kQuitEvent = "WinCoreMainLauncher_QuitGameButtonPressed";

void Announce(const char* line)
{
    // Flushed at once because standard output is usually block buffered when it goes to a pipe or
    // a file, and a program following the lines would otherwise get them late.
    std::printf("%s\n", line);
    std::fflush(stdout);
}
} // namespace

void KaFsmStateMainCore::AnnounceDigest(const char* line, std::uint64_t digest)
{
    // Sixteen zero-padded hex digits, so equal digests always give equal text: 0x2A prints as
    // 000000000000002a. The cast makes the argument match %llx whatever type std::uint64_t is on
    // the platform.
    std::printf("%s, digest %016llx\n", line, static_cast<unsigned long long>(digest));
    std::fflush(stdout);
}

// Binds the member listeners to this object once. Init only hands out their addresses, so the
// state must not be moved or destroyed between Init and Deinit.
KaFsmStateMainCore::KaFsmStateMainCore()
{
    m_MouseListener.SetOwner(this);
    m_GestureListener.SetOwner(this);
    m_TouchListener.SetOwner(this, &KaFsmStateMainCore::OnTouchesDown, &KaFsmStateMainCore::OnTouchesUp,
                             &KaFsmStateMainCore::OnTouchesMoved);
    m_GuiListener.SetOwner(this);
}

KaFsmMainCoreLayer* KaFsmStateMainCore::CreateLayer()
{
    return eng::createNode<KaFsmMainCoreLayer>();
}

void KaFsmStateMainCore::Init()
{
    KaFsmState::Init();
    if (g_pKaInputTouch != nullptr)
        g_pKaInputTouch->AddListener(&m_TouchListener);
    if (g_pKaInputGesture != nullptr && !g_pKaInputGesture->IsDispatching())
        g_pKaInputGesture->AddListener(&m_GestureListener);
    if (g_pKaInputMouse != nullptr && !g_pKaInputMouse->IsDispatching())
        g_pKaInputMouse->AddListener(&m_MouseListener);

    // The same object can run one game after another. A quit leaves the phase at PhaseFadingOut
    // and Deinit does not change it, so without this reset the next Update would carry on with a
    // fade instead of starting a game.
    m_iPhase = PhaseStart;
    m_iKey = 0;
    m_pClient = nullptr;
    m_bGameStarted = false;
    m_bSaveHandled = false;
    m_sRefusal.clear();
    m_bWinnerAnnounced = false;
    m_iAnnouncedTurnOwner = 0;

    KaCameraManager::CreateInstance();
    g_pKaCameraManager->CreateGameplayCamera();
    g_pKaCameraManager->ActivateGameplayCamera();
    // The camera gets a plain function to ask whether the console is open; Deinit withdraws it
    // before the camera manager goes.
    KaCameraGameplay::SetConsoleOpenQuery(&KaConsole::IsConsoleOpen);
    if (KaCameraGameplay* camera = g_pKaCameraManager->FindGameplayCamera())
    {
        // Position and home, and below them zoom and target zoom, get the same values, so the game
        // opens with no difference between where the view is and where it should be.
        camera->fPositionX = camera->fHomeX = KaCameraGameplay::kStartX;
        camera->fPositionY = camera->fHomeY = KaCameraGameplay::kStartY;
        camera->ApplyZoom(KaCameraGameplay::kStartZoom);
        camera->fTargetZoom = KaCameraGameplay::kStartZoom;
        camera->SetZoomLevel(KaCameraGameplay::kStartZoomLevel);
    }

    eng::Node* root = KaFsmMainLayer::Get();
    const eng::Size window = eng::Director::instance().getWinSize();
    const float s = KaUtils::GetScaleY();

    m_pFader = KaScreenFader::create();
    if (m_pFader != nullptr)
    {
        // The state's own reference, given back in Deinit. It keeps the pointer valid even after
        // the root layer has let go of the fader, or when there was no root to add it to.
        m_pFader->retain();
        m_pFader->pOwnerNode = root;
        if (root != nullptr)
            root->addChild(m_pFader, kFaderZ);
        m_pFader->fRate = kFadeRate;
    }

    m_pSkyPlane = new KaSkyPlane();
    if (root != nullptr)
        if (KaSprite* sky = m_pSkyPlane->CreateSprite(root, kSkyTexture))
        {
            // The sky goes to depth 0 and starts hidden. Both axes use the vertical screen scale,
            // so the picture keeps its proportions on any window shape: with s = 0.5 the factors
            // are 1.05 and 0.8.
            root->reorderChild(sky, 0);
            sky->setVisible(false);
            sky->setScaleX(kSkyScaleX * s);
            sky->setScaleY(kSkyScaleY * s);
        }

    m_pGuiNode = eng::Node::create();
    if (m_pGuiNode != nullptr)
    {
        m_pGuiNode->retain();
        m_pGuiNode->setVisible(true);
        if (root != nullptr)
        {
            root->addChild(m_pGuiNode);
            root->reorderChild(m_pGuiNode, kGuiNodeZ);
        }
    }

    // A shade under the menu windows (options, rule book, quit, game log) while one is open, so
    // the board, the log and the HUD do not read through their panels.
    m_pMenuShade = m_pGuiNode != nullptr ? KaSprite::create(kMenuShadeTexture) : nullptr;
    if (m_pMenuShade != nullptr)
    {
        m_pMenuShade->retain();
        m_pMenuShade->setPosition(window.width / 2.0f, window.height / 2.0f);
        m_pMenuShade->ScaleToCoverScreen();
        m_pMenuShade->setOpacity(kMenuShadeOpacity);
        m_pMenuShade->setVisible(false);
        m_pGuiNode->addChild(m_pMenuShade, 0);
    }

    g_pKaGuiManagerInGame = new KaGuiManager();
    // The node is made first because the manager is given it here, before any window is added.
    // Deinit goes the other way: first the manager, then the node.
    g_pKaGuiManagerInGame->SetParentNode(m_pGuiNode);
    // The input dispatcher feeds it.
    g_pKaGuiManagerInGame->SetRegistered(0);
    g_pKaGuiManagerInGame->GetRootGui()->SetAbsolutePosition(window.width / 2.0f, window.height / 2.0f);

    auto* launcher = new KaGuiAnimWinCoreMainLauncher();
    m_uLauncherId = g_pKaGuiManagerInGame->AddGui(launcher, nullptr);
    // An id of 0 means that the manager did not take the window, so it is still owned here and
    // must be deleted. With any other id the manager owns it, and deleting it here would free it
    // twice.
    if (m_uLauncherId == 0)
        delete launcher;
    else
    {
        g_pKaGuiManagerInGame->SendGuiMessage(m_uLauncherId, KaGuiMessage::Show());
        launcher->AddListener(&m_GuiListener);
    }
    m_pSaveFailedWindow = new KaGuiAnimWinConfirm();
    // Added now but not shown: ShowSaveFailure brings it up when needed. The pointer is kept
    // beside the id to set its text and read its visibility; the manager remains the owner.
    m_uSaveFailedId = g_pKaGuiManagerInGame->AddGui(m_pSaveFailedWindow, nullptr);
    if (m_uSaveFailedId == 0)
    {
        delete m_pSaveFailedWindow;
        m_pSaveFailedWindow = nullptr;
    }
    else
        m_pSaveFailedWindow->AddListener(&m_GuiListener);

    if (g_pKaGuiManager != nullptr)
        g_pKaGuiManager->GetRootGui()->SetAbsolutePosition(window.width / 2.0f, window.height / 2.0f);

    m_pMist = new KaBillboardMist();
    m_pMist->Init(root, kMistTexture, kMistTarget, kMistMax);
}

// Finds the window by its id at each call instead of keeping a pointer that could dangle. Callers
// must be ready for null.
KaGuiAnimWinCoreMainLauncher* KaFsmStateMainCore::Launcher() const
{
    // The id is only ever the launcher's.
    KaGui* gui = g_pKaGuiManagerInGame != nullptr && m_uLauncherId != 0 ? g_pKaGuiManagerInGame->FindGui(m_uLauncherId)
                                                                          : nullptr;
    return static_cast<KaGuiAnimWinCoreMainLauncher*>(gui);
}

bool KaFsmStateMainCore::IsMenuWindowOpen() const
{
    const KaGuiAnimWinCoreMainLauncher* launcher = Launcher();
    // Relies on the order of the launcher's states: kStateMenu and every value above it count as
    // open. A new state without a window has to be placed below kStateMenu.
    return launcher != nullptr && launcher->GetMenuState() >= KaGuiAnimWinCoreMainLauncher::kStateMenu;
}

// The mist, the in-game windows, the shade and the debug keys run in every phase, so a refused
// start can still be read and left. The game itself advances only in PhasePlaying and
// PhaseFillingSeats; it stands still during the quit fade.
std::uint32_t KaFsmStateMainCore::Update(float dt)
{
    KaFsmState::Update(dt);
    if (m_pMist != nullptr)
        m_pMist->Update(dt);
    if (g_pKaGuiManagerInGame != nullptr)
    {
        g_pKaGuiManagerInGame->UpdateGui(g_pKaGuiManagerInGame->GetRootGui(), dt);
        // Windows marked for deletion are freed after the walk through the GUI tree, not in the
        // middle of it.
        g_pKaGuiManagerInGame->DeleteAllGuisInPendingDeletionList();
    }
    // Set after the GUI update, so the shade appears and vanishes in the same frame as the
    // launcher's state change.
    if (m_pMenuShade != nullptr)
        m_pMenuShade->setVisible(IsMenuWindowOpen());
    HandleDebugKeys();

    std::uint32_t code = 0;
    switch (m_iPhase)
    {
    case PhaseStart:
        // Made on the first frame rather than in Init, and only once, even if this phase lasts for
        // several frames. It is added to the running scene, not to the root layer, so Deinit has
        // to remove it separately.
        if (m_pLayer == nullptr)
        {
            m_pLayer = CreateLayer();
            if (m_pLayer != nullptr)
            {
                m_pLayer->retain();
                if (eng::Scene* running = eng::Director::instance().getRunningScene())
                    running->addChild(m_pLayer);
            }
        }
        // This case does not change the phase itself. As long as StartGame leaves it at
        // PhaseStart, StartGame is called again on the next frame.
        StartGame(dt);
        break;
    case PhasePlaying:
        UpdateGame(dt);
        break;
    case PhaseFadeOutBegin:
        // Lasts one frame: it starts the fader, and the first fade step follows on the next
        // update.
        if (m_pFader != nullptr)
        {
            m_pFader->iDirection = KaScreenFader::DIRECTION_TO_OPAQUE;
            m_pFader->Start();
        }
        m_iPhase = PhaseFadingOut;
        break;
    case PhaseFadingOut:
        // Without a fader the quit code is returned at once, so leaving does not depend on the
        // fader having been created.
        if (m_pFader == nullptr)
            code = kQuitCode;
        else
        {
            m_pFader->Update(dt);
            if (m_pFader->GetState() == KaScreenFader::STATE_DONE)
                code = kQuitCode;
        }
        break;
    case PhaseFillingSeats:
        // The start message goes out once, on the frame in which the last seat is settled, because
        // the phase changes with it. UpdateGame runs on every frame here, since transport, server
        // and clients must keep working while seats are being filled.
        if (FillSeats())
        {
            if (KaGameServer* server = KaGameGlobals::GetServer())
                SendStartMessage(server->GetServerId());
            m_iPhase = PhasePlaying;
        }
        UpdateGame(dt);
        break;
    default:
        break;
    }
    // Cleared at the end of the frame, so one key press acts once and is not repeated on later
    // frames.
    m_iKey = 0;
    return code;
}

void KaFsmStateMainCore::OnKeyPressed(OIS::KeyCode key)
{
    m_iKey = static_cast<int>(key);
}

// Both the launcher and the save question report here. A confirmed quit tries the save and then
// starts the fade; if the save fails, the question is shown and its answer comes back through this
// same method.
void KaFsmStateMainCore::OnGuiEvent(const KaGuiMessage& message)
{
    if (message.GetKind() != KaGuiMessage::kEventToListeners)
        return;
    const std::uint32_t event = static_cast<std::uint32_t>(message.GetInt(0));
    // Once the fade has begun, further events are dropped, so a second quit press cannot restart
    // the fade.
    if (m_iPhase == PhaseFadeOutBegin || m_iPhase == PhaseFadingOut)
        return;
    const std::uint32_t shown = m_pSaveFailedWindow != nullptr ? m_pSaveFailedWindow->GetVisibility() : KaGuiAnim::kHidden;
    // The two answers count only while the question is on screen or appearing. At other times the
    // same event ids fall through to the quit test and are ignored.
    const bool asking = shown == KaGuiAnim::kShown || shown == KaGuiAnim::kAppearing;
    if (asking && (event == KaGuiAnimWinConfirm::kEventOk || event == KaGuiAnimWinConfirm::kEventCancel))
    {
        g_pKaGuiManagerInGame->SendGuiMessage(m_uSaveFailedId, KaGuiMessage::Hide());
        if (event == KaGuiAnimWinConfirm::kEventCancel)
        {
            // Back to the game: the person may free some space and quit again.
            if (KaGuiAnimWinCoreMainLauncher* launcher = Launcher())
                launcher->ReturnToGame();
            // m_bSaveHandled stays false, so the next quit tries the save again.
            return;
        }
        std::printf("Game: left without a save\n");
        std::fflush(stdout);
        // Skips the save below and also the one in Deinit, which would otherwise try again after
        // the person chose to leave without it.
        m_bSaveHandled = true;
    }
    else if (event != RyHashString(kQuitEvent))
        return;
    // The save is written now, while the person can still be told that it failed.
    if (!m_bSaveHandled)
    {
        std::string why;
        if (!SaveOrClearGame(&why))
        {
            ShowSaveFailure(why);
            // The phase is left as it is, so the game keeps running behind the question until it
            // is answered.
            return;
        }
        m_bSaveHandled = true;
    }
    // Reached only when the game is really being left; a failed save or a cancelled quit keeps the
    // console's log.
    if (m_pLayer != nullptr)
        m_pLayer->GetConsole().GetLog().GetCsv().Clear();
    m_iPhase = PhaseFadeOutBegin;
}

void KaFsmStateMainCore::HandleDebugKeys()
{
    // The developer console lives on the layer of the second frame.
    if (m_pLayer == nullptr || m_pLayer->GetConsole().IsOpen())
        return;
    if (m_iKey == kKeyP || m_iKey == kKeyPrintScreen)
    {
        if (KaUtils::TakeScreenshot())
            Announce("Game: screenshot taken");
    }
    else if (m_iKey == kKeyO)
        eng::TextureCache::instance().dumpCachedTextureInfo();
}

void KaFsmStateMainCore::UpdateGame(float dt)
{
    if (g_pKaCameraManager != nullptr)
        if (KaCamera* camera = g_pKaCameraManager->GetCurrentCamera())
            camera->Update(dt);
    if (m_pSkyPlane != nullptr)
        m_pSkyPlane->Update();
    if (g_pKaActorManager != nullptr)
    {
        const RyList& actors = g_pKaActorManager->GetActors();
        for (RyList::Node* n = actors.First(); n != actors.End();)
        {
            // Taken before the update, so the walk can go on even if this actor leaves the list
            // during its own update.
            RyList::Node* next = n->pNext;
            static_cast<KaActor*>(n->pItem)->Update(dt);
            n = next;
        }
        g_pKaActorManager->DeleteAllActorsInPendingDeletionList();
    }
    // Comes after the deletions above, because the pick list must not keep pieces that have been
    // freed.
    if (g_pKaActorSorter != nullptr)
        g_pKaActorSorter->Collect();
    if (g_pKaLuaState != nullptr)
        g_pKaLuaState->ScriptUpdate(dt);
    if (g_pKaKickerManager != nullptr)
        g_pKaKickerManager->Update(dt);
    if (g_pKaHud != nullptr)
        g_pKaHud->Update(dt);
    if (g_pKaHudSwooshNoticeManager != nullptr)
        g_pKaHudSwooshNoticeManager->Update(dt);
    if (g_pKaParticleManager != nullptr)
        g_pKaParticleManager->Update(dt);
    if (g_pKaGuiManager != nullptr)
    {
        g_pKaGuiManager->UpdateGui(g_pKaGuiManager->GetRootGui(), dt);
        g_pKaGuiManager->DeleteAllGuisInPendingDeletionList();
    }
    // Transport, server and clients are stepped in this order, and the turn and winner checks
    // below read the client's state only after all three have run.
    if (KaNetworkComms* comms = KaGameGlobals::GetNetworkComms())
        comms->Update(dt);
    if (KaGameServer* server = KaGameGlobals::GetServer())
        server->Update(dt);
    KaGameGlobals::GetClients().ForEach<KaGameClient>([dt](KaGameClient* client) { client->Update(dt); });
    if (g_pKaScriptManager != nullptr)
        g_pKaScriptManager->UpdateAllScripts(dt);
    UpdateWorkerParkingSpots(dt);
    const KaGameState* state = m_pClient != nullptr ? m_pClient->GetGameState() : nullptr;
    // Announces a change of owner, not every turn: owners 0, 1, 1, 2 on successive frames give a
    // line for seat 1 and one for seat 2. Owner 0 means no turn yet, and once there is a winner no
    // more turns are announced.
    if (state != nullptr && state->m_iTurnOwner > 0 && state->m_iTurnOwner != m_iAnnouncedTurnOwner &&
        state->m_iWinner == -1)
    {
        m_iAnnouncedTurnOwner = state->m_iTurnOwner;
        FollowTurnOwner(*state);
        AnnounceState("turn of seat " + std::to_string(m_iAnnouncedTurnOwner));
    }
    // Only -1 means that nobody has won, so 0 would count as a winner here. The flag limits the
    // line to one per game.
    if (!m_bWinnerAnnounced && state != nullptr && state->m_iWinner != -1)
    {
        m_bWinnerAnnounced = true;
        AnnounceState("winner " + std::to_string(state->m_iWinner));
    }
}

void KaFsmStateMainCore::FollowTurnOwner(const KaGameState& state)
{
    // With two or more persons at this machine, each person's turn starts on that person's pool,
    // and the reset-view button returns there; a computer seat's turn leaves the view alone.
    if (m_pClient == nullptr || m_pClient->GetHumanSeatCount() < 2 || g_pKaCameraManager == nullptr)
        return;
    KaGameBitPlayer* owner = state.GetPlayer(state.m_iTurnOwner);
    KaCameraGameplay* camera = g_pKaCameraManager->FindGameplayCamera();
    if (owner == nullptr || owner->AsPlayerHuman() == nullptr || camera == nullptr)
        return;
    const eng::Vec2 home = KaCameraGameplay::GetSeatHomePoint(state.m_iTurnOwner);
    camera->GoHomeTo(home.x, home.y);
}

void KaFsmStateMainCore::AnnounceState(const std::string& what) const
{
    const KaGameState* state = m_pClient != nullptr ? m_pClient->GetGameState() : nullptr;
    if (state == nullptr)
        return;
    std::printf("Game: %s, state %016llx\n", what.c_str(),
                static_cast<unsigned long long>(KaGameGlobals::RulesDigest(*state)));
    std::fflush(stdout);
}

void KaFsmStateMainCore::UpdateWorkerParkingSpots(float dt)
{
    KaGameBitPlayerHuman::UpdateWorkerParkingSpots(dt);
}

// True means that the game may be left, not that something was written: an online game, a game
// that never started and a finished game all return true. Only a failed save returns false.
bool KaFsmStateMainCore::SaveOrClearGame(std::string* pWhy)
{
    // The m_bGameStarted test protects the files of a saved game that was refused: leaving after a
    // refusal neither overwrites nor clears them.
    if (g_KaGameSetup.iGameKind != KaGameSetup::GAME_KIND_OFFLINE || !m_bGameStarted)
        return true;
    KaGameServer* server = KaGameGlobals::GetServer();
    KaGameClient* client = KaGameGlobals::GetFirstClient();
    if (server == nullptr || client == nullptr || server->GetGameState() == nullptr)
        return true;
    // A game left before its start message was taken has nothing worth keeping; writing it
    // would replace the saved game with one that cannot be continued.
    if (server->GetState() != KaGameServer::StateGame)
        return true;
    // Kept locally because pWhy may be null, as in the call from Deinit, while the reason is
    // printed in either case.
    std::string why;
    if (server->GetGameState()->m_iWinner == -1)
    {
        const bool saved = KaGameGlobals::SaveGame(&why);
        if (saved)
        {
            // The state that the saved log leads to: the sequencer's steps that need no move
            // are the ones a load takes before anyone moves again (nothing of the files changes).
            server->SettleSequencer();
            // Taken after the sequencer has settled, so that it can be compared with the digest of
            // the loaded game.
            AnnounceDigest("Game: saved", KaGameGlobals::RulesDigest(*server->GetGameState()));
        }
        else
        {
            std::printf("Game: not saved: %s\n", why.c_str());
            std::fflush(stdout);
            std::fprintf(stderr, "The game could not be saved: %s\n", why.c_str());
        }
        if (pWhy)
            *pWhy = why;
        return saved;
    }
    if (KaGameGlobals::ClearSavedGame(&why))
        Announce("Game: saved game cleared");
    else
        std::fprintf(stderr, "The saved game could not be cleared: %s\n", why.c_str());
    // A finished game has nothing to lose: leaving never waits on the clear.
    return true;
}

void KaFsmStateMainCore::ShowSaveFailure(const std::string& why)
{
    const std::string text = "The game could not be saved: " + why + ". Quit without saving?";
    // Written before the check for the window, so the reason is in the log whether or not the
    // question can be shown.
    if (g_pKaHudLog != nullptr)
        g_pKaHudLog->AddMessage(("The game could not be saved: " + why).c_str(), eng::Rgb(255, 80, 80));
    if (m_pSaveFailedWindow == nullptr)
    {
        // Nothing to ask with: the person has the log line, and the game is left unsaved.
        m_bSaveHandled = true;
        m_iPhase = PhaseFadeOutBegin;
        return;
    }
    m_pSaveFailedWindow->SetText(text.c_str());
    // Nothing is decided here: the phase and m_bSaveHandled stay unchanged until OnGuiEvent gets
    // the answer.
    g_pKaGuiManagerInGame->SendGuiMessage(m_uSaveFailedId, KaGuiMessage::Show());
    Announce("Game: save failed, asking");
}

void KaFsmStateMainCore::Deinit()
{
    KaFsmState::Deinit();

    delete m_pSkyPlane;
    m_pSkyPlane = nullptr;

    if (m_pFader != nullptr)
    {
        m_pFader->removeFromParentAndCleanup(true);
        m_pFader->release();
        m_pFader = nullptr;
    }

    if (m_pLayer != nullptr)
    {
        // The state's own reference keeps the layer alive after it leaves the scene, so the
        // console can still be shut down through it. The release must therefore come last.
        m_pLayer->removeFromParentAndCleanup(true);
        m_pLayer->GetConsole().Deinit();
        m_pLayer->removeAllChildrenWithCleanup(true);
        m_pLayer->release();
        m_pLayer = nullptr;
    }

    // The digest and the save need the client, the server and their game states, so both come
    // before the pieces are deleted and m_pClient is cleared.
    if (m_bGameStarted)
        AnnounceState("left");
    // Left without the launcher's quit (the window closed): the save is tried here; a failure
    // can only be reported on standard output and standard error.
    if (!m_bSaveHandled)
        SaveOrClearGame(nullptr);
    m_bSaveHandled = false;
    m_pSaveFailedWindow = nullptr; // deleted with the in-game GUI manager below
    m_uSaveFailedId = 0;

    KaCameraGameplay::SetConsoleOpenQuery(nullptr);
    KaCameraManager::DeleteInstance();

    if (g_pKaInputTouch != nullptr)
        g_pKaInputTouch->RemoveListener(&m_TouchListener);
    if (g_pKaInputGesture != nullptr && !g_pKaInputGesture->IsDispatching())
        g_pKaInputGesture->RemoveListener(&m_GestureListener);
    if (g_pKaInputMouse != nullptr && !g_pKaInputMouse->IsDispatching())
        g_pKaInputMouse->RemoveListener(&m_MouseListener);

    if (g_pKaActorManager != nullptr)
    {
        g_pKaActorManager->DeleteAllActors();
        // Empties the pending list here because UpdateGame, which does it during play, no longer
        // runs for this game.
        g_pKaActorManager->DeleteAllActorsInPendingDeletionList();
    }
    // The sorter's pick list must not outlive the pieces.
    if (g_pKaActorSorter != nullptr)
        g_pKaActorSorter->Collect();

    // This manager is not created by the state, so only its top-level windows are marked and the
    // manager itself stays.
    if (g_pKaGuiManager != nullptr)
        g_pKaGuiManager->MarkTopLevelGuisForDeletion();

    if (m_pMist != nullptr)
    {
        m_pMist->Deinit();
        delete m_pMist;
        m_pMist = nullptr;
    }

    if (g_pKaGuiManagerInGame != nullptr)
    {
        // Taken off the input devices before it is deleted, so that none of them is left with a
        // pointer to it.
        g_pKaGuiManagerInGame->UnregisterInputListeners();
        delete g_pKaGuiManagerInGame;
        g_pKaGuiManagerInGame = nullptr;
    }
    // The id belonged to the deleted manager and would mean nothing, or another window, in the
    // next one.
    m_uLauncherId = 0;

    if (m_pMenuShade != nullptr)
    {
        // Gives back only the state's reference; the GUI node, as the parent, lets go of the shade
        // when it is removed below.
        m_pMenuShade->release();
        m_pMenuShade = nullptr;
    }
    if (m_pGuiNode != nullptr)
    {
        m_pGuiNode->removeFromParentAndCleanup(true);
        m_pGuiNode->release();
        m_pGuiNode = nullptr;
    }
    // Only forgotten, not deleted: the state does not own the client.
    m_pClient = nullptr;
}
