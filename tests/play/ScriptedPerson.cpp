// The scripted person: window reading, the turn's choices and the gestures.
#include "ScriptedPerson.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "KaActorManager.h"
#include "KaActorVisibleCardBomb.h"
#include "KaActorVisibleCardBuilding.h"
#include "KaActorVisibleWorker.h"
#include "KaCameraGameplay.h"
#include "KaCameraManager.h"
#include "KaGameBitBoardLocation.h"
#include "KaGameBitCardBomb.h"
#include "KaGameBitCardBuilding.h"
#include "KaGameBitWorker.h"
#include "KaGameState.h"
#include "KaGuiAnim.h"
#include "KaGuiAnimButton.h"
#include "KaGuiAnimToggle.h"
#include "KaGuiAnimWinPlayerAirstrike.h"
#include "KaGuiAnimWinPlayerBar.h"
#include "KaGuiAnimWinPlayerBombCardPicker.h"
#include "KaGuiAnimWinPlayerBombDesignChoice.h"
#include "KaGuiAnimWinPlayerBonusWorkerChoice.h"
#include "KaGuiAnimWinPlayerConstructionChoice.h"
#include "KaGuiAnimWinPlayerOptionChoice.h"
#include "KaGuiAnimWinPlayerParkingSpotInput.h"
#include "KaGuiAnimWinPlayerRepair.h"
#include "KaGuiAnimWinPlayerUniversityHires.h"
#include "KaGuiAnimWinPlayerUniversityOutputChoice.h"
#include "KaWorkerParkingSpot.h"
#include "PlayDriver.h"
#include "SeatCoverage.h"

