// The search copy of a game state.
#include "KaGameStateMcts.h"

#include <cmath>

#include "KaGameBitCardBomb.h"
#include "KaGameBitCardBuilding.h"
#include "KaGameBitPlayerMctsHeuristic.h"
#include "KaGameBitPlayerMctsRandom.h"
#include "KaGameBitWorker.h"
#include "KaGameMessage.h"

// The queues hold plain pointers to heap copies, so messages still waiting must be freed here.
KaGameStateMcts::~KaGameStateMcts() { DeleteMessageLists(); }

// Keeps only the commands that ask a player for a move; other broadcasts are dropped, so
// HandleOneCommand has just these to deliver. The queue owns the copy it stores, and the caller
// keeps its own message.
void KaGameStateMcts::SendMessageToAllClients(KaGameMessage& msg)
{
    if (msg.MsgType >= KaGameMessage::SvrCommandPlyrTakeTurn && msg.MsgType <= KaGameMessage::SvrCommandPlyrPickBombDesign)
        m_ToClients.PushBack(new KaGameMessage(msg));
}

void KaGameStateMcts::SendMessageToServer(KaGameMessage& msg) { m_ToServer.PushBack(new KaGameMessage(msg)); }

// Rebuilds the players of the real state as playout players, after the core has been copied.
// PlayoutHeuristic selects the heuristic policy and any other mode the random one.
void KaGameStateMcts::MakeCopy(const KaGameState& real, int playoutMode)
{
    CopyCoreFrom(real);
    for (RyList::Node* n = real.m_Players.First(); n != real.m_Players.End(); n = n->pNext)
    {
        const KaGameBitPlayer& from = *static_cast<const KaGameBitPlayer*>(n->pItem);
        if (GetNumPlayers() >= kMaxPlayers)
            break;
        KaGameBitPlayer* p = playoutMode == PlayoutHeuristic ? static_cast<KaGameBitPlayer*>(new KaGameBitPlayerMctsHeuristic())
                                                             : static_cast<KaGameBitPlayer*>(new KaGameBitPlayerMctsRandom());
        // Init must come before the assignments below, so that the real seat's values replace
        // whatever it sets.
        p->Init(GetGameLayer());
        p->iState = from.iState;
        p->iPendingState = from.iPendingState;
        // Seats that are not computer seats take requests whatever their own state numbers,
        // so a human's window states never drive a playout.
        const int type = from.GetType();
        const bool computer = type == KaGameBit::TYPE_PLAYER_AI || type == KaGameBit::TYPE_PLAYER_MCTS ||
                              type == KaGameBit::TYPE_PLAYER_MCTS_RANDOM || type == KaGameBit::TYPE_PLAYER_MCTS_HEURISTIC;
        if (!computer)
            p->iState = KaGameBitPlayerMcts::StateIdle;
        p->iSeat = from.iSeat;
        p->iMoney = from.iMoney;
        p->iYellowcake = from.iYellowcake;
        p->iFighters = from.iFighters;
        p->iBombers = from.iBombers;
        p->iUranium = from.iUranium;
        p->iPlutonium = from.iPlutonium;
        p->iSpies = from.iSpies;
        p->iSpyPlacementsLeft = from.iSpyPlacementsLeft;
        p->iScore = from.iScore;
        p->bMayPlace = from.bMayPlace;
        p->bRetrieved = from.bRetrieved;
        p->bBombActionDone = from.bBombActionDone;
        p->iRepairOrdinal = from.iRepairOrdinal;
        p->iBuildingsOwned = from.iBuildingsOwned;
        p->iBombCardsTaken = from.iBombCardsTaken;
        p->iPlayoutMode = from.iPlayoutMode;
        // Points the player at this copy; with the real state here its policy would read and
        // change the game being played.
        p->pGameState = this;
        // Read before PushBack, the player count gives the first copied player entry 1 and the
        // second entry 2. Swapping the two lines would shift every entry by one.
        m_apSeatTable[GetNumPlayers() + 1] = p;
        m_Players.PushBack(p);
    }
}

