// The in-game core state: starts and runs one game.
#pragma once

#include <cstdint>
#include <string>

#include "KaFsmState.h"
#include "KaGuiListener.h"
#include "KaInputGesture.h"
#include "KaInputMouse.h"
#include "KaInputTouch.h"

class KaGuiAnimWinConfirm;
class KaGuiAnimWinCoreMainLauncher;

namespace eng
{
class Node;
}
class KaBillboardMist;
class KaFsmMainCoreLayer;
class KaGameClient;
class KaGameState;
class KaGuiMessage;
class KaScreenFader;
class KaSprite;
class KaSkyPlane;

class KaFsmStateMainCore : public KaFsmState
{
public:
    enum Phase : std::int32_t
    {
        PhaseStart = 0,
        PhasePlaying = 1,
        // The game could not be started (a saved game was refused): nothing runs but the windows.
        PhaseRefused = 2,
        PhaseFadeOutBegin = 5,
        PhaseFadingOut = 6,
        PhaseFillingSeats = 9,
    };

    // Returned at the end of the quit fade: the application goes to the title menu.
    static constexpr std::uint32_t kQuitCode = 0x5A130BF8u;
    static constexpr float kFadeRate = 2.0f;
    // Input library key codes.
    static constexpr int kKeyP = 25;
    static constexpr int kKeyPrintScreen = 183;
    static constexpr int kKeyO = 24;

    // Name hashes of the player types.
    static constexpr std::uint32_t kHashHuman = 0x714DAA7Au;
    // The words of the settings that request an easy or a medium computer seat.
    static constexpr std::uint32_t kHashSettingsEasy = 0xC2E36C54u;
    static constexpr std::uint32_t kHashSettingsMedium = 0x4424F79Fu;

    KaFsmStateMainCore();

    // The surroundings of a game: camera, fader, sky plane, GUI node and manager, launcher, mist.
    void Init() override;
    // Saves an unfinished offline game (or clears a finished one), then tears the surroundings
    // down.
    void Deinit() override;
    // One frame; the quit code at the end of the fade-out, else 0.
    std::uint32_t Update(float dt) override;
    // Only the last key between two updates counts.
    void OnKeyPressed(OIS::KeyCode key) override;

    // The state never takes a pointer event.
    bool OnMousePressed(const OIS::MouseEvent&, OIS::MouseButtonID) { return false; }
    bool OnMouseReleased(const OIS::MouseEvent&, OIS::MouseButtonID) { return false; }
    bool OnMouseMoved(const OIS::MouseEvent&) { return false; }
    bool OnTouchesDown(RyList*) { return false; }
    bool OnTouchesUp(RyList*) { return false; }
    bool OnTouchesMoved(RyList*) { return false; }
    bool OnGestureBegan(KaGesture*) { return false; }
    bool OnGestureEnded(KaGesture*) { return false; }
    bool OnGestureMoved(KaGesture*) { return false; }
    // The launcher's confirmed quit starts the fade-out.
    void OnGuiEvent(const KaGuiMessage& message);

    // P or Print Screen takes a screenshot, O lists the cached textures; only while the
    // developer console exists and is not open.
    void HandleDebugKeys();
    // The play frame: camera, pieces, HUD, windows, transport, server, clients, scripts.
    void UpdateGame(float dt);
    void UpdateWorkerParkingSpots(float dt);

    // The start of phase 0 for the game kind of the setup.
    void StartGame(float dt);
    // Seat requests from the settings' sPlayerType keys; when they would give fewer than two
    // seats, from the setup's choices.
    void AddPlayersFromConfig(KaGameClient* client);
    void AddPlayersFromSetup(KaGameClient* client);
    // The request for a player type; "Human" only while the flag is clear (then it is set).
    static bool RequestSeatForType(KaGameClient* client, std::uint32_t typeHash, bool* humanSeatRequested);
    // The settings' request for one sPlayerType word's hash (true when it sends one).
    static bool RequestSeatForSettingsWord(KaGameClient* client, std::uint32_t wordHash);
    // True for the three hashes a settings word requests a seat with.
    static bool IsSettingsSeatWord(std::uint32_t wordHash);
    // One step of an online host's seat filling; true once every choice is settled.
    bool FillSeats();