namespace play
{
using H = KaGameBitPlayerHuman;

namespace
{
// Frames a window takes to pop in before a person reads it.
constexpr int kSettleFrames = 20;

// A worker has four places to be, each with its own field, and -1 in a field means not there. Only
// a worker with -1 in all four is free to be placed.
bool StandsNowhere(const KaGameBitWorker& w)
{
    return w.iBoardLocationId == -1 && w.iBombId == -1 && w.iBuildingId == -1 && w.iImplosionValue == -1;
}

// The cast comes before the null check, which is fine for a pointer that is not followed;
// GetVisibility is reached only for a real element. The element must be a KaGuiAnim, since the
// cast does not check it.
bool IsShown(KaGui* gui)
{
    KaGuiAnim* anim = static_cast<KaGuiAnim*>(gui);
    return gui != nullptr && anim->GetVisibility() == KaGuiAnim::kShown;
}

// W must be the real class of the window, as the cast is unchecked. Pass null for a button that is
// not wanted.
template <class W> void Buttons(KaGui* gui, std::uint32_t* ok, std::uint32_t* cancel)
{
    W* w = static_cast<W*>(gui);
    if (ok != nullptr)
        *ok = w->GetOkButtonId();
    if (cancel != nullptr)
        *cancel = w->GetCancelButtonId();
}
// The window that using a building card opens; -1 for none.
int WindowOfCard(const KaGameBitCardBuilding* card)
{
    if (card == nullptr)
        return -1;
    // Each of the three building types opens a window only when its card leaves something to
    // choose. A university with a nonzero iOutLaborer, for one, matches none of the tests and ends
    // at -1.
    if (card->iBuildingType == KaGameBitCardBuilding::TypeUniversity && card->iOutLaborer == 0)
        return H::WindowUniversityOutput;
    if (card->iBuildingType == KaGameBitCardBuilding::TypeFactory && card->HasOutputOption())
        return H::WindowFactoryOutput;
    if (card->iBuildingType == KaGameBitCardBuilding::TypeReactor && (card->iInOptionCake > 0 || card->iInOptionUranium > 0))
        return H::WindowReactorInput;
    return -1;
}
} // namespace

// Each person draws from a generator of their own, so their choices do not shift when another
// person draws more or fewer numbers.
ScriptedPerson::ScriptedPerson(Driver& driver, int seat, std::uint32_t seed) : m_Driver(driver), m_iSeat(seat)
{
    m_Rng.Seed(seed);
}

// Looked up afresh on each call and null while the seat does not exist, so callers that may run
// before the seats are made have to check it.
KaGameBitPlayerHuman* ScriptedPerson::Seat() const { return Driver::Human(m_iSeat); }

// Each call uses up one draw. Conditions such as "test && Chance(0.5f)" draw only when the left
// side holds, so reordering them changes every later choice of the same seed.
bool ScriptedPerson::Chance(float p) { return m_Rng.NextFloat() < p; }

// An index from 0 to n - 1. A draw of 0.7 with n = 3 gives 2.1, cut to 2; the remainder keeps a
// product that rounds up to n inside the range. For n of 1 or less it returns 0 without drawing,
// so the caller must rule out an empty list before indexing with it.
int ScriptedPerson::Pick(int n) { return n <= 1 ? 0 : static_cast<int>(m_Rng.NextFloat() * static_cast<float>(n)) % n; }

// A button counts only if a mouse could hit it: it exists, is enabled, and is drawn inside the
// screen's margin. An unknown id simply gives false.
bool ScriptedPerson::IsEnabledButton(std::uint32_t id) const
{
    KaGui* gui = Driver::FindGui(id);
    KaGuiAnimButton* b = gui != nullptr ? gui->AsAnimButton() : nullptr;
    eng::Vec2 p;
    return b != nullptr && b->IsEnabled() && Driver::GuiPoint(id, &p) && Driver::OnScreen(p);
}

bool ScriptedPerson::IsUsableToggle(std::uint32_t id) const
{
    KaGui* gui = Driver::FindGui(id);
    KaGuiAnimToggle* t = gui != nullptr ? gui->AsAnimToggle() : nullptr;
    return t != nullptr && t->GetState() != KaGuiAnimToggle::kDisabled;
}

bool ScriptedPerson::IsToggleOn(std::uint32_t id) const
{
    KaGui* gui = Driver::FindGui(id);
    KaGuiAnimToggle* t = gui != nullptr ? gui->AsAnimToggle() : nullptr;
    return t != nullptr && t->IsOn();
}

// True says that the click was sent, not that the element took it. Enabled state is not looked at
// here, so callers test the button or toggle first.
bool ScriptedPerson::ClickGui(std::uint32_t id)
{
    eng::Vec2 p;
    if (!Driver::GuiPoint(id, &p))
        return false;
    m_Driver.Click(p);
    return true;
}

// Sorts the parts of an open window by what a person can do with them. The kind decides which
// class the element is cast to, so each case must name the class that the seat opens for that
// kind. False means that the window is missing, not fully shown yet, or of a kind without a case.
bool ScriptedPerson::ReadWindow(H::Window kind, Parts* parts) const
{
    const H* h = Seat();
    KaGui* gui = h != nullptr ? Driver::FindGui(h->GetWindowId(kind)) : nullptr;
    if (!IsShown(gui))
        return false;
    switch (kind)
    {
    case H::WindowBonusWorker:
        parts->ok = static_cast<KaGuiAnimWinPlayerBonusWorkerChoice*>(gui)->GetOkButtonId();
        break;
    case H::WindowUniversityHires:
        Buttons<KaGuiAnimWinPlayerUniversityHires>(gui, &parts->ok, &parts->cancel);
        break;
    case H::WindowConstruction:
        Buttons<KaGuiAnimWinPlayerConstructionChoice>(gui, &parts->ok, &parts->cancel);
        break;
    // Both choices use the same window class, so one cast serves the two kinds.
    case H::WindowFactoryOutput:
    case H::WindowReactorInput:
        parts->ok = static_cast<KaGuiAnimWinPlayerOptionChoice*>(gui)->GetOkButtonId();
        break;
    case H::WindowUniversityOutput:
        Buttons<KaGuiAnimWinPlayerUniversityOutputChoice>(gui, &parts->ok, &parts->cancel);
        break;
    case H::WindowAirstrike:
        // Airstrike and repair are closed by Done and have no Ok here; AnswerTargets, not
        // AnswerChoice, handles them.
        parts->done = static_cast<KaGuiAnimWinPlayerAirstrike*>(gui)->GetDoneButtonId();
        parts->cancel = static_cast<KaGuiAnimWinPlayerAirstrike*>(gui)->GetCancelButtonId();
        break;
    case H::WindowRepair:
        parts->done = static_cast<KaGuiAnimWinPlayerRepair*>(gui)->GetDoneButtonId();
        parts->cancel = static_cast<KaGuiAnimWinPlayerRepair*>(gui)->GetCancelButtonId();
        parts->view = static_cast<KaGuiAnimWinPlayerRepair*>(gui)->GetViewBombCardsToggleId();
        break;
    case H::WindowBombDesign:
        Buttons<KaGuiAnimWinPlayerBombDesignChoice>(gui, &parts->ok, &parts->cancel);
        parts->view = static_cast<KaGuiAnimWinPlayerBombDesignChoice*>(gui)->GetViewBombCardsToggleId();
        break;
    case H::WindowBombCardPicker:
        Buttons<KaGuiAnimWinPlayerBombCardPicker>(gui, &parts->ok, &parts->cancel);
        break;
    case H::WindowParkingSpotInput:
        Buttons<KaGuiAnimWinPlayerParkingSpotInput>(gui, &parts->ok, &parts->cancel);
        break;
    default:
        return false;
    }
    const RyList& children = gui->GetChildIds();
    for (RyList::Node* n = children.First(); n != children.End(); n = n->pNext)
    {
        // The list stores the id itself in the pointer field, so the item is converted to a number
        // and must never be followed as a pointer.
        const std::uint32_t id = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(n->pItem));
        KaGui* child = Driver::FindGui(id);
        // The toggle for viewing bomb cards is no choice of the window. Left among the toggles, it
        // could be clicked as if it were a pick.
        if (child == nullptr || id == parts->view)
            continue;
        // Toggles are the things to pick and confirm with Ok; the buttons left after Ok, Cancel
        // and Done are the targets that act on a click. Children that are neither are ignored.
        if (child->AsAnimToggle() != nullptr)
            parts->toggles.push_back(id);
        else if (child->AsAnimButton() != nullptr && id != parts->ok && id != parts->cancel && id != parts->done)
            parts->targets.push_back(id);
    }
    return true;
}

