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

void KaGameState::CaptureUndoState()
{
    RY_MEM_OWNER("KaGameState::CaptureUndoState");
    KaGameStateUndo* pSnapshot = new KaGameStateUndo;
    pSnapshot->MakeCopy(*this);
    m_UndoStack.PushBack(pSnapshot);
}

void KaGameState::DeleteUndoStack()
{
    for (RyList::Node* n = m_UndoStack.First(); n != m_UndoStack.End(); n = n->pNext)
    {
        RY_MEM_OWNER("KaGameState::DeleteUndoStack");
        delete static_cast<KaGameStateUndo*>(n->pItem);
    }
    m_UndoStack.Clear();
}

void KaGameState::CopyCoreFrom(const KaGameState& source)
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
    m_BombDeck.MakeCopy(source.m_BombDeck);
    m_BuildingDeck.MakeCopy(source.m_BuildingDeck);
    m_WorkerPool.MakeCopy(source.m_WorkerPool);
    m_BoardLocations.MakeCopy(source.m_BoardLocations);
    m_ImplosionTokens.MakeCopy(source.m_ImplosionTokens);
}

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
    m_Rng = snapshot.m_Rng;
    m_iBombPicker = snapshot.m_iBombPicker;
    m_iRepairPicker = snapshot.m_iRepairPicker;

    // Values go back into the live objects, so the pieces that watch them stay attached.
    for (int i = 0; i < m_BombDeck.GetCount(); ++i)
    {
        KaGameBitCardBomb* c = m_BombDeck.GetCard(i);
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
        const KaGameBitPlayer* s = snapshot.GetPlayer(p->iSeat);
        if (s == nullptr)
            continue;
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
    if (m_UndoStack.GetCount() >= 2)
    {
        RestoreFromUndo(*static_cast<KaGameStateUndo*>(m_UndoStack.Last()->pPrev->pItem));
        KaGameStateUndo* pLast = static_cast<KaGameStateUndo*>(m_UndoStack.BackItem());
        m_UndoStack.RemoveNode(m_UndoStack.Last());
        RY_MEM_OWNER("KaGameState::HandleMessage");
        delete pLast;
    }
    PlaySoundCue(Sound::Undo);
}

void KaGameState::HandleRestartTurn()
{
    LogPlayerF(m_iCurrentSeat, "resets turn.");
    if (!m_UndoStack.IsEmpty())
    {
        RestoreFromUndo(*static_cast<KaGameStateUndo*>(m_UndoStack.FrontItem()));
        while (m_UndoStack.GetCount() > 1)
        {
            KaGameStateUndo* pLast = static_cast<KaGameStateUndo*>(m_UndoStack.BackItem());
            m_UndoStack.RemoveNode(m_UndoStack.Last());
            RY_MEM_OWNER("KaGameState::HandleMessage");
            delete pLast;
        }
    }
    PlaySoundCue(Sound::RestartTurn);
}
