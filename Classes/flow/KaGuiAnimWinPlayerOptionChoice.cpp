// The option choice windows' shared frame.
#include "KaGuiAnimWinPlayerOptionChoice.h"

#include "KaGameState.h"
#include "KaGuiAnimToggle.h"
#include "KaGuiHost.h"
#include "KaPlayerWindows.h"
#include "KaUtils.h"

// Builds the window from the card's options and answers with the hash of the chosen option's word.
// Init looks the card up and lets the derived class place its toggles, so the seat, game state and
// card id must be set beforehand. Update asks CanPay anew each frame for the toggles and the Ok
// button, and HandleMessage asks it once more before raising the result event. A toggle id of 0
// marks an option that was not created.
void KaGuiAnimWinPlayerOptionChoice::Init(eng::Node* parentNode, KaGuiHost* manager)
{
    InitWindow(parentNode, manager, "GuiWindowBgLarge.png", 0.85f, 0.0f, 0.0f);
    if (const KaGameBitCardBuilding* card = FindCard())
        CreateOptionToggles(*card);
    m_pTitle = AddTitle(KaPlayerWindows::FormatText(m_pTitleFormat, m_iSeat).c_str(), "old_sans_black_40.fnt");
    m_uOkId = AddButton("GuiButtonOkUp.png", FromDesign(320.0f), FromDesign(-200.0f));
}

void KaGuiAnimWinPlayerOptionChoice::CreateOptionToggle(int option, float x)
{
    m_auOptionIds[option] = AddToggle(KaUtils::MakeTexturePath(m_pOptions[option].image), FromDesign(x), 0.0f);
}

void KaGuiAnimWinPlayerOptionChoice::Update(float dt)
{
    KaGuiAnimWin::Update(dt);
    PlaceTitle(m_pTitle, -350.0f, 200.0f);
    bool payable = false;
    for (int option = 0; option < kOptions; ++option)
    {
        ShowPayable(option);
        // Needs one option that is both on and payable. With no card found there are no toggles,
        // so Ok stays disabled.
        payable = payable || (IsToggleOn(m_auOptionIds[option]) && CanPay(option));
    }
    SetButtonEnabled(m_uOkId, payable);
}

void KaGuiAnimWinPlayerOptionChoice::HandleMessage(const KaGuiMessage& message)
{
    const std::uint32_t sender = message.GetSender();
    switch (message.GetKind())
    {
    case KaGuiMessage::kButtonDown:
    case KaGuiMessage::kButtonReleasedOutside:
    case KaGuiMessage::kToggleOff:
        return;
    case KaGuiMessage::kButtonClicked:
        // An id of 0 means no button, so the test keeps a message without a sender from matching
        // an Ok button that was not created.
        if (sender != 0 && sender == m_uOkId)
            for (int option = 0; option < kOptions; ++option)
                if (IsToggleOn(m_auOptionIds[option]) && CanPay(option))
                    RaiseEvent(m_uResultEvent, {static_cast<std::int32_t>(RyHashString(m_pOptions[option].word))},
                               kToListeners);
        return;
    case KaGuiMessage::kToggleOn:
        TurnOffOtherToggles(m_auOptionIds, kOptions, sender);
        return;
    default:
        KaGuiAnimWin::HandleMessage(message);
    }
}

void KaGuiAnimWinPlayerOptionChoice::ShowPayable(int option)
{
    KaGui* gui = m_auOptionIds[option] && m_pManager ? m_pManager->FindGui(m_auOptionIds[option]) : nullptr;
    KaGuiAnimToggle* toggle = gui ? gui->AsAnimToggle() : nullptr;
    if (!toggle)
        return;
    // An option the seat cannot pay is drawn disabled and cannot be picked.
    const bool disabled = toggle->GetState() == KaGuiAnimToggle::kDisabled;
    // The state is written only when payability changes. Setting kOff on every frame would undo
    // the player's pick. An option that becomes payable again comes back off and has to be picked
    // anew.
    if (!CanPay(option) && !disabled)
        toggle->SetState(KaGuiAnimToggle::kDisabled);
    else if (CanPay(option) && disabled)
        toggle->SetState(KaGuiAnimToggle::kOff);
}

const KaGameBitCardBuilding* KaGuiAnimWinPlayerOptionChoice::FindCard() const
{
    return m_pGameState ? m_pGameState->m_BuildingDeck.FindCard(m_iBuildingCardId) : nullptr;
}