// Makes at most one decision and tells whether it made one. Nothing is decided before the
// transport is settled, because a message under way could still change the state that the decision
// rests on.
bool ScriptedPerson::Act()
{
    KaGameBitPlayerHuman* h = Seat();
    KaGameState* s = Driver::ClientState();
    if (h == nullptr || s == nullptr || s->m_iWinner != -1 || !Driver::Settled())
        return false;
    // The seat's state names the window it waits for, so the person never has to search for an
    // open one. The three choices passed with false are those for which ReadWindow finds no Cancel
    // button.
    switch (h->iState)
    {
    case H::StateBonusWorkerWait:
        return AnswerChoice(H::WindowBonusWorker, "BonusWorkerChoice", false);
    case H::StateWaitAction:
        return TakeTurn();
    case H::StateUniversityHiresWait:
        return AnswerChoice(H::WindowUniversityHires, "UniversityHires", true);
    case H::StateConstructionWait:
        return AnswerChoice(H::WindowConstruction, "ConstructionChoice", true);
    case H::StateFactoryOutputWait:
        return AnswerChoice(H::WindowFactoryOutput, "FactoryOutputChoice", false);
    case H::StateReactorInputWait:
        return AnswerChoice(H::WindowReactorInput, "ReactorInputChoice", false);
    case H::StateUniversityOutputWait:
        return AnswerChoice(H::WindowUniversityOutput, "UniversityOutputChoice", true);
    case H::StateAirstrikeWait:
        return AnswerTargets(H::WindowAirstrike, "Airstrike");
    case H::StateRepairWait:
        return AnswerTargets(H::WindowRepair, "Repair");
    case H::StateBombDesignWait:
        return AnswerChoice(H::WindowBombDesign, "BombDesignChoice", true);
    // Testing and loading a bomb ask through the same picker, so both are answered and counted
    // under one name.
    case H::StateTestBombWait:
    case H::StateLoadBombWait:
        return AnswerChoice(H::WindowBombCardPicker, "BombCardPicker", true);
    case H::StateSpotInputWait:
        return AnswerChoice(H::WindowParkingSpotInput, "ParkingSpotInput", true);
    default:
        return false;
    }
}

// Without coverage this is a plain draw. With coverage nothing is drawn: a window is answered when
// first met, cancelled the next time, and answered from then on, since Cancelled is true by then.
bool ScriptedPerson::CancelNow(H::Window kind, float chance)
{
    if (m_pCoverage == nullptr)
        return Chance(chance);
    return m_pCoverage->Answered(kind) && !m_pCoverage->Cancelled(kind);
}

// Answers a window of toggles: maybe Cancel, otherwise pick in random order and press Ok. False
// leaves the window open, and People::Step counts the time as idle.
bool ScriptedPerson::AnswerChoice(H::Window kind, const char* name, bool mayCancel)
{
    Parts parts;
    if (!ReadWindow(kind, &parts))
        return false;
    m_Driver.Frames(kSettleFrames);
    // Steered: Cancel the second time a window is met.
    if (mayCancel && parts.cancel != 0 && IsEnabledButton(parts.cancel) && CancelNow(kind, 0.06f))
    {
        ClickGui(parts.cancel);
        return true;
    }
    // Several picks where the window takes several (the university's output); one elsewhere.
    const int wanted = kind == H::WindowUniversityOutput ? 1 + Pick(3) : 1;
    // A shuffle from the back: with three toggles, the last place swaps with one of places 0 to 2,
    // then the middle one with place 0 or 1. It works on a copy, so the parts keep the window's
    // order.
    std::vector<std::uint32_t> order = parts.toggles;
    for (std::size_t i = order.size(); i > 1; --i)
        std::swap(order[i - 1], order[static_cast<std::size_t>(Pick(static_cast<int>(i)))]);
    // Steered: a building whose window has not been met yet is bought first.
    if (m_pCoverage != nullptr && kind == H::WindowConstruction)
        std::stable_partition(order.begin(), order.end(), [this](std::uint32_t t) {
            // The partition is stable, so the toggles that are moved to the front and those behind
            // them each keep their shuffled order. A toggle without a market card gives -1 and
            // stays behind.
            const int w = WindowOfCard(MarketCardOfToggle(t));
            return w >= 0 && !m_pCoverage->Answered(static_cast<H::Window>(w));
        });
    int picked = 0;
    for (std::uint32_t t : order)
    {
        // Enough picks alone do not end the loop: while Ok is still disabled, further toggles are
        // tried, as the window may ask for more than was planned.
        if (picked >= wanted && IsEnabledButton(parts.ok))
            break;
        // A toggle that is already on is passed over, because another click could take the pick
        // back.
        if (!IsUsableToggle(t) || IsToggleOn(t))
            continue;
        ClickGui(t);
        // The click needs frames to reach the window before the state of Ok is read again at the
        // top of the loop.
        m_Driver.Frames(2);
        ++picked;
    }
    // Only an answer through Ok enters windowsAnswered; the cancelled ones do not.
    if (IsEnabledButton(parts.ok))
    {
        ClickGui(parts.ok);
        windowsAnswered.insert(name);
        return true;
    }
    // The way out when no pick could enable Ok. It depends neither on mayCancel nor on a draw,
    // since waiting would not change the window.
    if (parts.cancel != 0 && IsEnabledButton(parts.cancel))
    {
        ClickGui(parts.cancel);
        return true;
    }
    return false;
}

