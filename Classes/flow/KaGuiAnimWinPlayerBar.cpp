// The player bar.
#include "KaGuiAnimWinPlayerBar.h"

#include "KaGameBitPlayer.h"
#include "KaGameState.h"
#include "KaGuiAnimToggle.h"
#include "KaGuiHost.h"
#include "KaPlayerWindows.h"
#include "KaUtils.h"

namespace
{
// The bar box is plain pixels; the row starts at the lower left of the screen.
constexpr float kBoxSide = 100.0f;
// The x goes through FromDesignWide and the y below through FromDesign, so the two numbers are not
// interchangeable: each has to keep its own conversion in Init.
constexpr float kDesignX = -462.0f;
constexpr float kDesignY = -334.0f;
// One more step of 76 after the last button of the row: 380 + 76 = 456.
constexpr float kToggleX = 456.0f;
} // namespace

// Builds the bar without InitWindow, which the choice windows use to set up their background, so
// visibility, style, alpha and size are set here one by one. The ids stored here are the only link
// to the children: UpdateButtons enables by them and HandleMessage matches senders against them.
void KaGuiAnimWinPlayerBar::Init(eng::Node* parentNode, KaGuiHost* manager)
{
    KaGui::Init(parentNode, manager);
    m_uVisibility = kHiddenAtStart;
    m_uStyle = kStylePop;
    SetImagesAlpha(0.5f);
    SetSize(kBoxSide, kBoxSide);
    SetLocalPosition(FromDesignWide(kDesignX), FromDesign(kDesignY));

    // Each row carries the address of the member that takes the new id. A further button needs a
    // row here, an enabling rule in UpdateButtons and an entry in the press table of
    // HandleMessage.
    struct Row
    {
        const char* image;
        float x;
        std::uint32_t* id;
    };
    const Row rows[] = {
        {"GuiButtonEndTurnUp.png", 0.0f, &m_uEndTurnId},
        {"GuiButtonRetreiveWorkersUp.png", 76.0f, &m_uRetrieveWorkersId},
        {"GuiButtonUndoUp.png", 152.0f, &m_uUndoId},
        {"GuiButtonResetTurnUp.png", 228.0f, &m_uRestartTurnId},
        {"GuiButtonLoadBombUp.png", 304.0f, &m_uLoadBombId},
        {"GuiButtonTestBombUp.png", 380.0f, &m_uTestBombId},
    };
    for (const Row& row : rows)
        *row.id = AddButton(row.image, FromDesign(row.x), 0.0f);
    // The in-game menu child of the original layout never shows (it only takes show and hide from
    // the bar, which sends none), so it is left out.
    m_uViewBombCardsId = AddToggle(KaUtils::MakeTexturePath("GuiButtonViewBombCardsUp.png"), FromDesign(kToggleX), 0.0f);
}

void KaGuiAnimWinPlayerBar::Update(float dt)
{
    // The animation step runs even without an owner. The guard after it has to stay ahead of the
    // two helpers, since both dereference the owner and its game state unchecked. When it returns
    // early, the buttons keep the state they last had.
    KaGuiAnimWin::Update(dt);
    if (!m_pOwner || !m_pOwner->pGameState)
        return;
    UpdateButtons();
    UpdateToggle();
}

void KaGuiAnimWinPlayerBar::UpdateButtons()
{
    const KaGameBitPlayer& p = *m_pOwner;
    const KaGameState& s = *p.pGameState;
    const int seat = p.iSeat;
    // A value of -1 means nobody is picking. A pick in progress blocks End Turn here and the card
    // toggle in UpdateToggle.
    const bool noPicker = s.m_iBombPicker == -1 && s.m_iRepairPicker == -1;
    // Three conditions must hold together. While bMayPlace is set and bBombActionDone is not, the
    // result is false even with ten undo entries; otherwise the owner must be in state 5 and at
    // least two entries must exist, so a count of 1 still gives false.
    const bool undo = (!p.bMayPlace || p.bBombActionDone) && p.iState == kOwnerWaitsForAction && s.GetUndoCount() >= 2;
    // Looked up through the game state by seat, so a seat without a player just leaves Retrieve
    // disabled.
    const KaGameBitPlayer* seatPlayer = s.GetPlayer(seat);
    const bool retrieve = seatPlayer && seatPlayer->bMayPlace && !seatPlayer->bBombActionDone && s.HasWorkersOut(seat);
    const bool noWinner = s.m_iWinner == -1;

    // End Turn opens once placing is over or the workers have been retrieved, and a winner closes
    // this and all the other buttons.
    SetButtonEnabled(m_uEndTurnId, noWinner && (!p.bMayPlace || p.bRetrieved) && noPicker);
    SetButtonEnabled(m_uUndoId, noWinner && undo);
    SetButtonEnabled(m_uRestartTurnId, noWinner && undo);
    SetButtonEnabled(m_uRetrieveWorkersId, noWinner && retrieve);
    // Once bRetrieved is set, Load and Test stay off whatever the rules state answers for the
    // seat.
    SetButtonEnabled(m_uLoadBombId, noWinner && !p.bRetrieved && s.CanLoadBomb(seat));
    SetButtonEnabled(m_uTestBombId, noWinner && !p.bRetrieved && s.CanTestBomb(seat));
}

