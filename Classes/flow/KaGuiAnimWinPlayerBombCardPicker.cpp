// The bomb card picker window.
#include "KaGuiAnimWinPlayerBombCardPicker.h"

#include "KaGameBitCardBomb.h"
#include "KaGameBitPlayer.h"
#include "KaGameState.h"
#include "KaPlayerWindows.h"

// Offers a seat its eligible bomb cards as toggles and reports the pick as an event. Init walks
// the bomb deck once and packs the accepted cards into m_apCards and m_auCardIds, which share one
// index; Update and HandleMessage work from these arrays and don't test the cards again. Seat,
// game state and mode must therefore be set before Init runs.
void KaGuiAnimWinPlayerBombCardPicker::Init(eng::Node* parentNode, KaGuiHost* manager)
{
    InitWindow(parentNode, manager, "GuiWindowBgLarge.png", 1.0f, 0.0f, -90.0f);
    SetSize(FromDesign(KaPlayerWindows::kCardPanelWidth), FromDesign(KaPlayerWindows::kCardPanelHeight));
    int k = 0;
    for (int i = 0; m_pGameState && i < m_pGameState->m_BombDeck.GetCount() && k < kMaxCards; ++i)
    {
        KaGameBitCardBomb* card = m_pGameState->m_BombDeck.GetCard(i);
        if (!Accepts(*card))
            continue;
        // k counts accepted cards, not deck positions, so refused cards leave no gap: the first
        // three toggles stand at -377, -252 and -127.
        m_auCardIds[k] = KaPlayerWindows::AddCardToggle(this, "ActorVisibleCardBomb%.2i.jpg", card->iId,
                                                        static_cast<float>(k * 125 - 377));
        m_apCards[k] = card;
        ++k;
    }
    m_pTitle = AddTitle(KaPlayerWindows::FormatText("Player %i, select a Bomb.", m_iSeat).c_str(), "old_sans_black_40.fnt");
    m_uOkId = AddButton("GuiButtonOkUp.png", FromDesign(420.0f), FromDesign(-165.0f));
    m_uCancelId = AddButton("GuiButtonCancelUp.png", FromDesign(350.0f), FromDesign(-165.0f));
}

// Reads m_pGameState unchecked; Init's loop condition has already ruled out null.
bool KaGuiAnimWinPlayerBombCardPicker::Accepts(const KaGameBitCardBomb& card) const
{
    const KaGameBitPlayer* p = m_pGameState->GetPlayer(m_iSeat);
    // Stands before the switch, so a tested bomb is refused in both modes.
    if (!p || !card.bBuilt || card.bTested || card.iOwner != p->iSeat)
        return false;
    switch (m_iMode)
    {
    case kModeTest: return card.IsPlutonium();
    // Money equal to the cost is enough: a load cost of 5 passes with 5 and fails with 4.
    case kModeLoad: return !card.bLoaded && card.iLoadCost <= p->iMoney;
    default: return false;
    }
}

void KaGuiAnimWinPlayerBombCardPicker::Update(float dt)
{
    KaGuiAnimWin::Update(dt);
    PlaceTitle(m_pTitle, -450.0f, 130.0f);
    bool chosen = false;
    for (int k = 0; k < kMaxCards; ++k)
        chosen = chosen || IsToggleOn(m_auCardIds[k]);
    // Set again on every update, so Ok follows a choice that is withdrawn.
    SetButtonEnabled(m_uOkId, chosen);
}

void KaGuiAnimWinPlayerBombCardPicker::HandleMessage(const KaGuiMessage& message)
{
    const std::uint32_t sender = message.GetSender();
    switch (message.GetKind())
    {
    case KaGuiMessage::kButtonDown:
    case KaGuiMessage::kButtonReleasedOutside:
    case KaGuiMessage::kToggleOff:
        return;
    case KaGuiMessage::kButtonClicked:
        // Ids are 0 until their button is made; the zero test keeps a message without a sender
        // from matching one.
        if (sender != 0 && sender == m_uCancelId)
            RaiseEvent(kEventCanceled, {}, kToListeners);
        else if (sender != 0 && sender == m_uOkId)
            for (int k = 0; k < kMaxCards; ++k)
                if (m_apCards[k] && IsToggleOn(m_auCardIds[k]))
                    RaiseEvent(kEventResult, {m_apCards[k]->iId}, kToListeners);
        return;
    case KaGuiMessage::kToggleOn:
        TurnOffOtherCardToggles(sender);
        return;
    default:
        KaGuiAnimWin::HandleMessage(message);
    }
}

void KaGuiAnimWinPlayerBombCardPicker::TurnOffOtherCardToggles(std::uint32_t id)
{
    TurnOffOtherToggles(m_auCardIds, kMaxCards, id);
}
