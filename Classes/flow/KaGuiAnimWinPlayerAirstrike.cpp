// The airstrike window.
#include "KaGuiAnimWinPlayerAirstrike.h"

#include "KaActorVisiblePlayerBoard.h"
#include "KaGameBitCardBuilding.h"
#include "KaGameBitPlayer.h"
#include "KaGameState.h"
#include "KaGuiHost.h"

namespace
{
// Board offsets of the targets: the fighter-strike buttons left of a player board, a building's
// button at its card's upper left.
constexpr float kBoardTargetDx = -650.0f;
// Added to the board position: a board at (1000, 500) puts the bombers button at (350, 760) and
// the fighters button at (350, 900).
constexpr float kBombersTargetDy = 260.0f;
constexpr float kFightersTargetDy = 400.0f;
// Used both when a building's button is created and when it is moved, so the two places agree: a
// card at (200, 300) gives (100, 400).
constexpr float kCardTargetDx = -100.0f;
constexpr float kCardTargetDy = 100.0f;
} // namespace

// Seat and game state must be set beforehand, since the title prints the seat and the target
// buttons are built from the state.
void KaGuiAnimWinPlayerAirstrike::Init(eng::Node* parentNode, KaGuiHost* manager)
{
    InitWindow(parentNode, manager, "GuiWindowBgSmall.png", 0.85f, 0.0f, -220.0f);
    CreateTargetButtons();
    m_uDoneId = AddButton("GuiButtonDoneUp.png", FromDesign(420.0f), 0.0f);
    m_uCancelId = AddButton("GuiButtonCancelUp.png", FromDesign(350.0f), 0.0f);
    m_pTitle = AddTitle(KaPlayerWindows::FormatText("Player %i, select your airstrike targets.", m_iSeat).c_str(),
                        "old_sans_black_30.fnt");
    m_fPulseTimer = 0.0f;
}

// Builds the whole target list once. With three players and seat 2 asking, seats 1 and 3 each get
// two fighter-strike buttons plus one per owned building whose piece is found on the board.
void KaGuiAnimWinPlayerAirstrike::CreateTargetButtons()
{
    if (!m_pGameState)
        return;
    for (int seat = 1; seat <= m_pGameState->GetNumPlayers(); ++seat)
    {
        if (seat == m_iSeat)
            continue;
        const eng::Vec2 board = KaActorVisiblePlayerBoard::GetBoardPosition(seat);
        ButtonUnit& bombers = CreateAirstrikeButtonUnit("GuiButtonChooseFighterTargetUp.png", board.x + kBoardTargetDx,
                                                        board.y + kBombersTargetDy);
        bombers.iTargetSeat = seat;
        bombers.bStrikeBombers = true;
        ButtonUnit& fighters = CreateAirstrikeButtonUnit("GuiButtonChooseFighterTargetUp.png", board.x + kBoardTargetDx,
                                                         board.y + kFightersTargetDy);
        fighters.iTargetSeat = seat;
        fighters.bStrikeFighters = true;
        for (int i = 0; i < m_pGameState->m_BuildingDeck.GetCount(); ++i)
        {
            const KaGameBitCardBuilding* card = m_pGameState->m_BuildingDeck.GetCard(i);
            eng::Vec2 at;
            // The owner test comes first, so a piece is looked up only for this opponent's cards;
            // a card without one gets no button.
            if (card->iOwner != seat || !KaPlayerWindows::FindCardPiecePoint(card->uActorId, &at))
                continue;
            ButtonUnit& unit = CreateAirstrikeButtonUnit("GuiButtonChooseBomberTargetUp.png", at.x + kCardTargetDx,
                                                         at.y + kCardTargetDy);
            unit.iTargetSeat = seat;
            unit.iBuildingCardId = card->iId;
        }
    }
}

// The returned reference points into m_Units and may dangle after the next push_back, so callers
// fill in the unit before creating another.
KaGuiAnimWinPlayerAirstrike::ButtonUnit&
KaGuiAnimWinPlayerAirstrike::CreateAirstrikeButtonUnit(const char* imageName, float worldX, float worldY)
{
    ButtonUnit unit;
    unit.uButtonId = KaPlayerWindows::AddBoardButton(this, imageName, worldX, worldY);
    m_Units.push_back(unit);
    return m_Units.back();
}

void KaGuiAnimWinPlayerAirstrike::Deinit()
{
    KaGuiAnimWin::Deinit();
    // The units hold only button ids, so clearing them deletes no button.
    RemoveAndDeleteAllButtonUnits();
}

