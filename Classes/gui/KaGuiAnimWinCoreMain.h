// The in-game menu: options, rule book, quit game and close. It only reports the choice to its
// parent, the launcher.
#pragma once

#include <cstdint>

#include "KaGuiAnimWin.h"

class KaGuiAnimWinCoreMain : public KaGuiAnimWin
{
public:
    static constexpr u32 kEventOptions = RyHashString("OptionsButtonPressed");
    static constexpr u32 kEventRules = RyHashString("RulesButtonPressed");
    static constexpr u32 kEventQuitGame = RyHashString("QuitGameButtonPressed");

    KaGuiAnimWinCoreMain() = default;

    void Init(eng::Node* parentNode, KaGuiHost* manager) override;
    void HandleMessage(const KaGuiMessage& message) override;
    bool OnTouchesDown(RyList*) override { return CapturesTouches(); }
    bool OnTouchesUp(RyList*) override { return CapturesTouches(); }
    bool OnTouchesMoved(RyList*) override { return CapturesTouches(); }
    // While shown, "CloseWindowButtonPressed" to the parent; always taken.
    bool OnKeyBack() override { return BackKeyToParent(); }

    std::uint32_t GetOptionsButtonId() const { return m_uOptionsId; }
    std::uint32_t GetRulesButtonId() const { return m_uRulesId; }
    std::uint32_t GetQuitGameButtonId() const { return m_uQuitGameId; }
    std::uint32_t GetCloseButtonId() const { return m_uCloseId; }

private:
    std::uint32_t m_uOptionsId = 0;
    std::uint32_t m_uRulesId = 0;
    std::uint32_t m_uQuitGameId = 0;
    std::uint32_t m_uCloseId = 0;
};
