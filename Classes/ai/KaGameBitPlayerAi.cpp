// The computer player.
#include "KaGameBitPlayerAi.h"

#include "KaCodec.h"
#include "KaGameBitCardBomb.h"
#include "KaGameBitImplosionToken.h"
#include "KaGameBitPlayerMcts.h"
#include "KaGameBitWorker.h"
#include "KaGameMessage.h"
#include "KaGameState.h"
#include "KaMctsTree.h"

using W = KaGameBitWorker;

namespace
{
// Points to win by player count 0..5.
constexpr int kTargetByPlayers[6] = {0, 0, 70, 60, 50, 45};
// What a loaded bomb is worth.
constexpr int kLoadedBombPoints = 5;
} // namespace

// Covers a player destroyed in the middle of a search. After Deinit the pointer is null and the
// delete does nothing.
KaGameBitPlayerAi::~KaGameBitPlayerAi() { delete m_pTree; }

void KaGameBitPlayerAi::Init(void* pParent)
{
    KaGameBitPlayer::Init(pParent);
    iState = KaGameBitPlayerMcts::StateNew;
    m_fMoveTimer = 0.0f;
}

void KaGameBitPlayerAi::Deinit()
{
    delete m_pTree;
    m_pTree = nullptr;
}

void KaGameBitPlayerAi::Send(KaGameMessage& move)
{
    if (pGameState)
        pGameState->SendMessageToServer(move);
}

int KaGameBitPlayerAi::TargetPoints() const
{
    // Without a game state the count is 0, which reads the table's 0 entry; the range check then
    // keeps counts outside 0 to 5 from indexing past it. Three players, for example, give 60.
    const int n = pGameState ? pGameState->GetNumPlayers() : 0;
    return n >= 0 && n <= 5 ? kTargetByPlayers[n] : 0;
}

// Runs one step of the seat's state machine per call. Requests arrive through iPendingState and
// are taken up only in an idle state; each decision state then sends its move and falls back to
// idle. The turn states first try fixed rules and hand over to the tree search when none applies.
void KaGameBitPlayerAi::Update(float dt)
{
    using S = KaGameBitPlayerMcts;
    if (!pGameState)
        return;
    switch (iState)
    {
    case S::StateNew:
        ConsolePrintf("Player %i, waiting...", iSeat);
        iState = S::StateIdle;
        break;
    case S::StateIdle:
    case S::StateIdleAfterStrike:
    case S::StateIdleAfterRepair:
        if (iPendingState != RequestNone)
        {
            iState = iPendingState;
            iPendingState = RequestNone;
        }
        break;
    case S::StateBonusWorker:
    {
        KaCodecPlyrMoveBonusWorkerPick codec;
        codec.iSeat = iSeat;
        // A uniform draw picks the engineer about 95 times in 100, so the scientist stays a rare
        // choice.
        codec.iWorkerKind = pGameState->m_Rng.NextFloat() > 0.05f ? W::KindEngineer : W::KindScientist;
        KaGameMessage move;
        codec.Encode(move);
        Send(move);
        iState = S::StateIdle;
        break;
    }
    case S::StateTakeTurn:
    {
        // The rules below are tested again on each Update, but their move goes out only once more
        // than kRulePause seconds have built up. A move that needs a search skips this pause.
        m_fMoveTimer += dt;
        const bool due = m_fMoveTimer > kRulePause;
        KaGameMessage win;
        if (!CanTakeAnyAction())
        {
            if (due)
            {
                SendEndTurn();
                m_fMoveTimer = 0.0f;
            }
        }
        else if (bMayPlace && pGameState->m_WorkerPool.CountFreeWorkersOfPlayer(iSeat, KaWorkerPool::kAnyKind) == 0)
        {
            if (due)
            {
                // With no free worker left while placing is still allowed, the workers are called
                // back without any search.
                SendRetrieveWorkers();
                m_fMoveTimer = 0.0f;
            }
        }
        else if (TryWinNow(win))
        {
            if (due)
            {
                Send(win);
                // Set here because Send leaves iState alone, while SendEndTurn and
                // SendRetrieveWorkers go idle by themselves.
                iState = S::StateIdle;
                m_fMoveTimer = 0.0f;
            }
        }
        else
        {
            iState = S::StateTakeTurnSearch;
            m_fMoveTimer = 0.0f;
        }
        break;
    }
    case S::StateTakeTurnSearch:
        SelectAction();
        break;
    case S::StateAirstrike:
        SelectAirstrikeTargets();
        break;
    case S::StateStartRepairs:
        iState = S::StateRepair;
        break;
    case S::StateRepair:
        SelectRepairs();
        break;
    case S::StateBombDesign:
        SelectBombDesign();
        break;
    default:
        break;
    }
}

