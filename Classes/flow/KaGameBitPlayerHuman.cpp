// The person's seat player: the request hand-over, the GUI events and the state machine.
#include "KaGameBitPlayerHuman.h"

#include "KaActorManager.h"
#include "KaAiPlayers.h"
#include "KaGameBitWorker.h"
#include "KaGameClient.h"
#include "KaGameGlobals.h"
#include "KaGameState.h"
#include "RyMemoryTracker.h"
#include "KaGui.h"
#include "KaGuiManager.h"
#include "KaWorkerParkingSpot.h"

// Plays a seat for a person by joining two inputs: requests left in iPendingState and events from
// the bar and windows. OnGuiEvent stores an answer's values in the matching codec and its hash in
// the single slot m_hLastGuiEvent. Update then runs one state per call, typically opening a window
// in one state and waiting for its event in the next. A wait state clears the slot, sends or drops
// the move, hides the window and picks the next state. Moves leave through the game state as
// messages to the server, and pending requests are taken over only when idle or between two
// strikes or repairs.
void KaGameBitPlayerHuman::RegisterMaker()
{
    KaAiPlayers::Register(&KaGameBitPlayerHuman::Make);
}

// The function RegisterMaker hands to KaAiPlayers. The object comes from a plain new, so whoever
// calls this receives the ownership.
KaGameBitPlayer* KaGameBitPlayerHuman::Make()
{
    RY_MEM_OWNER("KaGameBitPlayerHuman::Make");
    return new KaGameBitPlayerHuman();
}

namespace
{
// A null state is an empty list, so callers need not check. Seats for which AsPlayerHuman gives
// null are skipped. The next node is read after f returns, so f must not remove the player it was
// given.
template <class F> void ForEachHuman(const KaGameState* state, F&& f)
{
    if (state == nullptr)
        return;
    for (RyList::Node* n = state->m_Players.First(); n != state->m_Players.End(); n = n->pNext)
        if (KaGameBitPlayerHuman* h = static_cast<KaGameBitPlayer*>(n->pItem)->AsPlayerHuman())
            f(*h);
}
} // namespace

// Uses the front client alone, whereas UpdateWorkerParkingSpots walks through all of them. With no
// client the state is null and the result is false.
bool KaGameBitPlayerHuman::TouchWorkerParkingSpots(const KaInputDispatcher::InputPacket& packet)
{
    const RyList& clients = KaGameGlobals::GetClients();
    const KaGameClient* client = clients.IsEmpty() ? nullptr : static_cast<const KaGameClient*>(clients.FrontItem());
    bool taken = false;
    ForEachHuman(client != nullptr ? client->GetGameState() : nullptr, [&](KaGameBitPlayerHuman& h) {
        const RyList& spots = h.GetParkingSpots();
        // The loop goes on after a spot has taken the packet, so the others see it too.
        for (RyList::Node* s = spots.First(); s != spots.End(); s = s->pNext)
            if (static_cast<KaWorkerParkingSpot*>(s->pItem)->HandleInput(packet))
                taken = true;
    });
    return taken;
}

void KaGameBitPlayerHuman::UpdateWorkerParkingSpots(float dt)
{
    const RyList& clients = KaGameGlobals::GetClients();
    for (RyList::Node* c = clients.First(); c != clients.End(); c = c->pNext)
        ForEachHuman(static_cast<const KaGameClient*>(c->pItem)->GetGameState(), [&](KaGameBitPlayerHuman& h) {
            const RyList& spots = h.GetParkingSpots();
            for (RyList::Node* s = spots.First(); s != spots.End(); s = s->pNext)
                static_cast<KaWorkerParkingSpot*>(s->pItem)->Update(dt);
        });
}

KaGameBitPlayerHuman::KaGameBitPlayerHuman()
{
    m_Listener.SetOwner(this);
    // A seat of -1 marks a codec that holds no answer yet; OnGuiEvent writes the real seat when
    // the window replies.
    m_Airstrike.iAttackerSeat = -1;
    m_RepairPick.iSeat = -1;
    m_BombDesignPick.iSeat = -1;
    m_BombTestPick.iSeat = -1;
    m_BombLoadPick.iSeat = -1;
}

