// The construction choice window.
#include "KaGuiAnimWinPlayerConstructionChoice.h"

#include "KaGameBitCardBuilding.h"
#include "KaGameBitPlayer.h"
#include "KaGameBitWorker.h"
#include "KaGameState.h"
#include "KaGuiAnimToggle.h"
#include "KaGuiHost.h"
#include "KaPlayerWindows.h"

// Shows the market's building cards as toggles and reports the chosen card's id, or -1 when Ok is
// clicked with nothing chosen. Init files cards by market slot and disables those the seat can't
// afford, judging by the first worker and the money at that moment; Update doesn't repeat the
// check. Seat, game state and first worker must be set before Init.
void KaGuiAnimWinPlayerConstructionChoice::Init(eng::Node* parentNode, KaGuiHost* manager)
{
    InitWindow(parentNode, manager, "GuiWindowBgConstructionChoice.jpg", 1.0f, 0.0f, -50.0f);
    SetSize(FromDesign(KaPlayerWindows::kCardPanelWidth), FromDesign(KaPlayerWindows::kCardPanelHeight));

    const KaGameBitPlayer* player = m_pGameState ? m_pGameState->GetPlayer(m_iSeat) : nullptr;
    // Without a first worker nothing is free and every slot goes by its price.
    const bool engineer = m_pFirstWorker && m_pFirstWorker->iKind == KaGameBitWorker::KindEngineer;
    for (int i = 0; m_pGameState && i < m_pGameState->m_BuildingDeck.GetCount(); ++i)
    {
        KaGameBitCardBuilding* card = m_pGameState->m_BuildingDeck.GetCard(i);
        const int slot = card->iMarketSlot;
        if (slot < 0 || slot >= kSlots)
            continue;
        // The place comes from the slot, not from a running count, so an empty market slot leaves
        // a visible gap: slot 0 is at -377 and slot 6 at 373.
        const std::uint32_t id = KaPlayerWindows::AddCardToggle(this, "ActorVisibleCardBuilding%.2i.jpg", card->iId,
                                                                static_cast<float>(slot * 125 - 377));
        m_auCardIds[slot] = id;
        m_apCards[slot] = card;
        KaGui* gui = id ? m_pManager->FindGui(id) : nullptr;
        KaGuiAnimToggle* toggle = gui ? gui->AsAnimToggle() : nullptr;
        if (!toggle)
            continue;
        const bool free = slot <= 1 && engineer;
        // With 6 money, slots 0 to 2 (prices 2, 3, 5) stay enabled and slot 3 (price 7) is
        // disabled. An engineer keeps slots 0 and 1 enabled even with no money. If the seat has no
        // player, only such free slots remain.
        if (!free && (!player || player->iMoney < kSlotPrices[slot]))
            toggle->SetState(KaGuiAnimToggle::kDisabled);
    }
    m_pTitle = AddTitle(KaPlayerWindows::FormatText("Player %i, select a building to construct.", m_iSeat).c_str(),
                        "old_sans_black_40.fnt");
    m_uOkId = AddButton("GuiButtonOkUp.png", FromDesign(420.0f), FromDesign(-165.0f));
    m_uCancelId = AddButton("GuiButtonCancelUp.png", FromDesign(350.0f), FromDesign(-165.0f));
}

void KaGuiAnimWinPlayerConstructionChoice::Update(float dt)
{
    KaGuiAnimWin::Update(dt);
    PlaceTitle(m_pTitle, -450.0f, 130.0f);
}

void KaGuiAnimWinPlayerConstructionChoice::HandleMessage(const KaGuiMessage& message)
{
    const std::uint32_t sender = message.GetSender();
    switch (message.GetKind())
    {
    case KaGuiMessage::kButtonDown:
    case KaGuiMessage::kButtonReleasedOutside:
    case KaGuiMessage::kToggleOff:
        return;
    case KaGuiMessage::kButtonClicked:
        if (sender != 0 && sender == m_uCancelId)
            RaiseEvent(kEventCanceled, {}, kToListeners);
        else if (sender != 0 && sender == m_uOkId)
        {
            // Ok is not tied to a choice in this window, so a click can find no toggle on; the
            // flag makes sure listeners still get an answer.
            bool raised = false;
            for (int slot = 0; slot < kSlots; ++slot)
                if (m_apCards[slot] && IsToggleOn(m_auCardIds[slot]))
                {
                    // Sends the card's id, not its slot; listeners must tell it from the -1 below.
                    RaiseEvent(kEventResult, {m_apCards[slot]->iId}, kToListeners);
                    raised = true;
                }
            if (!raised)
                RaiseEvent(kEventResult, {-1}, kToListeners);
        }
        return;
    case KaGuiMessage::kToggleOn:
        TurnOffOtherCardToggles(sender);
        return;
    default:
        KaGuiAnimWin::HandleMessage(message);
    }
}

void KaGuiAnimWinPlayerConstructionChoice::TurnOffOtherCardToggles(std::uint32_t id)
{
    TurnOffOtherToggles(m_auCardIds, kSlots, id);
}
