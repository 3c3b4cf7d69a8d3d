// The online setup's first page: create a game, join one, or back.
#pragma once

#include <cstdint>

#include "KaGuiAnimWin.h"
#include "RyString.h"

class KaGuiAnimWinCreateOrJoinGame : public KaGuiAnimWin
{
public:
    static constexpr u32 kEventCreateGame = RyHashString("CreateGameButtonPressed");
    static constexpr u32 kEventJoinGame = RyHashString("JoinGameButtonPressed");
    static constexpr int kButtonCount = 3;

    KaGuiAnimWinCreateOrJoinGame() = default;

    // The large background at half alpha, create and join at the top, back at the bottom.
    void Init(eng::Node* parentNode, KaGuiHost* manager) override;
    // A click raises its button's event to the listeners; show and hide go to the buttons too.
    void HandleMessage(const KaGuiMessage& message) override;
    bool OnKeyBack() override { return BackKeyToListeners(); }

    // Create, join, back (0: none).
    std::uint32_t GetButtonId(int index) const;

private:
    std::uint32_t m_auButtonIds[kButtonCount] = {};
};
