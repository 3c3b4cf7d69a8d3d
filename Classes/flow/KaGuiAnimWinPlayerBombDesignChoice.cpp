// The bomb design choice window.
#include "KaGuiAnimWinPlayerBombDesignChoice.h"

#include "KaGameBitCardBomb.h"
#include "KaGameState.h"
#include "KaGuiHost.h"
#include "KaPlayerWindows.h"
#include "KaUtils.h"

// Lets a seat pick one of the dealt bomb cards and reports the card's id as an event. Init files
// each card and its toggle under the card's dealt slot, so the two arrays can have holes, which
// the later loops skip by testing the card. LayoutCards then closes the holes on screen only; the
// slot stays the index. Cancel and the view toggle are made only under their conditions, and an id
// left at 0 means the control is absent.
void KaGuiAnimWinPlayerBombDesignChoice::Init(eng::Node* parentNode, KaGuiHost* manager)
{
    InitWindow(parentNode, manager, "GuiWindowBgLarge.png", 0.85f, 0.0f, -90.0f);
    SetSize(FromDesign(KaPlayerWindows::kCardPanelWidth), FromDesign(KaPlayerWindows::kCardPanelHeight));
    for (int i = 0; m_pGameState && i < m_pGameState->m_BombDeck.GetCount(); ++i)
    {
        KaGameBitCardBomb* card = m_pGameState->m_BombDeck.GetCard(i);
        const int slot = card->iDealtSlot;
        // The deck also holds cards that are not on offer; a slot outside 0..5 marks them and
        // would overrun the arrays.
        if (slot < 0 || slot >= kDealtSlots)
            continue;
        // The 0.0f is a placeholder: the final place depends on how many cards there are, which is
        // known only after the loop.
        m_auCardIds[slot] = KaPlayerWindows::AddCardToggle(this, "ActorVisibleCardBomb%.2i.jpg", card->iId, 0.0f);
        m_apCards[slot] = card;
    }
    LayoutCards();
    m_pTitle = AddTitle(KaPlayerWindows::FormatText("Player %i, select a Bomb to Design.", m_iSeat).c_str(),
                        "old_sans_black_40.fnt");
    m_uOkId = AddButton("GuiButtonOkUp.png", FromDesign(420.0f), FromDesign(-165.0f));
    if (m_pGameState && m_iSeat == m_pGameState->m_iCurrentSeat)
        m_uCancelId = AddButton("GuiButtonCancelUp.png", FromDesign(350.0f), FromDesign(-165.0f));
    if (KaPlayerWindows::LocalHumanSeatCount(m_pGameState) > 1 && KaPlayerWindows::OwnsBombCard(m_pGameState, m_iSeat))
        m_uViewBombCardsId =
            AddToggle(KaUtils::MakeTexturePath("GuiButtonViewBombCardsUp.png"), FromDesign(405.0f), 0.0f);
}

void KaGuiAnimWinPlayerBombDesignChoice::LayoutCards()
{
    int n = 0;
    for (int slot = 0; slot < kDealtSlots; ++slot)
        n += m_apCards[slot] ? 1 : 0;
    int i = 0;
    for (int slot = 0; slot < kDealtSlots; ++slot)
    {
        if (!m_apCards[slot])
            continue;
        // Cards are 125 apart, and each missing card shifts the row right by half of that. Six
        // cards run from -315 to 310; four start at -315 + 2 * 62.5 = -190 and end at 185. The
        // middle is -2.5 either way.
        const float x = static_cast<float>(i) * 125.0f - 315.0f + static_cast<float>(kDealtSlots - n) * 62.5f;
        if (KaGui* toggle = m_auCardIds[slot] ? m_pManager->FindGui(m_auCardIds[slot]) : nullptr)
            toggle->SetLocalPosition(FromDesign(x), 0.0f);
        ++i;
    }
}

void KaGuiAnimWinPlayerBombDesignChoice::Update(float dt)
{
    KaGuiAnimWin::Update(dt);
    PlaceTitle(m_pTitle, -450.0f, 130.0f);
    bool chosen = false;
    // Looks at the card toggles only, so the view toggle alone doesn't enable Ok.
    for (int slot = 0; slot < kDealtSlots; ++slot)
        chosen = chosen || IsToggleOn(m_auCardIds[slot]);
    SetButtonEnabled(m_uOkId, chosen);
}

void KaGuiAnimWinPlayerBombDesignChoice::HandleMessage(const KaGuiMessage& message)
{
    const std::uint32_t sender = message.GetSender();
    // Stays false when Init made no view toggle, since its id is then 0.
    const bool fromView = sender != 0 && sender == m_uViewBombCardsId;
    switch (message.GetKind())
    {
    case KaGuiMessage::kButtonDown:
    case KaGuiMessage::kButtonReleasedOutside:
        return;
    case KaGuiMessage::kButtonClicked:
        if (sender != 0 && sender == m_uCancelId)
            RaiseEvent(kEventCanceled, {}, kToListeners);
        else if (sender != 0 && sender == m_uOkId)
            for (int slot = 0; slot < kDealtSlots; ++slot)
                if (m_apCards[slot] && IsToggleOn(m_auCardIds[slot]))
                    RaiseEvent(kEventResult, {m_apCards[slot]->iId}, kToListeners);
        return;
    case KaGuiMessage::kToggleOn:
        if (fromView)
            RaiseEvent(kEventViewBombCardsOn, {}, kToListeners);
        else
            TurnOffOtherCardToggles(sender);
        return;
    case KaGuiMessage::kToggleOff:
        if (fromView)
            RaiseEvent(kEventViewBombCardsOff, {}, kToListeners);
        return;
    default:
        KaGuiAnimWin::HandleMessage(message);
    }
}

void KaGuiAnimWinPlayerBombDesignChoice::TurnOffOtherCardToggles(std::uint32_t id)
{
    TurnOffOtherToggles(m_auCardIds, kDealtSlots, id);
}