// Repeats the work of Deinit so that a seat destroyed without it still gives up its spots. After a
// Deinit it runs on an empty list.
KaGameBitPlayerHuman::~KaGameBitPlayerHuman()
{
    RemoveAndDeleteAllWorkerParkingSpots();
}

void KaGameBitPlayerHuman::Init(void*)
{
    iState = StateStart;
    iPendingState = RequestNone;
    CreatePlayerBar();
}

void KaGameBitPlayerHuman::Deinit()
{
    RemoveAndDeleteAllWorkerParkingSpots();
}

// Gives 0 while the seat has no game state or its state has no owning client; ClearViewBombCards
// treats that like a single person.
int KaGameBitPlayerHuman::GetLocalHumanSeatCount() const
{
    return pGameState != nullptr && pGameState->m_pOwningClient != nullptr ? pGameState->m_pOwningClient->GetHumanSeatCount()
                                                                           : 0;
}

// ------------------------------------------------------------------------------------------------
// GUI events

void KaGameBitPlayerHuman::OnGuiEvent(const KaGuiMessage& message)
{
    if (message.GetKind() != KaGuiMessage::kEventToListeners)
        return;
    // Int 0 carries the hash of the event's name, and its values follow from int 1 on.
    const u32 h = static_cast<u32>(message.GetInt(0));
    auto arg = [&](int i) { return message.GetInt(i); };
    switch (h)
    {
    // The two view toggles act at once and return, so they never displace an event that is waiting
    // in the slot.
    case kViewBombCardsToggleOn:
        bViewBombCards = 1;
        return;
    case kViewBombCardsToggleOff:
        bViewBombCards = 0;
        return;
    // These events carry no values to store; their hash alone is what the state machine needs.
    case kBonusEngineerSelected:
    case kBonusScientistSelected:
    case kEndTurnButtonPressed:
    case kUndoButtonPressed:
    case kRestartTurnButtonPressed:
    case kTestBombButtonPressed:
    case kLoadBombButtonPressed:
    case kRetrieveWorkersButtonPressed:
    case kUniversityHiresWindowCanceled:
    case kConstructionChoiceWindowCanceled:
    case kUniversityOutputChoiceWindowCanceled:
    case kAirstrikeWindowCanceled:
    case kRepairWindowCanceled:
    case kBombDesignChoiceWindowCanceled:
    case kBombCardPickerWindowCanceled:
    case kParkingSpotInputWindowResult:
    case kParkingSpotInputWindowCanceled:
        break;
    case kUniversityHiresWindowResult:
        m_MainBoardPlacement.hHiredWorker = static_cast<std::uint32_t>(arg(1));
        break;
    case kConstructionChoiceWindowResult:
        m_MainBoardPlacement.iChoice = arg(1);
        break;
    case kFactoryOutputChoiceWindowResult:
        m_BuildingPlacement.hOutputOption = static_cast<std::uint32_t>(arg(1));
        break;
    case kReactorInputChoiceWindowResult:
        m_BuildingPlacement.hInputOption = static_cast<std::uint32_t>(arg(1));
        break;
    // Hire i sits in int i + 1. A message with 3 ints holds the hash and two hires: 3 > 1 and 3 >
    // 2 store them, 3 > 3 fails and the third stays untouched.
    case kUniversityOutputChoiceWindowResult:
        // A missing int leaves that hire as it was.
        for (int i = 0; i < 3; ++i)
            if (message.GetIntCount() > i + 1)
                m_BuildingPlacement.hHires[i] = static_cast<std::uint32_t>(arg(i + 1));
        break;
    case kAirstrikeWindowResult:
        m_Airstrike.iAttackerSeat = iSeat;
        m_Airstrike.iTargetSeat = arg(1);
        m_Airstrike.iBuildingId = arg(2);
        m_Airstrike.bStrikeFighters = arg(3) != 0;
        m_Airstrike.bStrikeBombers = arg(4) != 0;
        break;
    // Sets the seat and the flag but no target, so the move says that the strikes are over rather
    // than naming another one.
    case kAirstrikeWindowDone:
        m_Airstrike.iAttackerSeat = iSeat;
        m_Airstrike.bDone = true;
        break;
    case kRepairWindowResult:
        m_RepairPick.iSeat = iSeat;
        m_RepairPick.iBuildingId = arg(1);
        break;
    case kRepairWindowDone:
        m_RepairPick.iSeat = iSeat;
        m_RepairPick.bDone = true;
        break;
    case kBombDesignChoiceWindowResult:
        m_BombDesignPick.iSeat = iSeat;
        m_BombDesignPick.iBombId = arg(1);
        break;
    // One picker window serves both testing and loading. Both codecs are filled here, and the wait
    // state decides which of them is sent.
    case kBombCardPickerWindowResult:
        m_BombTestPick.iSeat = m_BombLoadPick.iSeat = iSeat;
        m_BombTestPick.iBombId = m_BombLoadPick.iBombId = arg(1);
        break;
    // An unknown event leaves before the slot is written, so it cannot wipe out an answer still
    // waiting there.
    default:
        return;
    }
    // There is one slot and no queue: a second known event before the next Update replaces the
    // first.
    m_hLastGuiEvent = h;
}