// Makes one click per call. After a strike or repair the seat may still wait in the same state,
// and the next Act comes back here until Done or Cancel closes the window.
bool ScriptedPerson::AnswerTargets(H::Window kind, const char* name)
{
    Parts parts;
    if (!ReadWindow(kind, &parts))
        return false;
    m_Driver.Frames(kSettleFrames);
    // The window is read again because it may have closed during the frames just run.
    if (!ReadWindow(kind, &parts))
        return false;
    std::vector<std::uint32_t> usable;
    for (std::uint32_t t : parts.targets)
        if (IsEnabledButton(t))
            usable.push_back(t);
    if (parts.cancel != 0 && IsEnabledButton(parts.cancel) && CancelNow(kind, 0.04f))
    {
        ClickGui(parts.cancel);
        return true;
    }
    // Steered: one strike or repair per window kind, then Done.
    if (!usable.empty() && (m_pCoverage != nullptr ? m_Struck.insert(kind).second : Chance(0.8f)))
    {
        // With coverage, the insert succeeds only the first time for a kind, so later calls fall
        // through to Done. Without it, four of five calls strike while a target is left.
        ClickGui(usable[static_cast<std::size_t>(Pick(static_cast<int>(usable.size())))]);
        windowsAnswered.insert(name);
        return true;
    }
    if (IsEnabledButton(parts.done))
    {
        ClickGui(parts.done);
        windowsAnswered.insert(name);
        return true;
    }
    return false;
}

// Counts the use when the click is sent. Whether the seat acted on it is not checked here.
bool ScriptedPerson::UseBar(std::uint32_t buttonId, const char* name)
{
    if (!ClickGui(buttonId))
        return false;
    ++barUses[name];
    return true;
}

// The pieces of one worker kind that the seat could pick up now. With onScreenOnly false, pieces
// outside the view are included, for callers that pan to the piece before they drag it.
std::vector<KaActorVisibleWorker*> ScriptedPerson::FreeWorkerPieces(int kind, bool onScreenOnly) const
{
    std::vector<KaActorVisibleWorker*> out;
    if (g_pKaActorManager == nullptr)
        return out;
    const RyList& actors = g_pKaActorManager->GetActors();
    for (RyList::Node* n = actors.First(); n != actors.End(); n = n->pNext)
    {
        // Actors that are not workers give null here and are dropped by the test below, together
        // with workers of other seats.
        KaActorVisibleWorker* piece = static_cast<KaActor*>(n->pItem)->AsWorker();
        const KaGameBitWorker* w = piece != nullptr ? piece->GetWorker() : nullptr;
        // The model must say that the worker is hired and stands nowhere, and the actor that it is
        // touchable and back in the pool. A piece that is still moving can meet the first and fail
        // the second.
        if (w == nullptr || w->iOwner != m_iSeat || !w->bHired || !StandsNowhere(*w) || w->iKind != kind ||
            piece->bTouchable == 0 || piece->iPlacementState != KaActorVisibleWorker::StatePool)
            continue;
        if (!onScreenOnly || Driver::OnScreen(PieceScreenPoint(*piece)))
            out.push_back(piece);
    }
    return out;
}

// The piece is grabbed where it is drawn, so both offsets are added to its position before the
// camera's conversion.
eng::Vec2 ScriptedPerson::PieceScreenPoint(const KaActorVisibleWorker& piece) const
{
    return Driver::WorldToScreen(eng::Vec2(piece.vPosition.x + piece.vDragOffset.x + piece.vExtraOffset.x,
                                           piece.vPosition.y + piece.vDragOffset.y + piece.vExtraOffset.y));
}

// One line on what the seat could do, for the debug output and the stall message. In the spot
// list, L stands for a board location with its type, B for a bomb card and C for a building card
// with the window it opens, -1 for none.
std::string ScriptedPerson::Describe() const
{
    const KaGameBitPlayerHuman* h = Seat();
    if (h == nullptr)
        return "no seat player";
    std::string out = "state " + std::to_string(h->iState) + " may place " + std::to_string(h->bMayPlace) +
                      " retrieved " + std::to_string(h->bRetrieved) + " bomb action " +
                      std::to_string(h->bBombActionDone) + " spots " + std::to_string(h->GetParkingSpots().GetCount());
    int onScreen = 0;
    const RyList& spots = h->GetParkingSpots();
    for (RyList::Node* n = spots.First(); n != spots.End(); n = n->pNext)
    {
        const KaWorkerParkingSpot* spot = static_cast<const KaWorkerParkingSpot*>(n->pItem);
        const eng::Vec2 p = Driver::WorldToScreen(spot->GetWorldPosition());
        onScreen += Driver::OnScreen(p);
        out += spot->pBoardLocation ? " L" + std::to_string(spot->pBoardLocation->iLocationType)
               : spot->pBombCard    ? std::string(" B")
                                    : " C" + std::to_string(WindowOfSpot(*spot));
        out += "(" + std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y)) + ")";
    }
    out += " on screen " + std::to_string(onScreen);
    out += " free pieces " + std::to_string(FreeWorkerPieces(0).size()) + "/" + std::to_string(FreeWorkerPieces(1).size()) +
           "/" + std::to_string(FreeWorkerPieces(2).size());
    if (KaGuiAnimWinPlayerBar* bar = h->GetPlayerBar())
    {
        out += " bar vis " + std::to_string(static_cast<KaGuiAnim*>(bar)->GetVisibility()) + " buttons";
        // The digits follow the order of this list: " 1 0 0 0 0 0" means that only End Turn can be
        // pressed.
        for (std::uint32_t id : {bar->GetEndTurnButtonId(), bar->GetRetrieveWorkersButtonId(), bar->GetUndoButtonId(),
                                 bar->GetRestartTurnButtonId(), bar->GetTestBombButtonId(), bar->GetLoadBombButtonId()})
            out += IsEnabledButton(id) ? " 1" : " 0";
    }
    return out;
}

