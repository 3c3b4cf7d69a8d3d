// The parking-spot input window.
#include "KaGuiAnimWinPlayerParkingSpotInput.h"

#include <algorithm>

#include "KaActor.h"
#include "KaActorManager.h"
#include "KaCodec.h"
#include "KaGameBitBoardLocation.h"
#include "KaGameBitCardBomb.h"
#include "KaGameBitCardBuilding.h"
#include "KaGameBitWorker.h"
#include "KaGameMessage.h"
#include "KaGameState.h"
#include "KaGuiHost.h"
#include "KaLabelBmFont.h"
#include "KaPlayerWindows.h"
#include "KaWorkerParkingSpot.h"

namespace
{
// The place's name stands under the title, in the panel's mustard.
constexpr float kPlaceY = 163.0f;
const eng::Rgb kPlaceColour(230, 180, 60);

// Laborers have no need of their own and fall under kNeedAny. The result also serves as an index
// into m_Picks, so it has to stay within 0 to 2.
int NeedOfKind(int kind)
{
    return kind == KaGameBitWorker::KindEngineer
               ? KaGuiAnimWinPlayerParkingSpotInput::kNeedEngineer
               : (kind == KaGameBitWorker::KindScientist ? KaGuiAnimWinPlayerParkingSpotInput::kNeedScientist
                                                         : KaGuiAnimWinPlayerParkingSpotInput::kNeedAny);
}
// The live piece of a card: what the actor manager finds under the card's actor id.
KaActor* LivePiece(std::uint32_t actorId)
{
    // Returns null for actor id 0 or while no actor manager exists, so callers can treat a card
    // without a piece like one whose piece is gone.
    return actorId != 0 && g_pKaActorManager ? g_pKaActorManager->FindActor(actorId) : nullptr;
}
} // namespace

// Drops only the lists. The workers behind the pointers in m_Units are not deleted here.
KaGuiAnimWinPlayerParkingSpotInput::~KaGuiAnimWinPlayerParkingSpotInput()
{
    for (std::vector<std::uint32_t>& picks : m_Picks)
        picks.clear();
    m_Units.clear();
}

void KaGuiAnimWinPlayerParkingSpotInput::Init(eng::Node* parentNode, KaGuiHost* manager)
{
    InitWindow(parentNode, manager, "GuiWindowBgLarge.png", 0.85f, 0.0f, 0.0f);
    if (m_pSpot && m_pGameState)
    {
        // The first anchor that resolves decides the offer: board location, then building, then
        // bomb. IsChoiceComplete and HandleMessage test in the same order, so the toggles, the
        // limits and the completeness rule describe the same action. If none resolves, the window
        // opens without toggles.
        if (m_pSpot->pBoardLocation)
            CreateTogglesForBoardLocation(m_pSpot->pBoardLocation->iLocationType);
        else if (const KaGameBitCardBuilding* building = FindBuildingCard())
            CreateTogglesForBuildingCard(*building);
        else if (const KaGameBitCardBomb* bomb = FindBombCard())
            CreateTogglesForBombCard(*bomb);
    }
    // The row is laid out in a second pass because each x depends on the total number of toggles,
    // which is known only after they have all been created at x 0.
    const int n = static_cast<int>(m_Units.size());
    for (int i = 0; i < n; ++i)
        if (KaGui* toggle = m_pManager->FindGui(m_Units[i].uToggleId))
            toggle->SetLocalPosition(FromDesign(KaPlayerWindows::WorkerRowX(i, n)), 0.0f);
    m_pTitle = AddTitle(KaPlayerWindows::FormatText("Player %i, select workers to place.", m_iSeat).c_str(),
                        "old_sans_black_40.fnt");
    m_pPlaceLabel = AddTitle(PlaceName().c_str(), "old_sans_black_30.fnt");
    if (m_pPlaceLabel)
        m_pPlaceLabel->setColor(kPlaceColour);
    m_uOkId = AddButton("GuiButtonOkUp.png", FromDesign(320.0f), FromDesign(-200.0f));
    m_uCancelId = AddButton("GuiButtonCancelUp.png", FromDesign(250.0f), FromDesign(-200.0f));
    // Nothing is chosen yet. Update enables Ok once the picks make a complete placement.
    SetButtonEnabled(m_uOkId, false);
}

