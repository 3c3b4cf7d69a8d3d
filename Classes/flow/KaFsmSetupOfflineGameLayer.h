// The offline setup screen: continue the saved game or start a new one with five seat choices.
#pragma once

#include <cstdint>

#include "KaFsmSetupLayer.h"
#include "KaGuiListener.h"

class KaGuiAnimWinNewOrLoadGame;

class KaFsmSetupOfflineGameLayer : public KaFsmSetupLayer
{
public:
    enum Page : std::int32_t
    {
        PAGE_FADE_IN = 0,
        PAGE_SHOW_NEW_OR_LOAD = 10,
        PAGE_NEW_OR_LOAD = 20,
        PAGE_SHOW_SEATS = 30,
        PAGE_SEATS = 40,
        PAGE_START_FADE_OUT = 50,
        PAGE_FADE_OUT = 60,
    };

    KaFsmSetupOfflineGameLayer() = default;

    // The shared set-up, then the new-or-load window and the seat page, both hidden.
    bool init() override;
    // The GUI and the fader, then one step of the page machine.
    void update(float dt) override;
    // The windows' named events set the layer's flags.
    void OnGuiEvent(const KaGuiMessage& message);

    // What the player chose: start (a new game or the saved one) or back to the title menu.
    bool GetStart() const { return m_bStart; }
    bool GetBack() const { return m_bBack; }
    KaGuiAnimWinNewOrLoadGame* GetNewOrLoadWindow() const { return m_pNewOrLoadWindow; }
    KaGuiAnimWinSetupPlayers* GetSetupPlayersWindow() const { return m_pSetupPlayersWindow; }

private:
    void StepPage();

    bool m_bStart = false;
    bool m_bNewGame = false;
    bool m_bLoadGame = false;
    bool m_bBack = false;
    KaGuiListener<KaFsmSetupOfflineGameLayer> m_GuiListener;
    std::uint32_t m_uNewOrLoadWindowId = 0;
    KaGuiAnimWinNewOrLoadGame* m_pNewOrLoadWindow = nullptr;
};