// One decision on the seat's own turn. Moving the view back counts as a decision, so the choice
// itself then falls to the next call, which reads fresh screen points.
bool ScriptedPerson::TakeTurn()
{
    KaGameBitPlayerHuman* h = Seat();
    KaGuiAnimWinPlayerBar* bar = h->GetPlayerBar();
    if (bar == nullptr || !IsShown(bar))
        return false;
    if (RecentreView())
        return true;
    m_Driver.Frames(2);
    // The seat may have moved on meanwhile (a placement chosen in a window leaves in the frame
    // after its Ok): its spots are then about to go.
    if (h->iState != H::StateWaitAction)
        return true;
    // All buttons are read together before anything is clicked, so the choices below rest on one
    // moment of the bar.
    const bool endTurn = IsEnabledButton(bar->GetEndTurnButtonId());
    const bool retrieve = IsEnabledButton(bar->GetRetrieveWorkersButtonId());
    const bool undo = IsEnabledButton(bar->GetUndoButtonId());
    const bool restart = IsEnabledButton(bar->GetRestartTurnButtonId());
    const bool test = IsEnabledButton(bar->GetTestBombButtonId());
    const bool load = IsEnabledButton(bar->GetLoadBombButtonId());
    if (std::getenv("VORSTAL_PLAY_DEBUG") != nullptr)
    {
        const eng::Vec2 c = Driver::WorldToScreen(eng::Vec2(0, 0));
        // The generator words and the view are printed so that two runs of one seed can be
        // compared line by line, to find the first decision where they part.
        std::printf("act frame %d rng %08x %08x view %.1f %.1f global %08x %s\n", m_Driver.GetFrameCount(), m_Rng.a, m_Rng.b, c.x, c.y,
                    RyRandomFast::GetGlobal().a, Describe().c_str());
    }
    // Steering goes first. When it finds nothing to do, the random choices below take the turn on.
    if (m_pCoverage != nullptr && SteeredTurn(*bar))
        return true;

    // Spots without a board location, on building and bomb cards alike, go into the second list.
    std::vector<KaWorkerParkingSpot*> locations, cards;
    const RyList& spots = h->GetParkingSpots();
    for (RyList::Node* n = spots.First(); n != spots.End(); n = n->pNext)
    {
        KaWorkerParkingSpot* spot = static_cast<KaWorkerParkingSpot*>(n->pItem);
        // Cards on the seat's own board may lie below the view; the person looks there first.
        if (spot->pBoardLocation != nullptr && !Driver::OnScreen(Driver::WorldToScreen(spot->GetWorldPosition())))
            continue;
        (spot->pBoardLocation != nullptr ? locations : cards).push_back(spot);
    }
    // The order sets the odds. With both bomb buttons enabled, Test is taken in half of the cases,
    // Load in a quarter, and the last quarter goes on to the choices below.
    if (test && Chance(0.5f))
        return UseBar(bar->GetTestBombButtonId(), "TestBomb");
    if (load && Chance(0.5f))
        return UseBar(bar->GetLoadBombButtonId(), "LoadBomb");
    if (undo && Chance(0.06f))
        return UseBar(bar->GetUndoButtonId(), "Undo");
    if (restart && Chance(0.04f))
        return UseBar(bar->GetRestartTurnButtonId(), "RestartTurn");
    // While the seat may still place, card spots are chosen in 35 of 100 cases if both lists have
    // entries. Retrieving is a rare choice at first and the fallback when no spot is left.
    if (h->bMayPlace)
    {
        if (retrieve && Chance(0.08f))
            return UseBar(bar->GetRetrieveWorkersButtonId(), "RetrieveWorkers");
        if (!cards.empty() && (locations.empty() || Chance(0.35f)))
            return UseSpot(cards[static_cast<std::size_t>(Pick(static_cast<int>(cards.size())))]);
        if (!locations.empty())
            return UseSpot(locations[static_cast<std::size_t>(Pick(static_cast<int>(locations.size())))]);
        if (retrieve)
            return UseBar(bar->GetRetrieveWorkersButtonId(), "RetrieveWorkers");
    }
    else if (!cards.empty() && Chance(0.5f))
        return UseSpot(cards[static_cast<std::size_t>(Pick(static_cast<int>(cards.size())))]);
    // Reached when no spot was chosen. End Turn comes first so that turns come to an end; false,
    // with none of the three enabled, lets the idle count of People grow.
    if (endTurn)
        return UseBar(bar->GetEndTurnButtonId(), "EndTurn");
    if (retrieve)
        return UseBar(bar->GetRetrieveWorkersButtonId(), "RetrieveWorkers");
    if (undo)
        return UseBar(bar->GetUndoButtonId(), "Undo");
    return false;
}

// False means that no drag was made at all, either for lack of a piece or because the first could
// not be brought into view. After at least one drag it returns true, so the step counts as a
// decision.
bool ScriptedPerson::DropOnSpot(KaWorkerParkingSpot* spot)
{
    KaGameBitPlayerHuman* h = Seat();
    // Up to three workers, one drag each, while the seat waits for more on the same spot.
    for (int drop = 0; drop < 3; ++drop)
    {
        std::vector<KaActorVisibleWorker*> pieces;
        // Each try draws a worker kind at random, so a person holding only one kind may draw three
        // empty ones and give up for this call.
        for (int tries = 0; tries < 3 && pieces.empty(); ++tries)
            pieces = FreeWorkerPieces(Pick(3), false);
        if (pieces.empty())
            return drop > 0;
        KaActorVisibleWorker* piece = pieces[static_cast<std::size_t>(Pick(static_cast<int>(pieces.size())))];
        // A refused drop deletes the spot: the person starts over with the new ones.
        const int refusedBefore = refusedDrops;
        if (!DragOnto(piece, spot))
            return drop > 0;
        if (refusedDrops != refusedBefore || h->iState != H::StateWaitAction)
            return true;
        // Still waiting: the drop was half a placement, or the worker missed the spot.
        if (!HasSpot(spot))
            return true;
    }
    return true;
}

