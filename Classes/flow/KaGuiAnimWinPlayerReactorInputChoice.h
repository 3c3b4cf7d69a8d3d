// The input of a Reactor card with options: its uranium or its yellowcake.
#pragma once

#include "KaGuiAnimWinPlayerOptionChoice.h"

class KaGameBitPlayer;

class KaGuiAnimWinPlayerReactorInputChoice : public KaGuiAnimWinPlayerOptionChoice
{
public:
    static constexpr u32 kEventResult = RyHashString("ReactorInputChoiceWindowResult");
    enum OptionIndex
    {
        kUranium = 0,
        kYellowCake2 = 1,
        kYellowCake3 = 2,
        kYellowCake4 = 3,
        kYellowCake7 = 4,
    };

    KaGuiAnimWinPlayerReactorInputChoice();

    // True when the window would show an option of the card that the player can pay.
    static bool CanBeAnswered(const KaGameBitCardBuilding& card, const KaGameBitPlayer& player);

protected:
    // Only what the card asks for: uranium at -150, then its yellowcake amount.
    void CreateOptionToggles(const KaGameBitCardBuilding& card) override;
    // The seat holds the card's amount of that input.
    bool CanPay(int option) const override;

private:
    static bool CanPayOption(const KaGameBitCardBuilding& card, const KaGameBitPlayer& player, int option);
};