// ------------------------------------------------------------------------------------------------
// Moves

void KaGameBitPlayerHuman::SendOutgoingMessage()
{
    if (pGameState != nullptr)
        pGameState->SendMessageToServer(m_OutgoingMessage);
}

// Builds its own message, which leaves m_OutgoingMessage alone. Any type other than the three
// listed is sent as an end of turn.
void KaGameBitPlayerHuman::SendSeatMove(int msgType)
{
    KaGameMessage msg;
    switch (msgType)
    {
    case KaGameMessage::PlyrMoveRetrieveWorkers:
    {
        KaCodecPlyrMoveRetrieveWorkers c;
        c.iSeat = iSeat;
        c.Encode(msg);
        break;
    }
    case KaGameMessage::PlyrMoveUndo:
    {
        KaCodecPlyrMoveUndo c;
        c.iSeat = iSeat;
        c.Encode(msg);
        break;
    }
    case KaGameMessage::PlyrMoveRestartTurn:
    {
        KaCodecPlyrMoveRestartTurn c;
        c.iSeat = iSeat;
        c.Encode(msg);
        break;
    }
    default:
    {
        KaCodecPlyrMoveEndTurn c;
        c.iSeat = iSeat;
        c.Encode(msg);
        break;
    }
    }
    if (pGameState != nullptr)
        pGameState->SendMessageToServer(msg);
}

// ------------------------------------------------------------------------------------------------
// The state machine

bool KaGameBitPlayerHuman::TakePendingState()
{
    if (iPendingState == RequestNone)
        return false;
    // The spots belong to the state being left, so they go before the new request takes effect.
    RemoveAndDeleteAllWorkerParkingSpots();
    iState = iPendingState;
    // Cleared so that a request is acted on once; the next call returns false until another
    // arrives.
    iPendingState = RequestNone;
    return true;
}

// Sends the seat back to its turn after a pause. The timer must restart at zero here, since
// StateRebuildSpots only adds to it.
void KaGameBitPlayerHuman::Wait()
{
    m_fWaitTimer = 0.0f;
    iState = StateRebuildSpots;
}

void KaGameBitPlayerHuman::ClearViewBombCards()
{
    // With one person or none, the toggle and the flag stay as they are.
    if (GetLocalHumanSeatCount() <= 1)
        return;
    SetBarViewBombCardsToggleOff();
    bViewBombCards = 0;
}

