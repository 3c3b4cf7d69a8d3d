// The root scene: the only engine scene of the run; owns the top-level states and the singletons.
#pragma once

#include <cstdint>

#include "KaFsm.h"
#include "KaFsmStateBoot.h"
#include "KaFsmStateCredits.h"
#include "KaFsmStateMain.h"
#include "KaFsmStateSetupOfflineGame.h"
#include "KaFsmStateSetupOnlineGame.h"
#include "KaFsmStateShell.h"
#include "KaFsmStateTutorial.h"
#include "Scene.h"

class KaSceneMain : public eng::Scene
{
public:
    // The transition code with which a state asks to go back to the title menu.
    static constexpr std::uint32_t kQuitToShellCode = 0x5A130BF8u;

    // Allocates and initialises the scene; null (the scene deleted) when init fails. Autoreleased.
    static KaSceneMain* create();
    KaSceneMain() = default;
    // Leaves the current state and deletes the singletons the scene made.
    ~KaSceneMain() override;

    // Start-up: scale factors, generators, settings, sound, states, input, load screen, HTTP
    // client, per-frame update and the start state. False only when the engine scene's fails.
    bool init() override;
    // One frame: sound, input capture and hand-off, HTTP pump, then the states.
    void update(float dt) override;
    // The destructor's teardown; nothing in the game calls it.
    virtual void Deinit();

    // Applies a pending change of the table, then updates its current state; a quit code
    // enters the title menu in the same frame. Each top-level state entered, here or at the
    // start, prints "State: <name>" on standard output.
    static void UpdateStates(KaFsm& fsm, float dt);

    KaFsm& GetFsm() { return m_Fsm; }

private:
    void RegisterStates();
    void CreateInputSingletons();
    void EnterStartState();
    void Teardown();

    KaFsm m_Fsm;
    KaFsmStateBoot m_Boot;
    KaFsmStateMain m_Main;
    KaFsmStateSetupOfflineGame m_SetupOffline;
    KaFsmStateSetupOnlineGame m_SetupOnline;
    KaFsmStateShell m_Shell;
    KaFsmStateTutorial m_Tutorial;
    KaFsmStateCredits m_Credits;
};
