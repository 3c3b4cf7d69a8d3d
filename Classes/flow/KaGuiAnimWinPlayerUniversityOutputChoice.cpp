// The university output window.
#include "KaGuiAnimWinPlayerUniversityOutputChoice.h"

#include <algorithm>

#include "KaGameBitCardBuilding.h"
#include "KaGameBitWorker.h"
#include "KaGameState.h"
#include "KaGuiAnimToggle.h"
#include "KaGuiHost.h"
#include "KaPlayerWindows.h"

// Shows a row of hireable workers matching what a building card produces, and sends the chosen
// ones' name hashes to the listeners. Init finds the card, counts the unhired workers and fills
// m_Units, which pairs toggle ids with workers and is searched again on later clicks.
// HandleMessage applies the card's limit whenever a toggle goes on, using one pick list per kind.
// Seat, game state and card id must be set before Init, which builds the row only once.
void KaGuiAnimWinPlayerUniversityOutputChoice::Init(eng::Node* parentNode, KaGuiHost* manager)
{
    InitWindow(parentNode, manager, "GuiWindowBgLarge.png", 0.85f, 0.0f, 0.0f);
    if (const KaGameBitCardBuilding* card = FindCard())
    {
        int ownEngineers = 0, supplyEngineers = 0, ownScientists = 0, supplyScientists = 0;
        m_pGameState->m_WorkerPool.CountUnhiredEngineers(ownEngineers, supplyEngineers, m_iSeat);
        m_pGameState->m_WorkerPool.CountUnhiredScientists(ownScientists, supplyScientists, m_iSeat);
        // One branch runs: a fixed scientist output comes before a fixed engineer output, and the
        // option is considered only when both are zero.
        if (card->iOutScientist > 0)
            CreateTogglesForKind(KaGameBitWorker::KindScientist, card->iOutScientist, ownScientists, supplyScientists);
        else if (card->iOutEngineer > 0)
            CreateTogglesForKind(KaGameBitWorker::KindEngineer, card->iOutEngineer, ownEngineers, supplyEngineers);
        else if (card->iOutOptionScientist > 0 || card->iOutOptionEngineer > 0)
        {
            // An option puts both kinds in the row, engineers first. A kind with an option count
            // of 0 adds nothing, because the loops stop at n.
            CreateTogglesForKind(KaGameBitWorker::KindEngineer, card->iOutOptionEngineer, ownEngineers, supplyEngineers);
            CreateTogglesForKind(KaGameBitWorker::KindScientist, card->iOutOptionScientist, ownScientists,
                                 supplyScientists);
        }
    }
    // The toggles were created at x 0 because their places depend on the final count. Four units
    // end up at -150, -65, 20 and 105.
    const int n = static_cast<int>(m_Units.size());
    for (int i = 0; i < n; ++i)
        if (KaGui* toggle = m_pManager->FindGui(m_Units[i].uToggleId))
            toggle->SetLocalPosition(FromDesign(KaPlayerWindows::WorkerRowX(i, n)), 0.0f);
    m_pTitle = AddTitle(KaPlayerWindows::FormatText("Player %i, select your workers.", m_iSeat).c_str(),
                        "old_sans_black_40.fnt");
    m_uOkId = AddButton("GuiButtonOkUp.png", FromDesign(320.0f), FromDesign(-200.0f));
    m_uCancelId = AddButton("GuiButtonCancelUp.png", FromDesign(250.0f), FromDesign(-200.0f));
}

// Reads m_pGameState without a test, so it may be called only after FindCard has returned a card,
// which implies a state. The limit n applies to each source separately: with n 2, own 1 and supply
// 5 it makes one own and two supply toggles. The row can thus hold more workers than may be
// picked, and HandleMessage enforces the limit.
void KaGuiAnimWinPlayerUniversityOutputChoice::CreateTogglesForKind(int kind, int n, int own, int supply)
{
    const KaWorkerPool& pool = m_pGameState->m_WorkerPool;
    const RyArray<KaGameBitWorker>& array =
        kind == KaGameBitWorker::KindEngineer ? pool.Engineers : pool.Scientists;
    // Pool order lists a seat's own workers before the contract ones, so the first `own` hireable
    // workers of the seat are its own.
    for (int i = 0; i < n && i < own; ++i)
        CreateToggleForWorker(KaWorkerPool::FindNthUnhiredWorkerFor(array, m_iSeat, i), 0.0f);
    for (int j = 0; j < n && j < supply; ++j)
        CreateToggleForWorker(KaWorkerPool::FindNthUnhiredWorkerFor(array, -1, j), 0.0f);
}