// Puts the copy into the phase being searched. The repair and bomb-design phases also need to know
// whose pick it is; in other phases both picker fields stay as copied.
void KaGameStateMcts::StartSearchPhase(int phase, int decidingSeat)
{
    m_iPhase = phase;
    if (phase == PhaseWaitRepair)
        m_iRepairPicker = decidingSeat;
    else if (phase == PhaseWaitBombDesign)
        m_iBombPicker = decidingSeat;
}

// Runs the server even with no message waiting, so it can advance by itself. A message leaves the
// queue and is freed only once ServerUpdate returns true; until then it stays in front and is
// offered again on the next step.
void KaGameStateMcts::ServerStep()
{
    KaGameMessage* m = m_ToServer.IsEmpty() ? nullptr : static_cast<KaGameMessage*>(m_ToServer.FrontItem());
    if (ServerUpdate(m) && m)
    {
        m_ToServer.Remove(m);
        delete m;
    }
}

// Delivers the oldest command and reports whether there was one. It is removed and freed only
// after HandleMessage has finished with it.
bool KaGameStateMcts::HandleOneCommand()
{
    if (m_ToClients.IsEmpty())
        return false;
    KaGameMessage* m = static_cast<KaGameMessage*>(m_ToClients.FrontItem());
    HandleMessage(m);
    m_ToClients.Remove(m);
    delete m;
    return true;
}

// One playout step: the server issues a request, the command reaches the player, and the player
// answers. An answer queued by Update is read by the server on the next call.
void KaGameStateMcts::Simulate()
{
    ServerStep();
    HandleOneCommand();
    m_Players.ForEach<KaGameBitPlayer>([](KaGameBitPlayer* p) { p->Update(0.0f); });
}

// Advances the copy until a move request has been delivered or a winner exists. Players are not
// updated, so the request stays unanswered for the caller. The step limit ends the loop if neither
// happens, and the result is then false.
bool KaGameStateMcts::SimulateUntilNextPlayerMoveCommand()
{
    for (int step = 0; step < kMaxCommandSteps; ++step)
    {
        ServerStep();
        const bool handled = HandleOneCommand();
        if (handled || GetWinner())
            return true;
    }
    return false;
}