// Creates the tree on first use and returns the same one until SearchStep or Deinit deletes it, so
// a decision can build up its iterations over many Update calls.
KaMctsTree* KaGameBitPlayerAi::PrepareMctsTree()
{
    if (!m_pTree)
    {
        m_pTree = new KaMctsTree(kSearchBudget, kRolloutLimit);
        m_pTree->bCopyWaitsOnDecider = bSearchCopyWaitsOnDecider;
    }
    return m_pTree;
}

// Runs a single iteration per call, which spreads the search over frames. It returns early while
// there is no answer and budget remains; otherwise it sends the answer or a pass, then drops the
// tree.
void KaGameBitPlayerAi::SearchStep(int phase)
{
    KaMctsTree* tree = PrepareMctsTree();
    const KaGameMessage* answer = tree->RunIteration(*this, *pGameState, phase);
    if (!answer && tree->iIterations < tree->iBudget)
        return;
    if (answer)
    {
        // Send takes a message it may change, while the answer is const, so a copy is sent.
        KaGameMessage move(*answer);
        Send(move);
    }
    else
    {
        // The search found no move at all: pass (or end the turn) so the server never waits.
        SendPass(phase);
    }
    // The next decision must start from the game state as it is then, so nothing of this tree is
    // kept.
    delete m_pTree;
    m_pTree = nullptr;
    iState = KaGameBitPlayerMcts::StateIdle;
}

void KaGameBitPlayerAi::SelectAction() { SearchStep(kPhaseTurnMove); }
void KaGameBitPlayerAi::SelectBombDesign() { SearchStep(kPhaseBombDesign); }

// Builds the answer that declines the given phase and goes idle. Target and building -1 with bDone
// set close an airstrike or repair phase; an unlisted phase, the turn move included, ends the
// turn.
void KaGameBitPlayerAi::SendPass(int phase)
{
    KaGameMessage move;
    switch (phase)
    {
    case kPhaseAirstrike:
    {
        KaCodecPlyrMoveAirstrike c;
        c.iAttackerSeat = iSeat;
        c.iTargetSeat = -1;
        c.iBuildingId = -1;
        c.bDone = true;
        c.Encode(move);
        break;
    }
    case kPhaseRepair:
    {
        KaCodecPlyrMoveRepairPick c;
        c.iSeat = iSeat;
        c.iBuildingId = -1;
        c.bDone = true;
        c.Encode(move);
        break;
    }
    case kPhaseBombDesign:
    {
        KaCodecPlyrMoveBombDesignPick c;
        c.iSeat = iSeat;
        c.Encode(move);
        break;
    }
    default:
    {
        KaCodecPlyrMoveEndTurn c;
        c.iSeat = iSeat;
        c.Encode(move);
        break;
    }
    }
    Send(move);
    iState = KaGameBitPlayerMcts::StateIdle;
}

void KaGameBitPlayerAi::SelectAirstrikeTargets()
{
    // Asking the state first avoids spending a whole search where passing is the only answer.
    if (!pGameState->CanLaunchAnyAirstrike(iSeat))
        SendPass(kPhaseAirstrike);
    else
        SearchStep(kPhaseAirstrike);
}

void KaGameBitPlayerAi::SelectRepairs()
{
    if (!pGameState->CanRepairAnyBuilding(iSeat))
        SendPass(kPhaseRepair);
    else
        SearchStep(kPhaseRepair);
}

bool KaGameBitPlayerAi::CanTakeAnyAction() const
{
    // After a retrieve the turn has nothing left to do, so Update goes on to end it.
    if (bRetrieved)
        return false;
    const KaGameState& s = *pGameState;
    return bMayPlace || s.CanPlaceOnMainBoard(this) || s.CanUseAnyBuildingCard(iSeat) || s.CanBuildAnyBomb(iSeat) ||
           s.CanLoadBomb(iSeat) || s.CanTestBomb(iSeat) || s.CanRetrieveWorkers(iSeat);
}

// Tries building, then loading, then testing, and stops at the first that reaches the target. The
// message is written only when the result is true.
bool KaGameBitPlayerAi::TryWinNow(KaGameMessage& move)
{
    if (bRetrieved)
        return false;
    return FindBuildBombToWin(move) || FindLoadBombToWin(move) || FindTestBombToWin(move);
}

bool KaGameBitPlayerAi::FindBuildBombToWin(KaGameMessage& move)
{
    const KaGameState& s = *pGameState;
    const bool token = s.m_ImplosionTokens.FindHeldBy(iSeat) != nullptr;
    const int target = TargetPoints();
    for (int i = 0; i < s.m_BombDeck.GetCount(); ++i)
    {
        const KaGameBitCardBomb& c = *s.m_BombDeck.GetCard(i);
        if (!s.CanBuildBomb(iSeat, c.iId))
            continue;
        // A plutonium bomb counts its high points only while the seat holds an implosion token.
        // With two players (target 70), a score of 55 and a bomb of 12 low and 18 high, the token
        // gives 73 and wins, while without it 67 does not.
        const int points = c.IsPlutonium() && token ? c.iOutPointsHigh : c.iOutPointsLow;
        if (iScore + points >= target)
        {
            EncodePlaceOnBomb(move, c);
            return true;
        }
    }
    return false;
}