// Compares addresses and never follows the pointer, so it may be asked about a spot that the seat
// has deleted meanwhile.
bool ScriptedPerson::HasSpot(const KaWorkerParkingSpot* spot) const
{
    const KaGameBitPlayerHuman* h = Seat();
    const RyList& spots = h->GetParkingSpots();
    for (RyList::Node* n = spots.First(); n != spots.End(); n = n->pNext)
        if (n->pItem == spot)
            return true;
    return false;
}

// True means that the drag was made, not that the worker was accepted. The outcome is read from
// the seat's state after two frames and kept in the counters.
bool ScriptedPerson::DragOnto(KaActorVisibleWorker* piece, KaWorkerParkingSpot* spot)
{
    KaGameBitPlayerHuman* h = Seat();
    // Panning comes before any screen point is taken, as it shifts them all. It also runs frames
    // in which the seat may drop the spot, so HasSpot stands first in the test below, before the
    // spot is used again.
    LookAt(eng::Vec2(piece->vPosition.x, piece->vPosition.y), spot->GetWorldPosition());
    const eng::Vec2 from = PieceScreenPoint(*piece);
    if (!HasSpot(spot) || !Driver::OnScreen(from) || !Driver::OnScreen(Driver::WorldToScreen(spot->GetWorldPosition())))
        return false;
    // The target is computed anew for each step, so the release still hits the spot if the view
    // moves during the drag.
    m_Driver.Drag(from, [spot] { return Driver::WorldToScreen(spot->GetWorldPosition()); });
    ++drags;
    m_Driver.Frames(2);
    // A refused drop sends the seat to rebuild its spots. Any other state except the wait for an
    // action means that the placement went on; a seat still waiting counts as neither.
    if (h->iState == H::StateRebuildSpots)
    {
        ++refusedDrops;
        WatchRefusal();
    }
    else if (h->iState != H::StateWaitAction)
        ++placements;
    return true;
}

bool ScriptedPerson::UseSpot(KaWorkerParkingSpot* spot)
{
    // About three of ten uses tap the spot and the rest drag workers to it. A tap adds to taps
    // only, so placements counts what was done by dragging.
    return Chance(0.3f) ? TapSpot(spot) : DropOnSpot(spot);
}

bool ScriptedPerson::TapSpot(KaWorkerParkingSpot* spot)
{
    // The position is copied before the pan, since the spot may be gone afterwards; HasSpot then
    // decides whether the click is still made.
    const eng::Vec2 at = spot->GetWorldPosition();
    LookAt(at, at);
    const eng::Vec2 p = Driver::WorldToScreen(at);
    if (!HasSpot(spot) || !Driver::OnScreen(p))
        return false;
    m_Driver.Click(p);
    ++taps;
    return true;
}

// Returns true only if it had to pan. A view more than 1200 pixels off sideways, or 800 up or
// down, is beyond one PanBy and takes further calls.
bool ScriptedPerson::RecentreView()
{
    // The view the turn started with (with two persons here, the one of the seat on turn).
    const KaCameraGameplay* camera = g_pKaCameraManager != nullptr ? g_pKaCameraManager->FindGameplayCamera() : nullptr;
    const eng::Vec2 home = Driver::WorldToScreen(camera != nullptr ? eng::Vec2(camera->fHomeX, camera->fHomeY)
                                                                   : eng::Vec2(0.0f, -30.0f));
    const float dx = kWidth / 2.0f - home.x;
    const float dy = kHeight / 2.0f - home.y;
    // Compares squares, with 60 pixels of tolerance. An offset of 40 and 40 gives 3200, under
    // 3600, and is left alone; 50 and 50 gives 5000 and pans.
    if (dx * dx + dy * dy < 60.0f * 60.0f)
        return false;
    PanBy(dx, dy);
    ++recentred;
    return true;
}

// Moves the picture by dx and dy in screen pixels, by dragging the board as a person would. The
// counts below are for the fixed window size of the driver.
void ScriptedPerson::PanBy(float dx, float dy)
{
    // A press point away from the seat's own pieces, which would be picked up instead.
    eng::Vec2 from(kWidth / 2.0f, kHeight / 2.0f + 120.0f);
    const eng::Vec2 candidates[] = {{512.0f, 504.0f}, {300.0f, 600.0f}, {724.0f, 600.0f}, {512.0f, 650.0f}, {850.0f, 400.0f}};
    for (const eng::Vec2& c : candidates)
    {
        bool clear = true;
        for (int kind = 0; kind < 3 && clear; ++kind)
            for (KaActorVisibleWorker* piece : FreeWorkerPieces(kind))
            {
                const eng::Vec2 p = PieceScreenPoint(*piece);
                // A candidate is clear only if each free piece, of all three kinds, is more than
                // 60 pixels away. The first clear one is taken; if none is, the press stays at the
                // default point.
                clear = clear && std::hypot(p.x - c.x, p.y - c.y) > 60.0f;
            }
        if (clear)
        {
            from = c;
            break;
        }
    }
    // Long ways are split into drags of at most 300 by 200 pixels. For 700 and -250 the passes
    // move 300 and -200, then 300 and -50, then 100 and 0. After four passes any rest is left.
    for (int pass = 0; pass < 4 && (std::fabs(dx) > 1.0f || std::fabs(dy) > 1.0f); ++pass)
    {
        const float ddx = std::max(-300.0f, std::min(300.0f, dx));
        const float ddy = std::max(-200.0f, std::min(200.0f, dy));
        constexpr int kSteps = 10;
        m_Driver.Press(from);
        for (int i = 1; i <= kSteps; ++i)
            m_Driver.MoveTo(eng::Vec2(from.x + ddx * i / kSteps, from.y + ddy * i / kSteps));
        // The loop already ended on this point. Sending it again holds the button still for one
        // more frame before the release.
        m_Driver.MoveTo(eng::Vec2(from.x + ddx, from.y + ddy));
        m_Driver.Release(eng::Vec2(from.x + ddx, from.y + ddy));
        dx -= ddx;
        dy -= ddy;
    }
    // Lets the view come to rest before callers take screen points from it.
    m_Driver.Frames(20);
}