    // Whether a start of the current setup can go ahead; the line to show when not (damaged game
    // tables, a damaged saved game). Checked by the setup screens before they enter the game
    // screen.
    static bool CanStartGame(std::string& reason);

    // Allocates and initialises the state's layer; null when init fails. Autoreleased.
    static KaFsmMainCoreLayer* CreateLayer();

    int GetPhase() const { return m_iPhase; }
    int GetKey() const { return m_iKey; }
    KaGameClient* GetClient() const { return m_pClient; }
    KaScreenFader* GetFader() const { return m_pFader; }
    KaSkyPlane* GetSkyPlane() const { return m_pSkyPlane; }
    KaBillboardMist* GetMist() const { return m_pMist; }
    KaFsmMainCoreLayer* GetLayer() const { return m_pLayer; }
    std::uint32_t GetLauncherId() const { return m_uLauncherId; }
    // True while the launcher has one of its windows open (the shade is then drawn under it).
    bool IsMenuWindowOpen() const;
    const KaSprite* GetMenuShade() const { return m_pMenuShade; }
    int GetSeatFillingStep() const { return m_iSeatFillingStep; }
    // True once a game was started or loaded (a refused load leaves the saved files alone).
    bool IsGameStarted() const { return m_bGameStarted; }
    const std::string& GetRefusal() const { return m_sRefusal; }
    // The question shown when the save on quitting failed (null before Init).
    KaGuiAnimWinConfirm* GetSaveFailedWindow() const { return m_pSaveFailedWindow; }

private:
    // The in-game launcher, null before it is made or after it is gone.
    KaGuiAnimWinCoreMainLauncher* Launcher() const;
    void StartNewOfflineGame();
    void StartLoadedGame(float dt);
    void StartHostedGame(float dt);
    void StartJoinedGame();
    void SendStartMessage(std::uint32_t serverId);
    // Shows why no game starts in a message box, the in-game log and standard output.
    void Refuse(const std::string& line);
    // Saves an unfinished offline game or clears the saved game of a finished one; false, with
    // the reason, when the save could not be written (the previous saved game is kept).
    bool SaveOrClearGame(std::string* pWhy);
    // The window that tells the person the game could not be saved, before it is left.
    void ShowSaveFailure(const std::string& why);
    // Prints the line with a rules digest, so that a save and its load can be compared from
    // outside.
    static void AnnounceDigest(const char* line, std::uint64_t digest);
    // One standard-output line with the digest of this machine's replica (rules fields, no
    // generator words), so that machines of one game can be compared: "Game: <what>, state <hex>".
    // Written when the turn passes to another seat (the replica has taken the turn command and
    // waits for that seat's move), at the winner and when the game is left.
    void AnnounceState(const std::string& what) const;
    // At the start of a turn: the view's home follows the person whose turn it is.
    void FollowTurnOwner(const KaGameState& state);

    KaFsmMainCoreLayer* m_pLayer = nullptr;
    std::int32_t m_iPhase = PhaseStart;
    std::int32_t m_iKey = 0;
    KaInputMouseListener<KaFsmStateMainCore> m_MouseListener;
    KaInputGestureListener<KaFsmStateMainCore> m_GestureListener;
    KaInputTouchListener<KaFsmStateMainCore> m_TouchListener;
    KaScreenFader* m_pFader = nullptr;
    KaBillboardMist* m_pMist = nullptr;
    KaSkyPlane* m_pSkyPlane = nullptr;
    KaGuiListener<KaFsmStateMainCore> m_GuiListener;
    std::uint32_t m_uLauncherId = 0;
    KaGameClient* m_pClient = nullptr;
    bool m_bHumanSeatRequested = false;
    std::int32_t m_iSeatFillingStep = 0;
    eng::Node* m_pGuiNode = nullptr;
    KaSprite* m_pMenuShade = nullptr;
    bool m_bGameStarted = false;
    std::string m_sRefusal;
    // The game was saved or cleared (or the person chose to quit without a save).
    bool m_bSaveHandled = false;
    KaGuiAnimWinConfirm* m_pSaveFailedWindow = nullptr;
    std::uint32_t m_uSaveFailedId = 0;
    // The replica's winner has been announced.
    bool m_bWinnerAnnounced = false;
    // The seat whose turn was announced last (0 before the first turn).
    std::int32_t m_iAnnouncedTurnOwner = 0;
};