// A pending request counts as much as the current state.
bool KaGuiAnimWinPlayerAirstrike::IsSeatAsked() const
{
    const KaGameBitPlayer* p = m_pGameState ? m_pGameState->GetPlayer(m_iSeat) : nullptr;
    return p && (p->iState == KaGameBitPlayer::RequestAirstrike || p->iPendingState == KaGameBitPlayer::RequestAirstrike);
}

// Tests the current stocks of both seats and, for a building, also moves its button to the card's
// present place. The caller must have checked m_pGameState.
bool KaGuiAnimWinPlayerAirstrike::IsStrikePossible(const ButtonUnit& unit)
{
    const KaGameBitPlayer* a = m_pGameState->GetPlayer(m_iSeat);
    const KaGameBitPlayer* t = m_pGameState->GetPlayer(unit.iTargetSeat);
    if (!a || !t)
        return false;
    if (unit.bStrikeFighters)
        return a->iFighters > 0 && t->iFighters > 0;
    if (unit.bStrikeBombers)
        return a->iFighters > 0 && t->iBombers > 0;
    if (unit.iBuildingCardId == -1)
        return false;
    // A building target follows its card; a card whose piece is gone is no target any more.
    const KaGameBitCardBuilding* card = m_pGameState->m_BuildingDeck.FindCard(unit.iBuildingCardId);
    eng::Vec2 at;
    if (!card || card->iOwner != unit.iTargetSeat || !KaPlayerWindows::FindCardPiecePoint(card->uActorId, &at))
        return false;
    KaPlayerWindows::MoveBoardButton(this, unit.uButtonId, at.x + kCardTargetDx, at.y + kCardTargetDy);
    // Bombers get through only when the target has no fighters left: with two bombers against one
    // fighter this is false, against none it is true. The move above comes first, so a disabled
    // button follows its card too.
    return a->iBombers > 0 && t->iFighters == 0;
}

void KaGuiAnimWinPlayerAirstrike::Update(float dt)
{
    KaGuiAnimWin::Update(dt);
    // Left of Cancel and Done.
    PlaceTitle(m_pTitle, -350.0f, -15.0f, 310.0f);
    if (!m_pGameState)
        return;
    // Fed on each update with whether the seat is being asked; the result gates all target buttons
    // together.
    const bool open = m_Latch.Update(IsSeatAsked());
    m_fPulseTimer += 3.0f * dt;
    const eng::Rgb pulse = KaPlayerWindows::PulseColour(m_fPulseTimer);
    for (const ButtonUnit& unit : m_Units)
    {
        // Evaluated before the test of open, because the call also repositions building buttons,
        // which must happen while the strikes are closed too.
        const bool possible = IsStrikePossible(unit);
        SetButtonEnabled(unit.uButtonId, open && possible);
        if (KaGui* button = m_pManager->FindGui(unit.uButtonId))
            button->SetImagesColor(pulse);
    }
}

void KaGuiAnimWinPlayerAirstrike::HandleMessage(const KaGuiMessage& message)
{
    const std::uint32_t sender = message.GetSender();
    switch (message.GetKind())
    {
    // Swallowed here, so the base window does not see presses or outside releases.
    case KaGuiMessage::kButtonDown:
    case KaGuiMessage::kButtonReleasedOutside:
        return;
    case KaGuiMessage::kButtonClicked:
        // Zero is also the value of an unset button id, so it must not be compared with the ids
        // below.
        if (sender == 0)
            return;
        if (sender == m_uDoneId)
            RaiseEvent(kEventDone, {}, kToListeners);
        else if (sender == m_uCancelId)
            RaiseEvent(kEventCanceled, {}, kToListeners);
        else
        {
            const ButtonUnit* hit = nullptr;
            for (const ButtonUnit& unit : m_Units)
                if (unit.uButtonId == sender)
                    hit = &unit;
            if (!hit)
                return;
            // A copy, so the event's values do not depend on m_Units, which Deinit empties.
            const ButtonUnit unit = *hit;
            // Off until the next request: this strike is on its way.
            m_Latch.Answered();
            // Disabled at once instead of at the next Update, and before listeners hear of the
            // strike.
            for (const ButtonUnit& other : m_Units)
                SetButtonEnabled(other.uButtonId, false);
            // Values go out as seat, card id, fighters flag, bombers flag. A strike on seat 3's
            // bombers sends 3, -1, 0, 1; one on its building card 12 sends 3, 12, 0, 0.
            RaiseEvent(kEventResult,
                       {unit.iTargetSeat, unit.iBuildingCardId, unit.bStrikeFighters ? 1 : 0, unit.bStrikeBombers ? 1 : 0},
                       kToListeners);
        }
        return;
    default:
        KaGuiAnimWin::HandleMessage(message);
    }
}