// Rates the position for each seat as a weighted sum and stores seat n at index n - 1. The passes
// build on each other: building outputs feed the bomb terms, and the counts of unbuilt bombs set
// the value of material in the player pass.
void KaGameStateMcts::EvaluateSeats()
{
    float* score = m_afSeatScores;
    for (float& s : m_afSeatScores)
        s = 0.0f;
    auto add = [score](int seat, float v) {
        // Owners outside 1 to 5, such as cards nobody holds, are ignored here and so cannot write
        // outside the array.
        if (seat >= 1 && seat <= 5)
            score[seat - 1] += v;
    };

    if (const KaGameBitPlayer* w = GetWinner())
        add(w->iSeat, 2000.0f);

    const RyArray<KaGameBitWorker>& workers = m_WorkerPool.All;
    for (int i = 0; i < workers.GetCount(); ++i)
    {
        const KaGameBitWorker& w = *workers.Get(i);
        if (!w.bHired)
            continue;
        const bool skilled = w.iKind == KaGameBitWorker::KindEngineer || w.iKind == KaGameBitWorker::KindScientist;
        // The terms add up: an own engineer placed on a building is worth 15 + 5 + 5 = 25, an idle
        // contract laborer 10.
        add(w.iOwner, skilled ? 15.0f : 10.0f);
        if (!w.bContract)
            add(w.iOwner, 5.0f);
        if (w.iBoardLocationId != -1)
            add(w.iOwner, 5.0f);
        if (w.iBombId != -1)
            add(w.iOwner, 5.0f);
        if (w.iBuildingId != -1)
            add(w.iOwner, 5.0f);
    }

    // These arrays are indexed by the seat number itself, hence six entries with entry 0 unused.
    int plutoniumOut[6] = {};
    int uraniumOut[6] = {};
    for (int i = 0; i < m_BuildingDeck.GetCount(); ++i)
    {
        const KaGameBitCardBuilding& c = *m_BuildingDeck.GetCard(i);
        if (c.iOwner < 1 || c.iOwner > 5)
            continue;
        add(c.iOwner, c.iDamage <= 0 ? 40.0f : 20.0f);
        plutoniumOut[c.iOwner] += c.iOutPlutonium;
        uraniumOut[c.iOwner] += c.iOutUranium;
    }

    int unbuiltUranium[6] = {};
    int unbuiltPlutonium[6] = {};
    for (int i = 0; i < m_BombDeck.GetCount(); ++i)
    {
        const KaGameBitCardBomb& c = *m_BombDeck.GetCard(i);
        if (c.iOwner >= 1 && c.iOwner <= 5)
            add(c.iOwner, 30.0f);
    }
    for (int i = 0; i < m_BombDeck.GetCount(); ++i)
    {
        const KaGameBitCardBomb& c = *m_BombDeck.GetCard(i);
        if (c.iOwner < 1 || c.iOwner > 5 || c.bBuilt)
            continue;
        if (c.IsPlutonium())
        {
            // Output is added once for each unbuilt bomb that needs it, so 2 plutonium bombs with
            // a plutonium output of 3 bring 6.
            add(c.iOwner, static_cast<float>(plutoniumOut[c.iOwner]));
            ++unbuiltPlutonium[c.iOwner];
        }
        else if (c.iBombType == 0)
        {
            add(c.iOwner, static_cast<float>(uraniumOut[c.iOwner]));
            ++unbuiltUranium[c.iOwner];
        }
    }

    for (RyList::Node* n = m_Players.First(); n != m_Players.End(); n = n->pNext)
    {
        const KaGameBitPlayer& p = *static_cast<const KaGameBitPlayer*>(n->pItem);
        const int seat = p.iSeat;
        if (seat < 1 || seat > 5)
            continue;
        // Money counts 10 a unit up to 10, then levels off so that hoarding gains little: 10 gives
        // 100, 11 gives 110 and 20 about 113.5. The split also keeps the logarithm's argument at 1
        // or more. Yellowcake follows the same curve at half the rate.
        const float moneyTerm = p.iMoney <= 10
                                    ? 10.0f * static_cast<float>(p.iMoney)
                                    : 110.0f + 1.5f * static_cast<float>(std::log(static_cast<double>(p.iMoney - 10)));
        add(seat, moneyTerm);
        const float cakeTerm = p.iYellowcake <= 10
                                   ? 5.0f * static_cast<float>(p.iYellowcake)
                                   : 55.0f + 1.5f * static_cast<float>(std::log(static_cast<double>(p.iYellowcake - 10)));
        add(seat, cakeTerm);
        // Material is worth more while a bomb of its type waits to be built: 3 plutonium count 75
        // then, and 45 otherwise.
        add(seat, static_cast<float>(p.iPlutonium) * (unbuiltPlutonium[seat] > 0 ? 25.0f : 15.0f));
        add(seat, static_cast<float>(p.iUranium) * (unbuiltUranium[seat] > 0 ? 25.0f : 15.0f));
        add(seat, static_cast<float>(p.iFighters) * 5.0f);
        add(seat, static_cast<float>(p.iBombers) * 5.0f);
        add(seat, static_cast<float>(p.iSpies) * 25.0f);
        add(seat, static_cast<float>(p.iScore) * 250.0f);
    }
}

// Frees the messages before clearing the lists, which would otherwise lose the last pointers to
// them. A second call finds both lists empty.
void KaGameStateMcts::DeleteMessageLists()
{
    m_ToServer.ForEach<KaGameMessage>([](KaGameMessage* m) { delete m; });
    m_ToClients.ForEach<KaGameMessage>([](KaGameMessage* m) { delete m; });
    m_ToServer.Clear();
    m_ToClients.Clear();
}