std::string KaGuiAnimWinPlayerParkingSpotInput::PlaceName() const
{
    if (!m_pSpot)
        return std::string();
    return KaPlayerWindows::PlaceName(m_pSpot->pBoardLocation, FindBuildingCard(), FindBombCard());
}

// Splits the seat's free workers by kind and by origin, keeping pool order within each list. It
// reads m_pGameState unchecked, so callers must have tested it, as Init does. The worker kind
// indexes the arrays of Offer directly, so the three kinds must lie within 0 to 2.
void KaGuiAnimWinPlayerParkingSpotInput::CollectOffer(Offer& offer) const
{
    const KaWorkerPool& pool = m_pGameState->m_WorkerPool;
    for (int kind : {KaGameBitWorker::KindEngineer, KaGameBitWorker::KindLaborer, KaGameBitWorker::KindScientist})
    {
        RyArray<KaGameBitWorker> free(kMaxCollected);
        KaWorkerPool::CollectFreeWorkersOfPlayer(free, m_iSeat, pool.ArrayOfKind(kind));
        for (int i = 0; i < free.GetCount(); ++i)
        {
            std::vector<KaGameBitWorker*>& list = free.Get(i)->bContract ? offer.contract[kind] : offer.own[kind];
            // The cap applies to own and contract workers separately. If five own and two contract
            // engineers were collected, four own and both contract ones are offered.
            if (static_cast<int>(list.size()) < kMaxOffered)
                list.push_back(free.Get(i));
        }
    }
}

// Out-of-range positions give null instead of failing, so the callers can ask for as many workers
// as a card needs without checking how many the seat has.
KaGameBitWorker* KaGuiAnimWinPlayerParkingSpotInput::Nth(const std::vector<KaGameBitWorker*>& list, int n)
{
    return n >= 0 && n < static_cast<int>(list.size()) ? list[n] : nullptr;
}

// A null worker adds neither a toggle nor a unit, which lets the callers pass the results of Nth
// straight on.
void KaGuiAnimWinPlayerParkingSpotInput::CreateToggleForWorker(KaGameBitWorker* worker, int need)
{
    if (!worker)
        return;
    ToggleUnit unit;
    unit.uToggleId = AddToggle(KaPlayerWindows::WorkerImagePath(*worker, m_iSeat), 0.0f, 0.0f);
    unit.pWorker = worker;
    unit.iNeed = need;
    m_Units.push_back(unit);
}

// Offers at most one worker of each suitable kind and origin, the first of its list, with the
// seat's own ahead of its contract ones. Kinds that cannot work at the location get no toggle.
void KaGuiAnimWinPlayerParkingSpotInput::CreateTogglesForBoardLocation(int locationType)
{
    Offer o;
    CollectOffer(o);
    const int E = KaGameBitWorker::KindEngineer, L = KaGameBitWorker::KindLaborer, S = KaGameBitWorker::KindScientist;
    using Loc = KaGameBitBoardLocation;
    std::vector<KaGameBitWorker*> offered;
    switch (locationType)
    {
    case Loc::FactoryMoney:
    case Loc::DesignBomb:
        offered = {Nth(o.own[E], 0), Nth(o.own[S], 0), Nth(o.contract[E], 0), Nth(o.contract[S], 0)};
        break;
    case Loc::MineCake:
        offered = {Nth(o.own[E], 0), Nth(o.contract[E], 0)};
        break;
    case Loc::Plant:
    case Loc::Reactor:
        offered = {Nth(o.own[S], 0), Nth(o.contract[S], 0)};
        break;
    default:
        offered = {Nth(o.own[L], 0), Nth(o.own[E], 0), Nth(o.own[S], 0),
                   Nth(o.contract[L], 0), Nth(o.contract[E], 0), Nth(o.contract[S], 0)};
        break;
    }
    // The need comes from the worker's kind, which lets Design Bomb keep its engineer and
    // scientist picks apart. Missing workers are null here, so w is tested before its kind is
    // read.
    for (KaGameBitWorker* w : offered)
        CreateToggleForWorker(w, w ? NeedOfKind(w->iKind) : kNeedAny);
}