// Does nothing when both points are well inside the view. Otherwise their midpoint goes to the
// centre: for (100, 30) and (500, 330) that is (300, 180), so the pan is 212 and 204. Points too
// far apart for one screen stay partly outside, which is why callers check again.
void ScriptedPerson::LookAt(const eng::Vec2& a, const eng::Vec2& b)
{
    const eng::Vec2 sa = Driver::WorldToScreen(a);
    const eng::Vec2 sb = Driver::WorldToScreen(b);
    if (Driver::OnScreen(sa, 60.0f) && Driver::OnScreen(sb, 60.0f))
        return;
    PanBy(kWidth / 2.0f - (sa.x + sb.x) / 2.0f, kHeight / 2.0f - (sa.y + sb.y) / 2.0f);
}


// The window that using this spot leads to, or -1 if the steering has none to expect. A bomb
// card's spot has no building card and so ends at -1 too.
int ScriptedPerson::WindowOfSpot(const KaWorkerParkingSpot& spot) const
{
    if (spot.pBoardLocation != nullptr)
    {
        switch (spot.pBoardLocation->iLocationType)
        {
        case KaGameBitBoardLocation::Construction:
            return H::WindowConstruction;
        case KaGameBitBoardLocation::UniversityEngineer:
        case KaGameBitBoardLocation::UniversityScientist:
        case KaGameBitBoardLocation::UniversityHire:
            return H::WindowUniversityHires;
        case KaGameBitBoardLocation::Airstrike1:
        case KaGameBitBoardLocation::Airstrike2:
            return H::WindowAirstrike;
        case KaGameBitBoardLocation::Repair:
            return H::WindowRepair;
        case KaGameBitBoardLocation::DesignBomb:
            return H::WindowBombDesign;
        default:
            return -1;
        }
    }
    return WindowOfCard(spot.pBuildingCard != nullptr ? spot.pBuildingCard->pModel : nullptr);
}

// Goes from the toggle to its slot in the window, then to the card of the deck lying in that
// market slot. Null if the toggle is not one of the window's slots or no card lies there.
const KaGameBitCardBuilding* ScriptedPerson::MarketCardOfToggle(std::uint32_t toggle) const
{
    const KaGameBitPlayerHuman* h = Seat();
    KaGui* gui = h != nullptr ? Driver::FindGui(h->GetWindowId(H::WindowConstruction)) : nullptr;
    const KaGameState* s = Driver::ClientState();
    if (gui == nullptr || s == nullptr)
        return nullptr;
    const auto* w = static_cast<KaGuiAnimWinPlayerConstructionChoice*>(gui);
    for (int slot = 0; slot < KaGuiAnimWinPlayerConstructionChoice::kSlots; ++slot)
        if (w->GetCardToggleId(slot) == toggle)
            for (int i = 0; i < s->m_BuildingDeck.GetCount(); ++i)
                if (s->m_BuildingDeck.GetCard(i)->iMarketSlot == slot)
                    return s->m_BuildingDeck.GetCard(i);
    return nullptr;
}

