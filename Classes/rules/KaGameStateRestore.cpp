// The game state's undo snapshots: capture, restore, undo and restart of a turn.
#include "KaGameState.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "BoCsvIn.h"
#include "KaCodec.h"
#include "KaGameBitImplosionToken.h"
#include "KaGameBitPlayer.h"
#include "KaGameBitPlayerDumb.h"
#include "KaGameBitWorker.h"
#include "KaGameMessage.h"
#include "KaGameStateDetail.h"
#include "KaGameStateSink.h"
#include "KaGameStateUndo.h"
#include "KaUtils.h"
#include "RyMemoryTracker.h"
#include "RyString.h"

using namespace KaGameStateDetail;

// ------------------------------------------------------------------------------------------------
// Undo snapshots

namespace
{
// Snapshots kept for reuse per state: more than a turn usually takes.
constexpr int kMaxUndoSpares = 16;
} // namespace

// The stack grows at the back, with the oldest snapshot in front. HandleUndo steps back from the
// last entry and HandleRestartTurn takes the front one as the start of the turn, so the stack must
// hold one turn's snapshots only.
void KaGameState::CaptureUndoState()
{
    KaGameStateUndo* pSnapshot = nullptr;
    if (!m_UndoSpares.IsEmpty())
    {
        // The spare still holds an earlier capture. MakeCopy replaces its values, and where its
        // pieces and players match this state's it does so without creating them again.
        pSnapshot = static_cast<KaGameStateUndo*>(m_UndoSpares.BackItem());
        m_UndoSpares.RemoveNode(m_UndoSpares.Last());
    }
    else
    {
        RY_MEM_OWNER("KaGameState::CaptureUndoState");
        pSnapshot = new KaGameStateUndo;
    }
    pSnapshot->MakeCopy(*this);
    m_UndoStack.PushBack(pSnapshot);
}

// Takes over a snapshot that leaves the stack: with fewer than 16 spares it is kept for
// CaptureUndoState, otherwise it is deleted. Either way the caller must be done with the pointer.
void KaGameState::RetireSnapshot(KaGameStateUndo* pSnapshot)
{
    if (m_UndoSpares.GetCount() < kMaxUndoSpares)
    {
        m_UndoSpares.PushBack(pSnapshot);
        return;
    }
    RY_MEM_OWNER("KaGameState::HandleMessage");
    delete pSnapshot;
}

void KaGameState::DeleteUndoStack()
{
    for (RyList::Node* n = m_UndoStack.First(); n != m_UndoStack.End(); n = n->pNext)
        RetireSnapshot(static_cast<KaGameStateUndo*>(n->pItem));
    // The snapshots now belong to the spares or are deleted, so no entry may stay on the stack,
    // where it would be used or retired a second time.
    m_UndoStack.Clear();
}

namespace
{
// Copies the values of one container's pieces into the same pieces of another, in order; false
// at the first piece that is not the same one (same tells by its identity).
template <typename Piece, typename GetA, typename GetB, typename Same>
bool CopyPieceValues(int count, int sourceCount, GetA into, GetB from, Same same)
{
    // Pieces are paired by index, so differing counts fail before anything is written.
    if (count != sourceCount)
        return false;
    for (int i = 0; i < count; ++i)
    {
        Piece* to = into(i);
        const Piece* src = from(i);
        if (to == nullptr || src == nullptr || !same(*to, *src))
            return false;
        // Pieces before a mismatch are already overwritten when false is returned, which leaves
        // the target a mixture of old and new values. The caller must then rebuild it, as
        // KaGameStateUndo::MakeCopy does.
        to->CopyFrom(*src);
    }
    return true;
}

// The i-th item of a list (walked from a node kept between calls in order).
template <typename Piece> struct ListWalk
{
    const RyList& list;
    RyList::Node* node = nullptr;
    int at = -1;
    Piece* operator()(int i)
    {
        // The first call, with no node yet, and a call out of order walk from the front; the next
        // index in order takes a single step. Visiting n items in order thus costs about n steps,
        // not n*n/2.
        if (at + 1 != i || node == nullptr)
        {
            node = list.First();
            for (at = 0; at < i && node != list.End(); ++at)
                node = node->pNext;
        }
        else
        {
            node = node->pNext;
            at = i;
        }
        return node == list.End() ? nullptr : static_cast<Piece*>(node->pItem);
    }
};
} // namespace