void KaGameBitPlayerHuman::Update(float dt)
{
    // Read once, so the whole step judges the same event even when a branch clears the slot.
    const u32 ev = m_hLastGuiEvent;
    switch (iState)
    {
    case StateStart:
        ConsolePrintf("Player %i, waiting...", iSeat);
        iState = StateIdle;
        break;
    // A request that arrives during most other states stays pending until the machine is back
    // here, so a decision in progress is not interrupted.
    case StateIdle:
        TakePendingState();
        break;
    case StateAirstrikeNext:
    case StateRepairNext:
        UpdateAnswerOnItsWay();
        break;
    case StateBonusWorker:
        LaunchWindowBonusWorkerChoice();
        iState = StateBonusWorkerWait;
        break;
    case StateBonusWorkerWait:
        // Only the window's own two events answer it; a stray event of another window waits.
        if (ev == kBonusEngineerSelected || ev == kBonusScientistSelected)
        {
            KaGameMessage msg;
            KaCodecPlyrMoveBonusWorkerPick c;
            c.iSeat = iSeat;
            c.iWorkerKind = ev == kBonusEngineerSelected ? KaCodecPlyrMoveBonusWorkerPick::KindEngineer
                                                         : KaCodecPlyrMoveBonusWorkerPick::KindScientist;
            c.Encode(msg);
            if (pGameState != nullptr)
                pGameState->SendMessageToServer(msg);
            HideWindow(WindowBonusWorker);
            m_hLastGuiEvent = 0;
            iState = StateIdle;
        }
        break;
    case StateTurn:
        // Old spots go first, otherwise a turn entered again would add a second set on top of
        // them.
        RemoveAndDeleteAllWorkerParkingSpots();
        CreateParkingSpotsForAvailableActions();
        ShowPlayerBar(true);
        iState = StateWaitAction;
        break;
    case StateWaitAction:
        UpdateWaitAction();
        break;
    case StateUniversityHires:
        LaunchWindowUniversityHires();
        iState = StateUniversityHiresWait;
        break;
    case StateUniversityHiresWait:
        // OnGuiEvent has already put the hired worker into m_MainBoardPlacement, so the placement
        // can be sent as it stands.
        if (ev == kUniversityHiresWindowResult)
        {
            m_hLastGuiEvent = 0;
            EncodeAndSend(m_MainBoardPlacement);
            HideWindow(WindowUniversityHires);
            iState = StateIdle;
        }
        else if (ev == kUniversityHiresWindowCanceled)
        {
            // A cancelled hire sends nothing. The placement is emptied and Wait brings the spots
            // back after the pause.
            m_hLastGuiEvent = 0;
            m_MainBoardPlacement.Reset();
            HideWindow(WindowUniversityHires);
            Wait();
        }
        break;
    // Opens no window itself, unlike the neighbouring choice states;
    // LaunchWindowConstructionChoice takes a worker that this step does not supply.
    case StateConstruction:
        iState = StateConstructionWait;
        break;
    case StateConstructionWait:
        if (ev == kConstructionChoiceWindowResult)
        {
            m_hLastGuiEvent = 0;
            EncodeAndSend(m_MainBoardPlacement);
            HideWindow(WindowConstruction);
            iState = StateIdle;
        }
        else if (ev == kConstructionChoiceWindowCanceled)
        {
            m_hLastGuiEvent = 0;
            HideWindow(WindowConstruction);
            Wait();
        }
        break;
    case StateFactoryOutput:
        LaunchWindowFactoryOutputChoice();
        iState = StateFactoryOutputWait;
        break;
    // There is no cancel here, nor in the reactor choice: the result is the one way out of the
    // wait.
    case StateFactoryOutputWait:
        if (ev == kFactoryOutputChoiceWindowResult)
        {
            m_hLastGuiEvent = 0;
            EncodeAndSend(m_BuildingPlacement);
            HideWindow(WindowFactoryOutput);
            iState = StateIdle;
        }
        break;
    case StateReactorInput:
        LaunchWindowReactorInputChoice();
        iState = StateReactorInputWait;
        break;
    case StateReactorInputWait:
        if (ev == kReactorInputChoiceWindowResult)
        {
            m_hLastGuiEvent = 0;
            EncodeAndSend(m_BuildingPlacement);
            HideWindow(WindowReactorInput);
            iState = StateIdle;
        }
        break;
    case StateUniversityOutput:
        LaunchWindowUniversityOutputChoice();
        iState = StateUniversityOutputWait;
        break;
    case StateUniversityOutputWait:
        if (ev == kUniversityOutputChoiceWindowResult)
        {
            m_hLastGuiEvent = 0;
            EncodeAndSend(m_BuildingPlacement);
            HideWindow(WindowUniversityOutput);
            iState = StateIdle;
        }
        else if (ev == kUniversityOutputChoiceWindowCanceled)
        {
            m_hLastGuiEvent = 0;
            HideWindow(WindowUniversityOutput);
            Wait();
        }
        break;
    // Opens the window but goes to StateAirstrikeNext, not to the wait state, so the first strike
    // can be sent only after a pending request asks for it.
    case StateAirstrikes:
        LaunchWindowAirstrikes();
        m_Airstrike.Reset();
        // A click made before the first strike is asked for is no strike.
        m_hLastGuiEvent = 0;
        iState = StateAirstrikeNext;
        break;
    case StateAirstrikeWait:
        UpdateAirstrikeWait();
        break;
    // Goes straight to its wait state, so the first repair needs no further request; later ones
    // pass through StateRepairNext.
    case StateRepairs:
        LaunchWindowRepair();
        m_RepairPick.iSeat = -1;
        m_RepairPick.iBuildingId = -1;
        m_RepairPick.bDone = false;
        ClearViewBombCards();
        iState = StateRepairWait;
        break;
    case StateRepairWait:
        UpdateRepairWait();
        break;
    case StateBombDesign:
        LaunchWindowBombDesignChoice();
        m_BombDesignPick.iSeat = -1;
        m_BombDesignPick.iBombId = -1;
        m_BombDesignPick.bIsLast = false;
        ClearViewBombCards();
        iState = StateBombDesignWait;
        break;
    case StateBombDesignWait:
        UpdateBombDesignWait();
        break;
    case StateTestBomb:
        LaunchWindowBombCardPicker(true);
        m_BombTestPick.iSeat = m_BombTestPick.iBombId = -1;
        iState = StateTestBombWait;
        break;
    case StateTestBombWait:
        UpdateBombPickerWait(true);
        break;
    case StateLoadBomb:
        LaunchWindowBombCardPicker(false);
        // OnGuiEvent fills both picker codecs but the wait state resets just the one it sent, so a
        // bomb left over from a test pick is cleared here.
        m_BombLoadPick.iSeat = m_BombLoadPick.iBombId = -1;
        iState = StateLoadBombWait;
        break;
    case StateLoadBombWait:
        UpdateBombPickerWait(false);
        break;
    case StateSpotInput:
        iState = StateSpotInputWait;
        break;
    case StateSpotInputWait:
        // The result sends no move and returns to StateWaitAction, because the turn's action is
        // still open.
        if (ev == kParkingSpotInputWindowResult)
        {
            m_hLastGuiEvent = 0;
            HideWindow(WindowParkingSpotInput);
            iState = StateWaitAction;
        }
        else if (ev == kParkingSpotInputWindowCanceled)
        {
            m_hLastGuiEvent = 0;
            HideWindow(WindowParkingSpotInput);
            Wait();
        }
        break;
    case StateRetrieveWorkers:
        SendSeatMove(KaGameMessage::PlyrMoveRetrieveWorkers);
        iState = StateIdle;
        break;
    case StateRebuildSpots:
        RemoveAndDeleteAllWorkerParkingSpots();
        // The pause must be exceeded, not just reached. With dt at 0.25 the timer stands at 1.0
        // after four updates and the state stays; the fifth makes it 1.25 and leads to StateTurn,
        // which creates the spots one update later.
        m_fWaitTimer += dt;
        if (m_fWaitTimer > kRebuildPause)
            iState = StateTurn;
        break;
    case StateUndo:
    case StateRestartTurn:
    case StateEndTurn:
        RemoveAndDeleteAllWorkerParkingSpots();
        ShowPlayerBar(false);
        // iState still tells the three cases apart here, so it may change to StateIdle only after
        // the message and the end-of-turn check.
        SendSeatMove(iState == StateUndo          ? KaGameMessage::PlyrMoveUndo
                     : iState == StateRestartTurn ? KaGameMessage::PlyrMoveRestartTurn
                                                  : KaGameMessage::PlyrMoveEndTurn);
        if (iState == StateEndTurn)
            ClearViewBombCards();
        iState = StateIdle;
        break;
    default:
        break;
    }
}

