// The offline setup's first page when a saved game exists: a new game, continue, or back.
#pragma once

#include <cstdint>

#include "KaGuiAnimWin.h"
#include "RyString.h"

class KaGuiAnimWinNewOrLoadGame : public KaGuiAnimWin
{
public:
    static constexpr u32 kEventNewGame = RyHashString("NewGameButtonPressed");
    static constexpr u32 kEventLoadGame = RyHashString("LoadGameButtonPressed");
    static constexpr int kButtonCount = 3;

    KaGuiAnimWinNewOrLoadGame() = default;

    // The large background at half alpha, new game and continue at the top, back at the bottom.
    void Init(eng::Node* parentNode, KaGuiHost* manager) override;
    // A click raises its button's event to the listeners; show and hide go to the buttons too.
    void HandleMessage(const KaGuiMessage& message) override;
    bool OnKeyBack() override { return BackKeyToListeners(); }

    // New game, continue, back (0: none).
    std::uint32_t GetButtonId(int index) const;

private:
    std::uint32_t m_auButtonIds[kButtonCount] = {};
};