// Each container is compared and copied in turn, and the first mismatch ends the chain, so false
// can leave some containers copied and others not. The scalars are written only after all five
// have matched.
bool KaGameState::CopyCoreValuesFrom(const KaGameState& source)
{
    const bool same =
        CopyPieceValues<KaGameBitCardBomb>(
            m_BombDeck.GetCount(), source.m_BombDeck.GetCount(), [this](int i) { return m_BombDeck.GetCard(i); },
            [&source](int i) { return source.m_BombDeck.GetCard(i); },
            [](const KaGameBitCardBomb& a, const KaGameBitCardBomb& b) { return a.iId == b.iId; }) &&
        CopyPieceValues<KaGameBitCardBuilding>(
            m_BuildingDeck.GetCount(), source.m_BuildingDeck.GetCount(),
            [this](int i) { return m_BuildingDeck.GetCard(i); },
            [&source](int i) { return source.m_BuildingDeck.GetCard(i); },
            [](const KaGameBitCardBuilding& a, const KaGameBitCardBuilding& b) { return a.iId == b.iId; }) &&
        // The pool's kind arrays and name index hold while kind and name stay.
        CopyPieceValues<KaGameBitWorker>(
            m_WorkerPool.All.GetCount(), source.m_WorkerPool.All.GetCount(),
            [this](int i) { return m_WorkerPool.All.Get(i); },
            [&source](int i) { return source.m_WorkerPool.All.Get(i); },
            [](const KaGameBitWorker& a, const KaGameBitWorker& b) {
                return a.iKind == b.iKind && a.GetNameHash() == b.GetNameHash();
            }) &&
        // The location set's indexes hold while ID and type stay.
        CopyPieceValues<KaGameBitBoardLocation>(
            m_BoardLocations.GetCount(), source.m_BoardLocations.GetCount(),
            ListWalk<KaGameBitBoardLocation>{m_BoardLocations.List},
            ListWalk<const KaGameBitBoardLocation>{source.m_BoardLocations.List},
            [](const KaGameBitBoardLocation& a, const KaGameBitBoardLocation& b) {
                return a.iId == b.iId && a.iLocationType == b.iLocationType;
            }) &&
        // The token list is ordered by value.
        CopyPieceValues<KaGameBitImplosionToken>(
            m_ImplosionTokens.List.GetCount(), source.m_ImplosionTokens.List.GetCount(),
            ListWalk<KaGameBitImplosionToken>{m_ImplosionTokens.List},
            ListWalk<const KaGameBitImplosionToken>{source.m_ImplosionTokens.List},
            [](const KaGameBitImplosionToken& a, const KaGameBitImplosionToken& b) { return a.iValue == b.iValue; });
    if (!same)
        return false;
    // Cleared after the copy, so a reservation in the source does not live on in the snapshot.
    for (int i = 0; i < m_WorkerPool.All.GetCount(); ++i)
        m_WorkerPool.All.Get(i)->bReserved = false;
    CopyCoreScalarsFrom(source);
    return true;
}

// Rebuilds the containers where CopyCoreValuesFrom found a mismatch. The players, m_iBombPicker
// and m_iRepairPicker are not covered here; KaGameStateUndo::MakeCopy adds them itself.
void KaGameState::CopyCoreFrom(const KaGameState& source)
{
    CopyCoreScalarsFrom(source);
    m_BombDeck.MakeCopy(source.m_BombDeck);
    m_BuildingDeck.MakeCopy(source.m_BuildingDeck);
    m_WorkerPool.MakeCopy(source.m_WorkerPool);
    m_BoardLocations.MakeCopy(source.m_BoardLocations);
    m_ImplosionTokens.MakeCopy(source.m_ImplosionTokens);
}

// A new plain field of the state has to be added here and in RestoreFromUndo, which lists the same
// ones; left out of either, it would not come back on an undo.
void KaGameState::CopyCoreScalarsFrom(const KaGameState& source)
{
    m_iPhase = source.m_iPhase;
    m_iCurrentSeat = source.m_iCurrentSeat;
    m_iWinner = source.m_iWinner;
    m_iBribePile = source.m_iBribePile;
    m_uMasterSeed = source.m_uMasterSeed;
    m_iRound = source.m_iRound;
    m_bBombDesignAvailable = source.m_bBombDesignAvailable;
    m_bNoCapture = source.m_bNoCapture;
    m_Rng = source.m_Rng;
    // A copy never logs, plays sounds or sends.
    m_uClientId = 0;
    m_uServerId = 0;
    m_pOwningClient = nullptr;
    m_pOwningServer = nullptr;
}

