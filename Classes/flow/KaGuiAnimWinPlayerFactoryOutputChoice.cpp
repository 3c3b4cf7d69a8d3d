// The factory output window.
#include "KaGuiAnimWinPlayerFactoryOutputChoice.h"

#include "KaGameBitCardBuilding.h"

namespace
{
// Supplies the factory-specific part of the option choice window: the table of images and option
// names, the prompt, and the rules for which outputs a card offers. The table goes to the base
// class through the constructor. CreateOptionToggles and CanBeAnswered test the same card fields
// for the same values and must change together, or a card could count as answerable with no toggle
// to press.
const KaGuiAnimWinPlayerOptionChoice::Option kFactoryOptions[KaGuiAnimWinPlayerOptionChoice::kOptions] = {
    {"GuiButtonFactoryChoiceMoney2.png", "PlayerSelectedOptionMoney2"},
    {"GuiButtonFactoryChoiceFighter1.png", "PlayerSelectedOptionFighters1"},
    {"GuiButtonFactoryChoiceFighter2.png", "PlayerSelectedOptionFighters2"},
    {"GuiButtonFactoryChoiceBomber1.png", "PlayerSelectedOptionBombers1"},
    {"GuiButtonFactoryChoiceBomber2.png", "PlayerSelectedOptionBombers2"},
};
} // namespace

KaGuiAnimWinPlayerFactoryOutputChoice::KaGuiAnimWinPlayerFactoryOutputChoice()
    : KaGuiAnimWinPlayerOptionChoice(kFactoryOptions, "Player %i, select the output of this factory.", kEventResult)
{
}

void KaGuiAnimWinPlayerFactoryOutputChoice::CreateOptionToggles(const KaGameBitCardBuilding& card)
{
    float x = -150.0f;
    if (card.iOutOptionFighters == 1 || card.iOutOptionFighters == 2)
    {
        CreateOptionToggle(card.iOutOptionFighters == 1 ? kFighters1 : kFighters2, x);
        x = 150.0f;
    }
    if (card.iOutOptionBombers == 1 || card.iOutOptionBombers == 2)
    {
        CreateOptionToggle(card.iOutOptionBombers == 1 ? kBombers1 : kBombers2, x);
        // Each toggle made moves the next one 300 to the right: bombers and money alone stand at
        // -150 and 150, while all three outputs stand at -150, 150 and 450.
        x += 300.0f;
    }
    if (card.iOutOptionMoney == 2)
        CreateOptionToggle(kMoney2, x);
}

// True exactly when CreateOptionToggles would ask for at least one toggle; a money option of 1,
// for example, does not count.
bool KaGuiAnimWinPlayerFactoryOutputChoice::CanBeAnswered(const KaGameBitCardBuilding& card)
{
    return card.iOutOptionFighters == 1 || card.iOutOptionFighters == 2 || card.iOutOptionBombers == 1 ||
           card.iOutOptionBombers == 2 || card.iOutOptionMoney == 2;
}
