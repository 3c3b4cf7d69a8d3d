// The online setup screen: create a game (a name the relay does not know, then the seats) or
// join one (the name of a game in its lobby).
#pragma once

#include <cstdint>
#include <string>

#include "KaFsmSetupLayer.h"
#include "KaGuiListener.h"

class KaGuiAnimWinCreateOrJoinGame;
class KaGuiAnimWinEnterGameName;

class KaFsmSetupOnlineGameLayer : public KaFsmSetupLayer
{
public:
    enum Page : std::int32_t
    {
        PAGE_FADE_IN = 0,
        PAGE_CREATE_OR_JOIN = 10,
        PAGE_GAME_NAME = 20,
        PAGE_SEATS = 30,
        PAGE_FADE_OUT = 50,
    };

    KaFsmSetupOnlineGameLayer() = default;

    // The shared set-up, then the seat page, the create-or-join and the game-name windows.
    bool init() override;
    // The GUI and the fader, then one step of the page machine.
    void update(float dt) override;
    void OnGuiEvent(const KaGuiMessage& message);

    // The online game name of the game-setup values.
    static void StoreGameName(const std::string& name);

    bool GetStart() const { return m_bStart; }
    bool GetCreate() const { return m_bCreate; }
    bool GetJoin() const { return m_bJoin; }
    bool GetBack() const { return m_bBack; }
    KaGuiAnimWinSetupPlayers* GetSetupPlayersWindow() const { return m_pSetupPlayersWindow; }
    KaGuiAnimWinCreateOrJoinGame* GetCreateOrJoinWindow() const { return m_pCreateOrJoinWindow; }
    KaGuiAnimWinEnterGameName* GetGameNameWindow() const { return m_pGameNameWindow; }

private:
    void StepCreateOrJoin();
    void StepGameName();
    void StepSeats();
    void FadeOut();

    bool m_bStart = false;
    bool m_bCreate = false;
    bool m_bJoin = false;
    bool m_bBack = false;
    bool m_bNext = false;
    KaGuiListener<KaFsmSetupOnlineGameLayer> m_GuiListener;
    std::uint32_t m_uCreateOrJoinWindowId = 0;
    std::uint32_t m_uGameNameWindowId = 0;
    KaGuiAnimWinCreateOrJoinGame* m_pCreateOrJoinWindow = nullptr;
    KaGuiAnimWinEnterGameName* m_pGameNameWindow = nullptr;
};
