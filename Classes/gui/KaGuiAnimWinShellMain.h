// The title menu: play online, play offline, rule book, options and more; it only reports clicks.
#pragma once

#include <cstdint>

#include "KaGuiAnimWin.h"
#include "RyString.h"

class KaGuiAnimWinShellMain : public KaGuiAnimWin
{
public:
    static constexpr u32 kEventPlayOnline = RyHashString("PlayOnlineButtonPressed");
    static constexpr u32 kEventPlayOffline = RyHashString("PlayOfflineButtonPressed");
    static constexpr u32 kEventRules = RyHashString("RulesButtonPressed");
    static constexpr u32 kEventOptions = RyHashString("OptionsButtonPressed");
    static constexpr u32 kEventMore = RyHashString("MoreButtonPressed");
    static constexpr int kButtonCount = 5;

    KaGuiAnimWinShellMain() = default;

    // The large background at half alpha and the five buttons down the middle.
    void Init(eng::Node* parentNode, KaGuiHost* manager) override;
    // A click raises its button's event to the listeners; show and hide go to the buttons too.
    void HandleMessage(const KaGuiMessage& message) override;
    // Taken and ignored: the title menu has nowhere to go back to.
    bool OnKeyBack() override { return true; }

    // Top to bottom: play online, play offline, rule book, options, more (0: none).
    std::uint32_t GetButtonId(int index) const;

private:
    std::uint32_t m_auButtonIds[kButtonCount] = {};
};