void KaGuiAnimWinPlayerBar::UpdateToggle()
{
    // An id of 0 means the toggle was not created, and the manager is then not asked.
    KaGui* gui = m_uViewBombCardsId ? m_pManager->FindGui(m_uViewBombCardsId) : nullptr;
    KaGuiAnimToggle* toggle = gui ? gui->AsAnimToggle() : nullptr;
    if (!toggle)
        return;
    const bool owns = OwnsBombCard();
    // Only the crossings between disabled and enabled are written. A toggle that is on therefore
    // stays on from frame to frame while the seat owns a card.
    if (toggle->GetState() == KaGuiAnimToggle::kDisabled && owns)
        toggle->SetState(KaGuiAnimToggle::kOff);
    else if (toggle->GetState() != KaGuiAnimToggle::kDisabled && !owns)
        toggle->SetState(KaGuiAnimToggle::kDisabled);
    const KaGameState& s = *m_pOwner->pGameState;
    // Must come after the ownership step, which would otherwise enable the toggle again. When the
    // pick ends, the next frame moves it from disabled to off, so an earlier on state is not
    // restored.
    if (s.m_iBombPicker != -1 || s.m_iRepairPicker != -1)
        toggle->SetState(KaGuiAnimToggle::kDisabled);
}

// A case that returns has consumed the message; one that breaks hands it on to the children at the
// end. Presses become named events for the listeners, while events that arrive from children are
// passed on unchanged.
void KaGuiAnimWinPlayerBar::HandleMessage(const KaGuiMessage& message)
{
    const std::uint32_t sender = message.GetSender();
    switch (message.GetKind())
    {
    case KaGuiMessage::kButtonDown:
    case KaGuiMessage::kButtonReleasedOutside:
        return;
    case KaGuiMessage::kButtonClicked:
    {
        const struct
        {
            std::uint32_t id;
            u32 event;
        } presses[] = {
            {m_uEndTurnId, kEventEndTurn},   {m_uRetrieveWorkersId, kEventRetrieveWorkers},
            {m_uUndoId, kEventUndo},         {m_uRestartTurnId, kEventRestartTurn},
            {m_uTestBombId, kEventTestBomb}, {m_uLoadBombId, kEventLoadBomb},
        };
        // The test for 0 keeps a message with sender 0 from matching a button whose id was never
        // assigned.
        for (const auto& press : presses)
            if (press.id != 0 && press.id == sender)
                RaiseEvent(press.event, {}, kToListeners);
        return;
    }
    case KaGuiMessage::kEventToListeners:
        NotifyListeners(message);
        return;
    case KaGuiMessage::kToggleOn:
    case KaGuiMessage::kToggleOff:
        if (sender != 0 && sender == m_uViewBombCardsId)
        {
            RaiseEvent(message.GetKind() == KaGuiMessage::kToggleOn ? kEventViewBombCardsOn : kEventViewBombCardsOff,
                       {}, kToListeners);
            return;
        }
        break;
    case KaGuiMessage::kShow:
    case KaGuiMessage::kHide:
    {
        // The bar shows or hides itself first, then passes the same message down, so children are
        // told after their parent has changed.
        if (message.GetKind() == KaGuiMessage::kShow)
            Show();
        else
            Hide();
        // With one person at this machine there is nobody to hide the cards from: no toggle.
        const bool single = KaPlayerWindows::LocalHumanSeatCount(m_pOwner ? m_pOwner->pGameState : nullptr) < 2;
        // The exception covers hide as well as show, so with fewer than two local people the
        // toggle receives neither. Passing 0 as the id excludes no child.
        ForwardMessageToChildrenExcept(message, single ? m_uViewBombCardsId : 0);
        return;
    }
    default:
        break;
    }
    ForwardMessageToChildren(message);
}

void KaGuiAnimWinPlayerBar::SetViewBombCardsToggleOff()
{
    SetToggleOff(m_uViewBombCardsId);
}

bool KaGuiAnimWinPlayerBar::OwnsBombCard() const
{
    return m_pOwner && KaPlayerWindows::OwnsBombCard(m_pOwner->pGameState, m_pOwner->iSeat);
}

void KaGuiAnimWinPlayerBar::ForwardMessageToChildrenExcept(const KaGuiMessage& message, std::uint32_t id)
{
    // The next link is read after the child has handled the message, so handling it must leave the
    // current node in the list.
    for (RyList::Node* n = m_ChildIds.First(); n != m_ChildIds.End(); n = n->pNext)
    {
        // The list keeps ids in its pointer-sized item field, not pointers to children, which is
        // why the value is cast back and then looked up.
        const auto childId = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(n->pItem));
        if (childId == id && id != 0)
            continue;
        if (KaGui* child = m_pManager ? m_pManager->FindGui(childId) : nullptr)
            child->HandleMessage(message);
    }
}
