// The game screen's side of a game client: its status box in the global GUI manager, the
// in-game log and the board scene.
#pragma once

#include "KaGameClientView.h"

class KaGameClientViewGame : public KaGameClientView
{
public:
    unsigned CreateStatusBox(KaGameClient& client) override;
    bool ShowStatusBox(unsigned elementId, const char* pText) override;
    bool HideStatusBox(unsigned elementId) override;
    void AdvanceHudLog(float seconds) override;
    // The scene build, with a HUD guide per seated player.
    void CreateVisibleActors(KaGameClient& client) override;
};
