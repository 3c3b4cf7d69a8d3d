// The output of a Factory card with options: money, fighters or bombers.
#pragma once

#include "KaGuiAnimWinPlayerOptionChoice.h"

class KaGuiAnimWinPlayerFactoryOutputChoice : public KaGuiAnimWinPlayerOptionChoice
{
public:
    static constexpr u32 kEventResult = RyHashString("FactoryOutputChoiceWindowResult");
    enum OptionIndex
    {
        kMoney2 = 0,
        kFighters1 = 1,
        kFighters2 = 2,
        kBombers1 = 3,
        kBombers2 = 4,
    };

    KaGuiAnimWinPlayerFactoryOutputChoice();

    // True when the window would show at least one option of the card (and so can be answered).
    static bool CanBeAnswered(const KaGameBitCardBuilding& card);

protected:
    // Fighters at -150, then bombers, then money, each 300 to the right of the last.
    void CreateOptionToggles(const KaGameBitCardBuilding& card) override;
    // A factory's outputs cost nothing.
    bool CanPay(int) const override { return true; }
};
