// The reactor input window.
#include "KaGuiAnimWinPlayerReactorInputChoice.h"

#include "KaGameBitCardBuilding.h"
#include "KaGameBitPlayer.h"
#include "KaGameState.h"

namespace
{
// The order must match OptionIndex, since the option number picks the image, the result word and
// the toggle id. Option 3, for example, is kYellowCake4.
const KaGuiAnimWinPlayerOptionChoice::Option kReactorOptions[KaGuiAnimWinPlayerOptionChoice::kOptions] = {
    {"GuiButtonReactorChoiceUranium.png", "PlayerSelectedOptionUranium"},
    {"GuiButtonReactorChoiceYellowCake2.png", "PlayerSelectedOptionYellowCake2"},
    {"GuiButtonReactorChoiceYellowCake3.png", "PlayerSelectedOptionYellowCake3"},
    {"GuiButtonReactorChoiceYellowCake4.png", "PlayerSelectedOptionYellowCake4"},
    {"GuiButtonReactorChoiceYellowCake7.png", "PlayerSelectedOptionYellowCake7"},
};

// The yellowcake option of a card's amount, or -1 when no option image exists for it.
int CakeOption(int amount)
{
    // The amounts have gaps, so the option cannot be computed from them: 4 gives option 3, 7 gives
    // option 4, and 5 gives -1.
    switch (amount)
    {
    case 2: return KaGuiAnimWinPlayerReactorInputChoice::kYellowCake2;
    case 3: return KaGuiAnimWinPlayerReactorInputChoice::kYellowCake3;
    case 4: return KaGuiAnimWinPlayerReactorInputChoice::kYellowCake4;
    case 7: return KaGuiAnimWinPlayerReactorInputChoice::kYellowCake7;
    default: return -1;
    }
}
} // namespace

KaGuiAnimWinPlayerReactorInputChoice::KaGuiAnimWinPlayerReactorInputChoice()
    : KaGuiAnimWinPlayerOptionChoice(kReactorOptions, "Player %i, select the input for this Reactor.", kEventResult)
{
}

void KaGuiAnimWinPlayerReactorInputChoice::CreateOptionToggles(const KaGameBitCardBuilding& card)
{
    // The first option shown takes the left place. Yellowcake moves to 150 only when uranium is
    // offered too, and otherwise stands at -150.
    float x = -150.0f;
    if (card.iInOptionUranium > 0)
    {
        CreateOptionToggle(kUranium, x);
        x = 150.0f;
    }
    const int cake = CakeOption(card.iInOptionCake);
    if (cake >= 0)
        CreateOptionToggle(cake, x);
}

// The base window calls this every frame, so the card and player are looked up afresh. If either
// is missing, nothing can be paid.
bool KaGuiAnimWinPlayerReactorInputChoice::CanPay(int option) const
{
    const KaGameBitCardBuilding* card = FindCard();
    const KaGameBitPlayer* player = m_pGameState ? m_pGameState->GetPlayer(m_iSeat) : nullptr;
    if (!card || !player)
        return false;
    return CanPayOption(*card, *player, option);
}

bool KaGuiAnimWinPlayerReactorInputChoice::CanPayOption(const KaGameBitCardBuilding& card, const KaGameBitPlayer& player,
                                                        int option)
{
    // Only the card's own options count, at the card's amounts.
    if (option == kUranium)
        return card.iInOptionUranium > 0 && player.iUranium >= card.iInOptionUranium;
    // The test for a negative option matters because CakeOption gives -1 for an amount without an
    // image, and an option of -1 would then match it. For an amount of 3, only option 2 can pass,
    // and the player needs at least 3 yellowcake.
    return option >= 0 && option == CakeOption(card.iInOptionCake) && player.iYellowcake >= card.iInOptionCake;
}

bool KaGuiAnimWinPlayerReactorInputChoice::CanBeAnswered(const KaGameBitCardBuilding& card, const KaGameBitPlayer& player)
{
    // CakeOption may pass -1 here, which CanPayOption turns down.
    return CanPayOption(card, player, kUranium) || CanPayOption(card, player, CakeOption(card.iInOptionCake));
}