void KaGameBitPlayerHuman::UpdateAnswerOnItsWay()
{
    const bool airstrike = iState == StateAirstrikeNext;
    const u32 done = airstrike ? kAirstrikeWindowDone : kRepairWindowDone;
    const u32 cancel = airstrike ? kAirstrikeWindowCanceled : kRepairWindowCanceled;
    const int asked = airstrike ? StateAirstrikeWait : StateRepairWait;
    // A target clicked while the last strike or repair is on its way is no second one; Done and
    // Cancel are kept for the seat's next question, which the wait state then answers with them.
    if (m_hLastGuiEvent != done && m_hLastGuiEvent != cancel)
        m_hLastGuiEvent = 0;
    // TakePendingState changes iState before it is compared. If Done was clicked in state 17 and
    // request 18 arrives, the event stays and the next update answers with it; if request 4
    // arrives instead, it is dropped so that it cannot answer another question.
    if (TakePendingState() && iState != asked)
        m_hLastGuiEvent = 0;
}

void KaGameBitPlayerHuman::UpdateAirstrikeWait()
{
    const u32 ev = m_hLastGuiEvent;
    if (ev == kAirstrikeWindowDone || ev == kAirstrikeWindowResult)
    {
        m_hLastGuiEvent = 0;
        EncodeAndSend(m_Airstrike);
        // Emptied after sending, so neither the target nor the done flag carries over into the
        // next strike.
        m_Airstrike.Reset();
        if (ev == kAirstrikeWindowDone)
        {
            HideWindow(WindowAirstrike);
            iState = StateIdle;
        }
        else
            iState = StateAirstrikeNext;
    }
    else if (ev == kAirstrikeWindowCanceled)
    {
        m_hLastGuiEvent = 0;
        HideWindow(WindowAirstrike);
        // Cancel sends no strike; the next update sends the restart of the turn instead.
        iState = StateRestartTurn;
    }
}