// The same worker can get two toggles, one for an any-worker place and one for a place of its
// kind. With one any-worker and one engineer place, the seat's first own engineer appears under
// both needs. ChosenWorkers counts such a worker once, so turning on both toggles does not fill
// two places.
void KaGuiAnimWinPlayerParkingSpotInput::CreateTogglesForBuildingCard(const KaGameBitCardBuilding& card)
{
    Offer o;
    CollectOffer(o);
    const int E = KaGameBitWorker::KindEngineer, L = KaGameBitWorker::KindLaborer, S = KaGameBitWorker::KindScientist;
    // Anyone for the any-worker places: each kind of the seat's own, then of its contract ones.
    for (const std::vector<KaGameBitWorker*>* run :
         {&o.own[L], &o.own[E], &o.own[S], &o.contract[L], &o.contract[E], &o.contract[S]})
        for (int i = 0; i < card.iInAnyWorker; ++i)
            CreateToggleForWorker(Nth(*run, i), kNeedAny);
    // Then the engineers and scientists the card asks for by kind.
    for (int i = 0; i < card.iInEngineer; ++i)
        CreateToggleForWorker(Nth(o.own[E], i), kNeedEngineer);
    for (int i = 0; i < card.iInScientist; ++i)
        CreateToggleForWorker(Nth(o.own[S], i), kNeedScientist);
    for (int i = 0; i < card.iInEngineer; ++i)
        CreateToggleForWorker(Nth(o.contract[E], i), kNeedEngineer);
    for (int i = 0; i < card.iInScientist; ++i)
        CreateToggleForWorker(Nth(o.contract[S], i), kNeedScientist);
}

// Toggles carry only the engineer or scientist need, own workers first. A card asking for two
// engineers shows up to two own and two contract ones, and the limits in HandleMessage decide how
// many may be on.
void KaGuiAnimWinPlayerParkingSpotInput::CreateTogglesForBombCard(const KaGameBitCardBomb& card)
{
    Offer o;
    CollectOffer(o);
    const int E = KaGameBitWorker::KindEngineer, S = KaGameBitWorker::KindScientist;
    for (int i = 0; i < card.iInEngineer; ++i)
        CreateToggleForWorker(Nth(o.own[E], i), kNeedEngineer);
    for (int i = 0; i < card.iInScientist; ++i)
        CreateToggleForWorker(Nth(o.own[S], i), kNeedScientist);
    for (int i = 0; i < card.iInEngineer; ++i)
        CreateToggleForWorker(Nth(o.contract[E], i), kNeedEngineer);
    for (int i = 0; i < card.iInScientist; ++i)
        CreateToggleForWorker(Nth(o.contract[S], i), kNeedScientist);
}

void KaGuiAnimWinPlayerParkingSpotInput::Deinit()
{
    KaGuiAnimWin::Deinit();
    // The units hold toggle ids and borrowed worker pointers, so this forgets the records without
    // deleting any worker.
    RemoveAndDeleteAllToggleUnits();
}

std::vector<KaGameBitWorker*> KaGuiAnimWinPlayerParkingSpotInput::ChosenWorkers()
{
    std::vector<KaGameBitWorker*> chosen;
    // The search through the workers already chosen is what drops one whose two toggles are both
    // on. It keeps the order of the units, which is also the order of the hashes in the move.
    for (const ToggleUnit& unit : m_Units)
        if (IsToggleOn(unit.uToggleId) && std::find(chosen.begin(), chosen.end(), unit.pWorker) == chosen.end())
            chosen.push_back(unit.pWorker);
    return chosen;
}

