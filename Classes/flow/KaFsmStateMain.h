// The game screen: the in-game state and its child, the in-game core state.
#pragma once

#include <cstdint>

#include "KaFsmState.h"
#include "KaFsmStateMainCore.h"
#include "KaGameClientViewGame.h"
#include "KaInGameInputTargets.h"
#include "KaPlayerWatcherHook.h"

class KaFsmMainLayer;

class KaFsmStateMain : public KaFsmState
{
public:
    static constexpr const char* kCoreStateName = "MainCore";
    static constexpr const char* kMusicTrack = "Sounds/MusicTrackInGame01.ogg";

    // The singletons of a game, the in-game music and the core state in the child table.
    void Init() override;
    // The core state first (it saves or clears the game), then the game, the singletons and
    // the layer.
    void Deinit() override;
    // Frame 1 builds the layer, frame 2 enters the core state, later frames run it and return
    // its code.
    std::uint32_t Update(float dt) override;

    // Allocates and initialises the root layer; null when init fails. Autoreleased.
    static KaFsmMainLayer* CreateLayer();

    KaFsmMainLayer* GetLayer() const { return m_pLayer; }
    KaFsmStateMainCore& GetCore() { return m_Core; }
    int GetStep() const { return m_iStep; }

protected:
    KaFsmMainLayer* m_pLayer = nullptr;
    KaFsmStateMainCore m_Core;
    int m_iStep = 0;

private:
    // Hands the new layer to the singletons that draw under it.
    void HandOutLayer();
    void InstallBindings();
    void RemoveBindings();

    KaGameClientViewGame m_ClientView;
    KaInGameInputTargets m_InputTargets;
    KaPlayerWatcherHook m_WatcherHook;
};