// Looks for something the coverage still lacks and does the first thing found, in this order: bar
// actions, a refused drop, unmet windows, bombs, End Turn. The caller must have checked that a
// coverage is set. The tries table keeps a goal that cannot be reached from holding up the turn.
bool ScriptedPerson::SteeredTurn(const KaGuiAnimWinPlayerBar& bar)
{
    constexpr int kTries = 3;
    // Goal keys of the tries table besides the window kinds.
    constexpr int kRefusalGoal = 100;
    constexpr int kBombGoal = 101;
    KaGameBitPlayerHuman* h = Seat();
    const SeatCoverage& c = *m_pCoverage;
    // Each bar action once. Load before Test: a tested bomb cannot be loaded. Restart Turn acts
    // only after a placement on the main board, which the person knows they made.
    const struct
    {
        std::uint32_t id;
        int action;
        const char* name;
    } buttons[] = {{bar.GetLoadBombButtonId(), H::StateLoadBomb, "LoadBomb"},
                   {bar.GetTestBombButtonId(), H::StateTestBomb, "TestBomb"},
                   {bar.GetUndoButtonId(), H::StateUndo, "Undo"},
                   {bar.GetRestartTurnButtonId(), H::StateRestartTurn, "RestartTurn"},
                   {bar.GetRetrieveWorkersButtonId(), H::StateRetrieveWorkers, "RetrieveWorkers"}};
    // The count is raised last in the condition, so only tries with a usable button use it up.
    // Values 0, 1 and 2 pass; the fourth time the action is skipped.
    for (const auto& b : buttons)
        if (!c.BarUsed(b.action) && IsEnabledButton(b.id) && (b.action != H::StateRestartTurn || !h->bMayPlace) &&
            m_SteerTries[b.action]++ < kTries)
            return UseBar(b.id, b.name);

    std::vector<KaWorkerParkingSpot*> spots;
    const RyList& list = h->GetParkingSpots();
    for (RyList::Node* n = list.First(); n != list.End(); n = n->pNext)
        spots.push_back(static_cast<KaWorkerParkingSpot*>(n->pItem));

    // A laborer dropped where only engineers or scientists go.
    if (c.RefusedDropsSeenVanishing() == 0 && m_SteerTries[kRefusalGoal] < kTries)
    {
        // Pieces outside the view are taken as well, because DragOnto pans to them.
        const std::vector<KaActorVisibleWorker*> laborers = FreeWorkerPieces(1, false);
        for (KaWorkerParkingSpot* spot : spots)
        {
            // Spots on cards get -1, which matches none of the types below.
            const int type = spot->pBoardLocation != nullptr ? spot->pBoardLocation->iLocationType : -1;
            const bool refuses = type == 8 || type == 11 || type == 16 || type == 17 || type == 18;
            if (refuses && !laborers.empty())
            {
                // Counted before the drag, so a spot that cannot be brought into view uses up a
                // try as well.
                ++m_SteerTries[kRefusalGoal];
                if (DragOnto(laborers.front(), spot))
                    return true;
            }
        }
    }

    // A spot whose window has not been answered, or not cancelled, yet, through the worker choice.
    for (KaWorkerParkingSpot* spot : spots)
    {
        const int w = WindowOfSpot(*spot);
        const H::Window kind = static_cast<H::Window>(w);
        // The cast value is used only when w is not negative. A window with a Cancel button stays
        // wanted after its first answer, until CancelNow has had its second visit to cancel it.
        const bool wanted = w >= 0 && (!c.Answered(kind) || (SeatCoverage::HasCancel(kind) && !c.Cancelled(kind)));
        if (wanted && m_SteerTries[w] < kTries)
        {
            ++m_SteerTries[w];
            if (TapSpot(spot))
                return true;
        }
    }

    // A bomb to test and load, plutonium first (only those can be tested).
    if (!c.BarUsed(H::StateTestBomb) || !c.BarUsed(H::StateLoadBomb))
    {
        KaWorkerParkingSpot* best = nullptr;
        for (KaWorkerParkingSpot* spot : spots)
        {
            const KaGameBitCardBomb* card = spot->pBombCard != nullptr ? spot->pBombCard->pModel : nullptr;
            // The first bomb card found is kept until a plutonium one turns up; no other kind
            // replaces it after that.
            if (card != nullptr && (best == nullptr || card->IsPlutonium()))
                best = spot;
        }
        // Testing and loading share this goal, so it gets twice the tries, six in all.
        if (best != nullptr && m_SteerTries[kBombGoal]++ < 2 * kTries && TapSpot(best))
            return true;
    }

    // Nothing new on offer: a turn that has placed ends.
    if (!h->bMayPlace && IsEnabledButton(bar.GetEndTurnButtonId()))
    {
        // Goals given up in this turn get their tries back for the next one, when the board may
        // offer other spots.
        m_SteerTries.clear();
        return UseBar(bar.GetEndTurnButtonId(), "EndTurn");
    }
    return false;
}

// Called right after a refused drop and counts it only if both halves were seen: after 30 frames
// the spots are gone while the seat still rebuilds, and within 60 more they are back with the seat
// waiting for an action.
void ScriptedPerson::WatchRefusal()
{
    KaGameBitPlayerHuman* h = Seat();
    m_Driver.Frames(30);
    const bool gone = h->GetParkingSpots().IsEmpty() && h->iState == H::StateRebuildSpots;
    const bool back = m_Driver.RunUntil(
        [h] { return h->iState == H::StateWaitAction && !h->GetParkingSpots().IsEmpty(); }, 60);
    if (gone && back)
        ++refusedDropsSeenVanishing;
}

// Each person is allocated on their own, so the returned reference stays valid when later
// additions make the vector grow.
ScriptedPerson& People::Add(int seat, std::uint32_t seed)
{
    m_People.push_back(std::make_unique<ScriptedPerson>(m_Driver, seat, seed));
    return *m_People.back();
}

// Gives each person one chance to act. If nobody does, it runs a single frame, so that the
// computer's turns and the messages go on.
bool People::Step()
{
    bool acted = false;
    // Act stands on the left so that it is called for everyone; the other way round, the first
    // person to act would keep the rest from being asked.
    for (auto& p : m_People)
        acted = p->Act() || acted;
    if (acted)
        m_iIdle = 0;
    else
        m_Driver.Frame();
    // An idle step is one frame, so the count is in frames, and a decision sets it back. A long
    // search by the computer is no stall, as the count can pass the limit but Settled must hold
    // too.
    if (++m_iIdle > kMaxIdle && Driver::Settled())
    {
        m_Stall = "nobody decided for " + std::to_string(kMaxIdle) + " frames:";
        // Each person's description goes into the text, so that a failed test shows what every
        // seat was waiting for.
        for (auto& p : m_People)
            m_Stall += " [" + p->Describe() + "]";
        return false;
    }
    return true;
}
} // namespace play