// Builds the move these picks would make and lets the game state judge it, so the window holds no
// copy of the placement rules. Nothing is sent. The spot and the game state must be set, which
// Update checks before calling.
bool KaGuiAnimWinPlayerParkingSpotInput::IsChoiceComplete()
{
    const std::vector<KaGameBitWorker*> chosen = ChosenWorkers();
    // Worker slots beyond the picks are filled with 0.
    auto hash = [&](std::size_t i) { return i < chosen.size() ? chosen[i]->GetNameHash() : 0u; };
    KaGameMessage move;
    if (m_pSpot->pBoardLocation)
    {
        KaCodecPlyrMovePlaceOnMainBoard c;
        c.iSeat = m_iSeat;
        c.iLocationType = m_pSpot->pBoardLocation->iLocationType;
        c.hWorker1 = hash(0);
        c.hWorker2 = hash(1);
        c.Encode(move);
        // The move has room for two workers, so a third pick would be left out of it and the first
        // two alone could pass as complete. The size test rejects that case. The building and bomb
        // branches do the same with three and six.
        return chosen.size() <= 2 && m_pGameState->IsPlaceOnMainBoardComplete(move);
    }
    if (const KaGameBitCardBuilding* card = FindBuildingCard())
    {
        KaCodecPlyrMovePlaceOnBuilding c;
        c.iSeat = m_iSeat;
        c.iBuildingId = card->iId;
        for (std::size_t i = 0; i < 3; ++i)
            c.hWorkers[i] = hash(i);
        c.Encode(move);
        return chosen.size() <= 3 && m_pGameState->IsPlaceOnBuildingComplete(move);
    }
    if (const KaGameBitCardBomb* card = FindBombCard())
    {
        KaCodecPlyrMovePlaceOnBomb c;
        c.iSeat = m_iSeat;
        c.iBombId = card->iId;
        for (std::size_t i = 0; i < 6; ++i)
            c.hWorkers[i] = hash(i);
        c.Encode(move);
        return chosen.size() <= 6 && m_pGameState->IsPlaceOnBombComplete(move);
    }
    // Reached when the anchor's card can no longer be found, which keeps Ok disabled.
    return false;
}

void KaGuiAnimWinPlayerParkingSpotInput::Update(float dt)
{
    KaGuiAnimWin::Update(dt);
    PlaceTitle(m_pTitle, -350.0f, 200.0f);
    PlaceTitle(m_pPlaceLabel, -350.0f, kPlaceY);
    // Asked on every frame, so Ok follows changes in the game state as well as the toggles. Once
    // the window has been answered the spot is null and the button is left as it is.
    if (m_pSpot && m_pGameState)
        SetButtonEnabled(m_uOkId, IsChoiceComplete());
}

