// The repair window.
#include "KaGuiAnimWinPlayerRepair.h"

#include "KaGameBitCardBuilding.h"
#include "KaGameBitPlayer.h"
#include "KaGameState.h"
#include "KaGuiHost.h"
#include "KaLabelBmFont.h"
#include "KaUtils.h"

namespace
{
// A repair button sits at its card's upper left.
constexpr float kCardButtonDx = -100.0f;
constexpr float kCardButtonDy = 100.0f;
// Used with iRepairOrdinal, which counts from 1 for the first repair: ordinals 1 to 3 may repair,
// 4 means the round is used up.
constexpr int kRepairsPerRound = 3;
} // namespace

// Creates the repair buttons once, for the cards damaged at this moment; Update then moves,
// enables and colours them, and a click raises one result event with the card id. Seat and game
// state must be set first, since they decide which buttons exist.
void KaGuiAnimWinPlayerRepair::Init(eng::Node* parentNode, KaGuiHost* manager)
{
    InitWindow(parentNode, manager, "GuiWindowBgSmall.png", 0.85f, 0.0f, -220.0f);
    CreateRepairButtons();
    m_uDoneId = AddButton("GuiButtonDoneUp.png", FromDesign(420.0f), 0.0f);
    // For any other seat m_uCancelId stays 0, which Update reads as "no Cancel button" when it
    // sets the title width.
    if (m_pGameState && m_iSeat == m_pGameState->m_iCurrentSeat)
        m_uCancelId = AddButton("GuiButtonCancelUp.png", FromDesign(350.0f), 0.0f);
    if (KaPlayerWindows::LocalHumanSeatCount(m_pGameState) > 1 && KaPlayerWindows::OwnsBombCard(m_pGameState, m_iSeat))
        m_uViewBombCardsId =
            AddToggle(KaUtils::MakeTexturePath("GuiButtonViewBombCardsUp.png"), FromDesign(483.0f), 0.0f);
    // Created empty because UpdateTitle needs the label to exist; without a player for the seat
    // the text stays empty.
    m_pTitle = AddTitle("", "old_sans_black_30.fnt");
    UpdateTitle();
    m_fPulseTimer = 0.0f;
}

void KaGuiAnimWinPlayerRepair::CreateRepairButtons()
{
    for (int i = 0; m_pGameState && i < m_pGameState->m_BuildingDeck.GetCount(); ++i)
    {
        const KaGameBitCardBuilding* card = m_pGameState->m_BuildingDeck.GetCard(i);
        eng::Vec2 at;
        // The piece lookup comes last, so it runs only for damaged cards of this seat, and it
        // fills the point used below.
        if (card->iOwner != m_iSeat || card->iDamage < 1 || !KaPlayerWindows::FindCardPiecePoint(card->uActorId, &at))
            continue;
        ButtonUnit& unit = CreateRepairButtonUnit("GuiButtonRepair.png", at.x + kCardButtonDx, at.y + kCardButtonDy);
        unit.iBuildingCardId = card->iId;
    }
}

// The returned reference points into m_Units and may be invalid after the next unit is added, so
// finish with it before creating another.
KaGuiAnimWinPlayerRepair::ButtonUnit& KaGuiAnimWinPlayerRepair::CreateRepairButtonUnit(const char* imageName,
                                                                                     float worldX, float worldY)
{
    ButtonUnit unit;
    unit.uButtonId = KaPlayerWindows::AddBoardButton(this, imageName, worldX, worldY);
    m_Units.push_back(unit);
    return m_Units.back();
}

void KaGuiAnimWinPlayerRepair::UpdateTitle()
{
    const KaGameBitPlayer* p = m_pGameState ? m_pGameState->GetPlayer(m_iSeat) : nullptr;
    if (!m_pTitle || !p)
        return;
    // The remaining count is 3 + 1 - ordinal: ordinal 1 shows 3/3, ordinal 3 shows 1/3 and ordinal
    // 4 shows 0/3.
    m_pTitle->setString(KaPlayerWindows::FormatText("Player %i, select a building to repair.  %i/3 remaining.  Cost: $%i",
                                                    m_iSeat, kRepairsPerRound + 1 - p->iRepairOrdinal,
                                                    m_pGameState->GetNextRepairPrice(m_iSeat)));
}

void KaGuiAnimWinPlayerRepair::UpdateButtons()
{
    // Starts each pass with all units off the board, in step with m_Units by index, so a piece
    // that has vanished since the last frame does not keep its old mark.
    m_UnitOnBoard.assign(m_Units.size(), false);
    for (std::size_t i = 0; i < m_Units.size(); ++i)
    {
        const KaGameBitCardBuilding* card = m_pGameState->m_BuildingDeck.FindCard(m_Units[i].iBuildingCardId);
        eng::Vec2 at;
        if (!card || !KaPlayerWindows::FindCardPiecePoint(card->uActorId, &at))
            continue;
        KaPlayerWindows::MoveBoardButton(this, m_Units[i].uButtonId, at.x + kCardButtonDx, at.y + kCardButtonDy);
        m_UnitOnBoard[i] = true;
    }
}