// CopyCoreScalarsFrom would not do here: it clears the ids and owners, which would cut the live
// state off from its client or server. Those four fields therefore stay as they are.
void KaGameState::RestoreFromUndo(const KaGameStateUndo& snapshot)
{
    m_iPhase = snapshot.m_iPhase;
    m_iCurrentSeat = snapshot.m_iCurrentSeat;
    m_iWinner = snapshot.m_iWinner;
    m_iBribePile = snapshot.m_iBribePile;
    m_uMasterSeed = snapshot.m_uMasterSeed;
    m_iRound = snapshot.m_iRound;
    m_bBombDesignAvailable = snapshot.m_bBombDesignAvailable;
    m_bNoCapture = snapshot.m_bNoCapture;
    // The generator goes back as well, so the same move made again after an undo draws the same
    // numbers.
    m_Rng = snapshot.m_Rng;
    m_iBombPicker = snapshot.m_iBombPicker;
    m_iRepairPicker = snapshot.m_iRepairPicker;

    // Values go back into the live objects, so the pieces that watch them stay attached.
    for (int i = 0; i < m_BombDeck.GetCount(); ++i)
    {
        KaGameBitCardBomb* c = m_BombDeck.GetCard(i);
        // Cards are matched by ID rather than by position, and the order of the live deck is not
        // touched. A card without a counterpart in the snapshot keeps its present values.
        if (const KaGameBitCardBomb* s = snapshot.m_BombDeck.FindCard(c->iId))
            c->CopyFrom(*s);
    }
    for (int i = 0; i < m_BuildingDeck.GetCount(); ++i)
    {
        KaGameBitCardBuilding* c = m_BuildingDeck.GetCard(i);
        if (const KaGameBitCardBuilding* s = snapshot.m_BuildingDeck.FindCard(c->iId))
            c->CopyFrom(*s);
    }
    for (int i = 0; i < m_WorkerPool.All.GetCount(); ++i)
    {
        KaGameBitWorker* w = m_WorkerPool.All.Get(i);
        // The name hash is the worker's identity here, so two workers of one pool must not share
        // it.
        if (const KaGameBitWorker* s = snapshot.m_WorkerPool.FindWorkerByNameHash(w->GetNameHash()))
            w->CopyFrom(*s);
    }
    for (RyList::Node* n = m_BoardLocations.List.First(); n != m_BoardLocations.List.End(); n = n->pNext)
    {
        KaGameBitBoardLocation* loc = static_cast<KaGameBitBoardLocation*>(n->pItem);
        if (const KaGameBitBoardLocation* s = snapshot.m_BoardLocations.FindById(loc->iId))
            loc->CopyFrom(*s);
    }
    for (RyList::Node* n = m_ImplosionTokens.List.First(); n != m_ImplosionTokens.List.End(); n = n->pNext)
    {
        KaGameBitImplosionToken* t = static_cast<KaGameBitImplosionToken*>(n->pItem);
        if (const KaGameBitImplosionToken* s = snapshot.m_ImplosionTokens.FindByValue(t->iValue))
            t->CopyFrom(*s);
    }
    RestorePlayersFrom(snapshot);
}

void KaGameState::RestorePlayersFrom(const KaGameState& snapshot)
{
    for (RyList::Node* n = m_Players.First(); n != m_Players.End(); n = n->pNext)
    {
        KaGameBitPlayer* p = static_cast<KaGameBitPlayer*>(n->pItem);
        // Players are paired by seat; one whose seat the snapshot lacks is left unchanged.
        const KaGameBitPlayer* s = snapshot.GetPlayer(p->iSeat);
        if (s == nullptr)
            continue;
        // Both values are saved before CopyValuesFrom can overwrite them, and put back below for
        // human players only.
        const int state = p->iState;
        const int pending = p->iPendingState;
        p->CopyValuesFrom(*s);
        // A person's input handling is not disturbed by the restore.
        if (p->AsPlayerHuman() != nullptr)
        {
            p->iState = state;
            p->iPendingState = pending;
        }
    }
}

void KaGameState::HandleUndo()
{
    LogPlayerF(m_iCurrentSeat, "undoes last move.");
    // The last snapshot is the one taken for the present choice, so going back needs the one
    // before it. With snapshots A, B and C, the state returns to B, C is retired, and A and B
    // remain. With fewer than two nothing is restored, though the log line and the sound still
    // come.
    if (m_UndoStack.GetCount() >= 2)
    {
        RestoreFromUndo(*static_cast<KaGameStateUndo*>(m_UndoStack.Last()->pPrev->pItem));
        KaGameStateUndo* pLast = static_cast<KaGameStateUndo*>(m_UndoStack.BackItem());
        m_UndoStack.RemoveNode(m_UndoStack.Last());
        RetireSnapshot(pLast);
    }
    PlaySoundCue(Sound::Undo);
}

void KaGameState::HandleRestartTurn()
{
    LogPlayerF(m_iCurrentSeat, "resets turn.");
    if (!m_UndoStack.IsEmpty())
    {
        // The front snapshot is restored but stays on the stack, so the turn can be restarted
        // again. A, B and C shrink to A, with C and then B retired.
        RestoreFromUndo(*static_cast<KaGameStateUndo*>(m_UndoStack.FrontItem()));
        while (m_UndoStack.GetCount() > 1)
        {
            KaGameStateUndo* pLast = static_cast<KaGameStateUndo*>(m_UndoStack.BackItem());
            m_UndoStack.RemoveNode(m_UndoStack.Last());
            RetireSnapshot(pLast);
        }
    }
    PlaySoundCue(Sound::RestartTurn);
}