void KaGuiAnimWinPlayerParkingSpotInput::HandleMessage(const KaGuiMessage& message)
{
    const std::uint32_t sender = message.GetSender();
    switch (message.GetKind())
    {
    case KaGuiMessage::kButtonDown:
    case KaGuiMessage::kButtonReleasedOutside:
        return;
    case KaGuiMessage::kButtonClicked:
        if (sender != 0 && sender == m_uCancelId)
        {
            // The spot is let go before the event is raised, so a listener that calls GetSpot gets
            // null.
            m_pSpot = nullptr;
            RaiseEvent(kEventCanceled, {}, kToListeners);
        }
        else if (sender != 0 && sender == m_uOkId && m_pSpot)
        {
            // The workers must be parked before the spot is cleared below. A further click on Ok
            // then finds no spot and neither parks them twice nor raises a second result.
            for (KaGameBitWorker* worker : ChosenWorkers())
                m_pSpot->AddParkedWorker(worker);
            m_pSpot = nullptr;
            RaiseEvent(kEventResult, {}, kToListeners);
        }
        return;
    case KaGuiMessage::kToggleOn:
    {
        // Toggles that belong to no unit are ignored, as are those turned on after the window was
        // answered.
        const ToggleUnit* unit = FindUnit(sender);
        if (!unit || !m_pSpot)
            return;
        if (m_pSpot->pBoardLocation)
        {
            // One worker, except one engineer and one scientist on Design Bomb.
            if (m_pSpot->pBoardLocation->iLocationType != KaGameBitBoardLocation::DesignBomb)
                TurnOffOtherToggleUnits(sender);
            else if (unit->iNeed != kNeedAny)
                SelectWithLimit(m_Picks[unit->iNeed], 1, sender);
        }
        else if (const KaGameBitCardBuilding* card = FindBuildingCard())
        {
            // One list per need, so a card that asks for anyone and an engineer (or an engineer and
            // a scientist) can be filled.
            const int limits[3] = {card->iInAnyWorker, card->iInEngineer, card->iInScientist};
            // The limits stand in the order of Need, because iNeed indexes both them and m_Picks.
            // With one any-worker and one engineer place, each list has its own limit of one, so a
            // pick for one need does not use up the other's place.
            SelectWithLimit(m_Picks[unit->iNeed], limits[unit->iNeed], sender);
        }
        else if (const KaGameBitCardBomb* bomb = FindBombCard())
        {
            if (unit->iNeed == kNeedEngineer)
                SelectWithLimit(m_Picks[kNeedEngineer], bomb->iInEngineer, sender);
            else if (unit->iNeed == kNeedScientist)
                SelectWithLimit(m_Picks[kNeedScientist], bomb->iInScientist, sender);
        }
        return;
    }
    case KaGuiMessage::kToggleOff:
        // Frees the place the toggle took up. All the lists are searched because the need is not
        // looked up here, and removing an id that a list does not hold changes nothing.
        for (std::vector<std::uint32_t>& picks : m_Picks)
            picks.erase(std::remove(picks.begin(), picks.end(), sender), picks.end());
        return;
    default:
        KaGuiAnimWin::HandleMessage(message);
    }
}

void KaGuiAnimWinPlayerParkingSpotInput::TurnOffOtherToggleUnits(std::uint32_t id)
{
    KaPlayerWindows::TurnOffOtherToggleUnits(*this, m_Units, id);
}

const KaGuiAnimWinPlayerParkingSpotInput::ToggleUnit* KaGuiAnimWinPlayerParkingSpotInput::FindUnit(std::uint32_t id) const
{
    return KaPlayerWindows::FindToggleUnit(m_Units, id);
}

// The anchor pointer is only compared with live pieces, never read: a piece that is gone makes
// the spot offer nothing.
const KaGameBitCardBuilding* KaGuiAnimWinPlayerParkingSpotInput::FindBuildingCard() const
{
    // A null anchor has to be ruled out first. Otherwise a piece for which AsCardBuilding gives
    // null would compare equal to it and return an unrelated card.
    if (!m_pSpot || !m_pSpot->pBuildingCard || !m_pGameState)
        return nullptr;
    const KaCardDeckBuildings& deck = m_pGameState->m_BuildingDeck;
    for (int i = 0; i < deck.GetCount(); ++i)
        if (KaActor* piece = LivePiece(deck.GetCard(i)->uActorId))
            if (piece->AsCardBuilding() == m_pSpot->pBuildingCard)
                return deck.GetCard(i);
    return nullptr;
}

// Works like FindBuildingCard on the bomb deck, with the same null test ahead of the comparison.
const KaGameBitCardBomb* KaGuiAnimWinPlayerParkingSpotInput::FindBombCard() const
{
    if (!m_pSpot || !m_pSpot->pBombCard || !m_pGameState)
        return nullptr;
    const KaCardDeckBombs& deck = m_pGameState->m_BombDeck;
    for (int i = 0; i < deck.GetCount(); ++i)
        if (KaActor* piece = LivePiece(deck.GetCard(i)->uActorId))
            if (piece->AsCardBomb() == m_pSpot->pBombCard)
                return deck.GetCard(i);
    return nullptr;
}