bool KaGameBitPlayerAi::FindLoadBombToWin(KaGameMessage& move) const
{
    // Needs a bomber and a score within kLoadedBombPoints of the target: with four players (target
    // 50), 45 is enough and 44 is not.
    if (iBombers < 1 || iScore + kLoadedBombPoints < TargetPoints())
        return false;
    const KaCardDeckBombs& deck = pGameState->m_BombDeck;
    for (int i = 0; i < deck.GetCount(); ++i)
    {
        const KaGameBitCardBomb& c = *deck.GetCard(i);
        if (c.bBuilt && !c.bTested && !c.bLoaded && c.iOwner == iSeat && iMoney >= c.iLoadCost)
        {
            KaCodecPlyrMoveBombLoadPick codec;
            codec.iSeat = iSeat;
            codec.iBombId = c.iId;
            move = KaGameMessage();
            codec.Encode(move);
            return true;
        }
    }
    return false;
}

// Estimates the score after testing one plutonium bomb: the tested bomb's low points are lost, the
// highest free token is gained, and the seat's other built plutonium bombs rise from low to high
// points. A seat that already holds a token gains nothing this way and is turned down at once.
bool KaGameBitPlayerAi::FindTestBombToWin(KaGameMessage& move) const
{
    const KaGameState& s = *pGameState;
    if (s.m_ImplosionTokens.FindHeldBy(iSeat))
        return false;
    const KaGameBitCardBomb* candidate = nullptr;
    int smallest = 99999;
    for (int i = 0; i < s.m_BombDeck.GetCount(); ++i)
    {
        const KaGameBitCardBomb& c = *s.m_BombDeck.GetCard(i);
        // The bomb with the smallest gap between high and low gives up the least future gain. The
        // strict comparison keeps the first card on a tie.
        if (c.iOwner == iSeat && c.bBuilt && !c.bTested && c.IsPlutonium() && c.iOutPointsHigh - c.iOutPointsLow < smallest)
        {
            smallest = c.iOutPointsHigh - c.iOutPointsLow;
            candidate = &c;
        }
    }
    if (!candidate)
        return false;
    const KaGameBitImplosionToken* token = s.m_ImplosionTokens.FindHighestFreeToken();
    // With five players (target 45), score 42, a token of 5 and bombs 10/14 and 12/20, the first
    // has the smaller gap and is tested: 42 - 10 + 5 = 37, and the second adds 8 for 45, which
    // wins.
    int estimate = iScore - candidate->iOutPointsLow + (token ? token->iValue : 0);
    for (int i = 0; i < s.m_BombDeck.GetCount(); ++i)
    {
        const KaGameBitCardBomb& c = *s.m_BombDeck.GetCard(i);
        if (&c != candidate && c.iOwner == iSeat && c.bBuilt && c.IsPlutonium())
            estimate += c.iOutPointsHigh - c.iOutPointsLow;
    }
    if (estimate < TargetPoints())
        return false;
    KaCodecPlyrMoveBombTestPick codec;
    codec.iSeat = iSeat;
    codec.iBombId = candidate->iId;
    move = KaGameMessage();
    codec.Encode(move);
    return true;
}

// Names the engineers and then the scientists the card asks for. Reservations exist only while the
// message is being filled: they make successive lookups yield different workers and are cleared
// for the whole pool before encoding.
void KaGameBitPlayerAi::EncodePlaceOnBomb(KaGameMessage& move, const KaGameBitCardBomb& card)
{
    KaWorkerPool& pool = pGameState->m_WorkerPool;
    KaCodecPlyrMovePlaceOnBomb codec;
    codec.iSeat = iSeat;
    codec.iBombId = card.iId;
    int slot = 0;
    auto take = [&](const RyArray<KaGameBitWorker>& array, int count) {
        for (int k = 0; k < count; ++k)
        {
            KaGameBitWorker* w = KaWorkerPool::FindFirstFreeWorkerOfPlayer(array, iSeat);
            if (!w)
                break;
            w->bReserved = true;
            if (slot < 6)
                codec.hWorkers[slot++] = w->GetNameHash();
        }
    };
    take(pool.Engineers, card.iInEngineer);
    take(pool.Scientists, card.iInScientist);
    for (int i = 0; i < pool.All.GetCount(); ++i)
        pool.All.Get(i)->bReserved = false;
    move = KaGameMessage();
    codec.Encode(move);
}

void KaGameBitPlayerAi::SendRetrieveWorkers()
{
    KaCodecPlyrMoveRetrieveWorkers c;
    c.iSeat = iSeat;
    KaGameMessage move;
    c.Encode(move);
    Send(move);
    iState = KaGameBitPlayerMcts::StateIdle;
}

void KaGameBitPlayerAi::SendEndTurn() { SendPass(kPhaseTurnMove); }
