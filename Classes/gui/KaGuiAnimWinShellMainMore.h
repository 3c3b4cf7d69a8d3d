// The title menu's "more" page: credits, the publisher's and the studio's pages, back.
#pragma once

#include <cstdint>

#include "KaGuiAnimWin.h"
#include "RyString.h"

class KaGuiAnimWinShellMainMore : public KaGuiAnimWin
{
public:
    static constexpr u32 kEventCredits = RyHashString("CreditsButtonPressed");
    static constexpr u32 kEventPublisher = RyHashString("QuorvelGamesButtonPressed");
    static constexpr u32 kEventStudio = RyHashString("TuvButtonPressed");
    static constexpr int kButtonCount = 4;

    KaGuiAnimWinShellMainMore() = default;

    // The large background at half alpha and the four buttons down the middle.
    void Init(eng::Node* parentNode, KaGuiHost* manager) override;
    // A click raises its button's event to the listeners; show and hide go to the buttons too.
    void HandleMessage(const KaGuiMessage& message) override;
    // While shown, "BackButtonPressed" to the listeners; always taken.
    bool OnKeyBack() override { return BackKeyToListeners(); }

    // Top to bottom: credits, publisher, studio, back (0: none).
    std::uint32_t GetButtonId(int index) const;

private:
    std::uint32_t m_auButtonIds[kButtonCount] = {};
};