void KaGameBitPlayerHuman::UpdateRepairWait()
{
    const u32 ev = m_hLastGuiEvent;
    if (ev == kRepairWindowDone || ev == kRepairWindowResult)
    {
        m_hLastGuiEvent = 0;
        EncodeAndSend(m_RepairPick);
        m_RepairPick.iSeat = -1;
        m_RepairPick.iBuildingId = -1;
        m_RepairPick.bDone = false;
        // Clears the flag directly, without the head count that ClearViewBombCards makes first.
        bViewBombCards = 0;
        if (ev == kRepairWindowDone)
        {
            HideWindow(WindowRepair);
            iState = StateIdle;
        }
        else
            iState = StateRepairNext;
    }
    else if (ev == kRepairWindowCanceled)
    {
        m_hLastGuiEvent = 0;
        HideWindow(WindowRepair);
        bViewBombCards = 0;
        // As with airstrikes, giving up restarts the whole turn rather than ending the repairs.
        iState = StateRestartTurn;
    }
}

void KaGameBitPlayerHuman::UpdateBombDesignWait()
{
    const u32 ev = m_hLastGuiEvent;
    // A single pick settles this decision, so there is no state for a next one and the window
    // closes at once.
    if (ev == kBombDesignChoiceWindowResult)
    {
        m_hLastGuiEvent = 0;
        EncodeAndSend(m_BombDesignPick);
        m_BombDesignPick.iSeat = -1;
        m_BombDesignPick.iBombId = -1;
        m_BombDesignPick.bIsLast = false;
        HideWindow(WindowBombDesign);
        bViewBombCards = 0;
        iState = StateIdle;
    }
    else if (ev == kBombDesignChoiceWindowCanceled)
    {
        m_hLastGuiEvent = 0;
        HideWindow(WindowBombDesign);
        bViewBombCards = 0;
        iState = StateRestartTurn;
    }
}

// Serves both picker states; forTesting selects the codec to send and reset, and must match the
// value the window was launched with.
void KaGameBitPlayerHuman::UpdateBombPickerWait(bool forTesting)
{
    const u32 ev = m_hLastGuiEvent;
    if (ev == kBombCardPickerWindowResult)
    {
        m_hLastGuiEvent = 0;
        if (forTesting)
        {
            EncodeAndSend(m_BombTestPick);
            m_BombTestPick.iSeat = m_BombTestPick.iBombId = -1;
        }
        else
        {
            EncodeAndSend(m_BombLoadPick);
            m_BombLoadPick.iSeat = m_BombLoadPick.iBombId = -1;
        }
        HideWindow(WindowBombCardPicker);
        iState = StateIdle;
    }
    else if (ev == kBombCardPickerWindowCanceled)
    {
        m_hLastGuiEvent = 0;
        HideWindow(WindowBombCardPicker);
        // Cancelling leads back to the turn through Wait and keeps what was done so far, whereas
        // cancelling a strike, repair or design restarts the turn.
        Wait();
    }
}