void KaGuiAnimWinPlayerRepair::Deinit()
{
    KaGuiAnimWin::Deinit();
    RemoveAndDeleteAllButtonUnits();
}

bool KaGuiAnimWinPlayerRepair::IsSeatAsked() const
{
    const KaGameBitPlayer* p = m_pGameState ? m_pGameState->GetPlayer(m_iSeat) : nullptr;
    // The request counts while it is still pending as well as once it is the current state;
    // RequestRepairRound counts only as pending.
    return p && (p->iState == KaGameBitPlayer::RequestRepair || p->iPendingState == KaGameBitPlayer::RequestRepair ||
                 p->iPendingState == KaGameBitPlayer::RequestRepairRound);
}

void KaGuiAnimWinPlayerRepair::Update(float dt)
{
    KaGuiAnimWin::Update(dt);
    // Left of Cancel (turn owner) or Done.
    PlaceTitle(m_pTitle, -420.0f, -15.0f, m_uCancelId ? 310.0f : 380.0f);
    // A null player also covers a missing game state, so the code below, UpdateButtons included,
    // can use m_pGameState without a check.
    const KaGameBitPlayer* p = m_pGameState ? m_pGameState->GetPlayer(m_iSeat) : nullptr;
    if (!p)
        return;
    // Must run before the loop below, which indexes m_UnitOnBoard by unit and relies on it being
    // resized here.
    UpdateButtons();
    UpdateTitle();
    const bool open = m_Latch.Update(IsSeatAsked());
    // Money equal to the price is enough.
    const bool canRepair = p->iRepairOrdinal <= kRepairsPerRound && m_pGameState->GetNextRepairPrice(m_iSeat) <= p->iMoney;
    m_fPulseTimer += 3.0f * dt;
    const eng::Rgb pulse = KaPlayerWindows::PulseColour(m_fPulseTimer);
    for (std::size_t i = 0; i < m_Units.size(); ++i)
    {
        const KaGameBitCardBuilding* card = m_pGameState->m_BuildingDeck.FindCard(m_Units[i].iBuildingCardId);
        const bool damaged = card && card->iDamage > 0 && m_UnitOnBoard[i];
        // A repaired card keeps its button, which only goes disabled once iDamage is 0.
        SetButtonEnabled(m_Units[i].uButtonId, open && canRepair && damaged);
        if (KaGui* button = m_pManager->FindGui(m_Units[i].uButtonId))
            button->SetImagesColor(pulse);
    }
}

void KaGuiAnimWinPlayerRepair::HandleMessage(const KaGuiMessage& message)
{
    const std::uint32_t sender = message.GetSender();
    switch (message.GetKind())
    {
    case KaGuiMessage::kButtonDown:
    case KaGuiMessage::kButtonReleasedOutside:
        return;
    case KaGuiMessage::kButtonClicked:
        // m_uCancelId is 0 for a seat without a Cancel button, so sender 0 would otherwise be
        // taken for a cancel.
        if (sender == 0)
            return;
        if (sender == m_uDoneId)
            RaiseEvent(kEventDone, {}, kToListeners);
        else if (sender == m_uCancelId)
            RaiseEvent(kEventCanceled, {}, kToListeners);
        else
        {
            int cardId = -1;
            for (const ButtonUnit& unit : m_Units)
                if (unit.uButtonId == sender)
                    cardId = unit.iBuildingCardId;
            // The sender is none of the repair buttons, so the latch stays as it is and no event
            // is raised.
            if (cardId == -1)
                return;
            // Off until the next request: this repair is on its way.
            m_Latch.Answered();
            // Switched off at once instead of at the next Update, so that no other building can be
            // clicked in between for the same request.
            for (const ButtonUnit& unit : m_Units)
                SetButtonEnabled(unit.uButtonId, false);
            RaiseEvent(kEventResult, {cardId}, kToListeners);
            UpdateTitle();
        }
        return;
    case KaGuiMessage::kToggleOn:
    case KaGuiMessage::kToggleOff:
        // The toggle exists only under the conditions in Init; its id is 0 otherwise, hence the
        // test for 0.
        if (sender != 0 && sender == m_uViewBombCardsId)
            RaiseEvent(message.GetKind() == KaGuiMessage::kToggleOn ? kEventViewBombCardsOn : kEventViewBombCardsOff,
                       {}, kToListeners);
        return;
    default:
        KaGuiAnimWin::HandleMessage(message);
    }
}