void KaGuiAnimWinPlayerUniversityOutputChoice::CreateToggleForWorker(KaGameBitWorker* worker, float x)
{
    // A search that finds no worker adds neither toggle nor unit, so the units in m_Units have a
    // worker that can be used without a null test.
    if (!worker)
        return;
    ToggleUnit unit;
    unit.uToggleId = AddToggle(KaPlayerWindows::WorkerImagePath(*worker, m_iSeat), FromDesign(x), 0.0f);
    unit.pWorker = worker;
    m_Units.push_back(unit);
}

// Drops the units along with the window's controls, so no stale toggle ids or worker pointers stay
// in the row. The workers belong to the pool and are not deleted.
void KaGuiAnimWinPlayerUniversityOutputChoice::Deinit()
{
    KaGuiAnimWin::Deinit();
    RemoveAndDeleteAllToggleUnits();
}

void KaGuiAnimWinPlayerUniversityOutputChoice::Update(float dt)
{
    KaGuiAnimWin::Update(dt);
    PlaceTitle(m_pTitle, -350.0f, 200.0f);
}

void KaGuiAnimWinPlayerUniversityOutputChoice::HandleMessage(const KaGuiMessage& message)
{
    const std::uint32_t sender = message.GetSender();
    switch (message.GetKind())
    {
    case KaGuiMessage::kButtonDown:
    case KaGuiMessage::kButtonReleasedOutside:
        return;
    case KaGuiMessage::kButtonClicked:
        if (sender != 0 && sender == m_uCancelId)
            RaiseEvent(kEventCanceled, {}, kToListeners);
        else if (sender != 0 && sender == m_uOkId)
        {
            KaGuiMessage event(KaGuiMessage::kEventToListeners, 0);
            // The event id comes first, followed by one hash per chosen worker in row order. With
            // no toggle on, the message holds the id alone.
            event.AddInt(static_cast<std::int32_t>(kEventResult));
            for (const ToggleUnit& unit : m_Units)
                if (IsToggleOn(unit.uToggleId))
                    event.AddInt(static_cast<std::int32_t>(unit.pWorker->GetNameHash()));
            NotifyListeners(event);
        }
        return;
    case KaGuiMessage::kToggleOn:
    {
        // The card is looked up again for each pick, so the limits are those of the current deck.
        const KaGameBitCardBuilding* card = FindCard();
        const ToggleUnit* unit = FindUnit(sender);
        if (!card || !unit)
            return;
        // A single hire needs no pick list: the new toggle simply replaces the earlier one.
        if (card->iOutEngineer == 1 || card->iOutScientist == 1)
            TurnOffOtherToggleUnits(sender);
        else if (card->iOutEngineer >= 2)
            SelectWithLimit(m_EngineerPicks, card->iOutEngineer, sender);
        else if (card->iOutScientist >= 2)
            SelectWithLimit(m_ScientistPicks, card->iOutScientist, sender);
        else if (card->iOutOptionEngineer > 0 || card->iOutOptionScientist > 0)
        {
            // The option is engineers or scientists, never both.
            const bool engineer = unit->pWorker->iKind == KaGameBitWorker::KindEngineer;
            // The pick goes into its own kind's list with that kind's limit, so the two counts may
            // differ.
            SelectWithLimit(engineer ? m_EngineerPicks : m_ScientistPicks,
                            engineer ? card->iOutOptionEngineer : card->iOutOptionScientist, sender);
            // Picking one kind cancels the other. With two engineers on, turning a scientist on
            // switches both engineers off and empties their list.
            std::vector<std::uint32_t>& other = engineer ? m_ScientistPicks : m_EngineerPicks;
            for (std::uint32_t id : other)
                SetToggleOff(id);
            other.clear();
        }
        return;
    }
    case KaGuiMessage::kToggleOff:
        // The sender's kind need not be known, as erasing an absent id changes nothing. Without
        // this, a worker switched off by hand would still take up a place under the limit.
        for (std::vector<std::uint32_t>* picks : {&m_EngineerPicks, &m_ScientistPicks})
            picks->erase(std::remove(picks->begin(), picks->end(), sender), picks->end());
        return;
    default:
        KaGuiAnimWin::HandleMessage(message);
    }
}

void KaGuiAnimWinPlayerUniversityOutputChoice::TurnOffOtherToggleUnits(std::uint32_t id)
{
    KaPlayerWindows::TurnOffOtherToggleUnits(*this, m_Units, id);
}

// The result points into m_Units and is valid only until that vector changes; an unknown id gives
// null.
const KaGuiAnimWinPlayerUniversityOutputChoice::ToggleUnit*
KaGuiAnimWinPlayerUniversityOutputChoice::FindUnit(std::uint32_t id) const
{
    return KaPlayerWindows::FindToggleUnit(m_Units, id);
}

// Null means no game state or no such card; Init then shows an empty row and picks are ignored.
const KaGameBitCardBuilding* KaGuiAnimWinPlayerUniversityOutputChoice::FindCard() const
{
    return m_pGameState ? m_pGameState->m_BuildingDeck.FindCard(m_iBuildingCardId) : nullptr;
}
