// The server's turn sequencer: checks each move and issues the next command.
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
// Server turn sequencer

void KaGameState::ApplyAndForward(KaGameMessage& msg)
{
    // Handling may itself write m_iPhase, as a restored snapshot does, so callers set the next
    // phase after this call and not before it.
    HandleMessage(&msg);
    SendMessageToAllClients(msg);
}

// Sends without handling the command locally, unlike ApplyAndForward. The bonus worker and
// airstrike commands set no picker, because their waits compare the sender with a fixed seat or
// with m_iCurrentSeat.
void KaGameState::IssueSeatCommand(int msgType, int seat)
{
    // Every one-seat command has the same layout: the seat.
    KaGameMessage msg(m_uServerId, KaGameMessage::kAllClients, msgType);
    msg.AddInt(seat);
    // The server keeps the pickers as its clients do, so it knows whose pick it waits for; the
    // command itself is only forwarded (the server's passive players take no requests).
    if (msgType == KaGameMessage::SvrCommandPlyrPickRepairs || msgType == KaGameMessage::SvrCommandPlyrPickNextRepair)
        m_iRepairPicker = seat;
    else if (msgType == KaGameMessage::SvrCommandPlyrPickBombDesign)
        m_iBombPicker = seat;
    SendMessageToAllClients(msg);
}

int KaGameState::NextSeatAfter(int seat) const
{
    // Seats count from 1 and wrap: with three players, 1 leads to 2 and 3 leads back to 1.
    return seat + 1 > GetNumPlayers() ? 1 : seat + 1;
}

// The result is true without exception, so a wait method can return it directly: a refused message
// counts as used up and the phase stays as it was. The first integer of the message is logged as
// its seat.
bool KaGameState::Refuse(const KaGameMessage& msg, const char* pReason)
{
    // The search copies have no server id and stay silent.
    if (m_uServerId != 0)
        ConsolePrintf("Server %x refused %s for seat %i: %s.", m_uServerId, MsgTypeName(msg.MsgType), msg.GetInt(0),
                      pReason);
    return true;
}

namespace
{
bool WorkerExists(const KaWorkerPool& pool, std::uint32_t h)
{
    // Hash 0 stands for an empty worker slot and passes; only a nonzero hash has to be found in
    // the pool.
    return h == 0 || pool.FindWorkerByNameHash(h) != nullptr;
}
} // namespace

// Returns null for a move that may go on, or the reason text that Refuse logs. It changes nothing
// and looks only at what the move refers to, such as cards, workers and seats. Whether the sender
// may move at all is tested by the callers beforehand.
const char* KaGameState::CheckMove(const KaGameMessage& msg) const
{
    switch (msg.MsgType)
    {
    case KaGameMessage::PlyrMovePlaceOnMainBoard:
    {
        KaCodecPlyrMovePlaceOnMainBoard c;
        c.Decode(msg);
        if (m_BoardLocations.FindByType(c.iLocationType) == nullptr)
            return "no board location has that type";
        if (!WorkerExists(m_WorkerPool, c.hWorker1) || !WorkerExists(m_WorkerPool, c.hWorker2) ||
            !WorkerExists(m_WorkerPool, c.hHiredWorker))
            return "it names a worker that does not exist";
        // For a construction placement iChoice is a building card's ID, and -1 names no card, so
        // there is nothing to look up.
        if (c.iLocationType == KaGameBitBoardLocation::Construction && c.iChoice != -1)
        {
            const KaGameBitCardBuilding* card = m_BuildingDeck.FindCard(c.iChoice);
            if (card == nullptr)
                return "no building card has that ID";
            // A card on sale has both a market slot and no owner; either test failing rules it
            // out.
            if (card->iMarketSlot < 0 || card->iOwner != -1)
                return "that building card is not in the market";
        }
        if (c.iLocationType == KaGameBitBoardLocation::DesignBomb && !m_bBombDesignAvailable)
            return "no bomb designs are on offer";
        return nullptr;
    }
    case KaGameMessage::PlyrMovePlaceOnBuilding:
    {
        KaCodecPlyrMovePlaceOnBuilding c;
        c.Decode(msg);
        const KaGameBitCardBuilding* card = m_BuildingDeck.FindCard(c.iBuildingId);
        if (card == nullptr)
            return "no building card has that ID";
        for (int i = 0; i < 3; ++i)
            if (!WorkerExists(m_WorkerPool, c.hWorkers[i]) || !WorkerExists(m_WorkerPool, c.hHires[i]))
                return "it names a worker that does not exist";
        // The seat's own building passes at once. Another one passes only if its owner is a seat
        // in the game, which keeps cards still lying in the market out of use.
        if (card->iOwner != c.iSeat && !IsSeatInGame(card->iOwner))
            return "a spy can only use a building another seat owns";
        return nullptr;
    }
    case KaGameMessage::PlyrMovePlaceOnBomb:
    {
        KaCodecPlyrMovePlaceOnBomb c;
        c.Decode(msg);
        if (m_BombDeck.FindCard(c.iBombId) == nullptr)
            return "no bomb card has that ID";
        for (std::uint32_t h : c.hWorkers)
            if (!WorkerExists(m_WorkerPool, h))
                return "it names a worker that does not exist";
        return nullptr;
    }
    case KaGameMessage::PlyrMoveBombTestPick:
    case KaGameMessage::PlyrMoveBombLoadPick:
    {
        // Both picks are read with the test pick's codec, so the two messages must keep the bomb
        // ID in the same place.
        KaCodecPlyrMoveBombTestPick c;
        c.Decode(msg);
        return m_BombDeck.FindCard(c.iBombId) ? nullptr : "no bomb card has that ID";
    }
    case KaGameMessage::PlyrMoveAirstrike:
    {
        KaCodecPlyrMoveAirstrike c;
        c.Decode(msg);
        // The message that ends the strikes carries no target worth checking, so it passes before
        // the seat and building tests.
        if (c.bDone)
            return nullptr;
        if (!IsSeatInGame(c.iTargetSeat))
            return "the target seat is not in the game";
        // Building ID -1 means the strike names no building; then only the target seat is checked.
        if (c.iBuildingId != -1)
        {
            const KaGameBitCardBuilding* card = m_BuildingDeck.FindCard(c.iBuildingId);
            if (card == nullptr)
                return "no building card has that ID";
            if (card->iOwner != c.iTargetSeat)
                return "that building does not belong to the target";
        }
        return nullptr;
    }
    case KaGameMessage::PlyrMoveRepairPick:
    {
        KaCodecPlyrMoveRepairPick c;
        c.Decode(msg);
        // A seat that is finished repairs nothing, so its building ID is not looked up.
        if (c.bDone)
            return nullptr;
        const KaGameBitCardBuilding* card = m_BuildingDeck.FindCard(c.iBuildingId);
        if (card == nullptr)
            return "no building card has that ID";
        if (card->iOwner != c.iSeat)
            return "a seat can only repair its own buildings";
        return nullptr;
    }
    case KaGameMessage::PlyrMoveBombDesignPick:
    {
        KaCodecPlyrMoveBombDesignPick c;
        c.Decode(msg);
        const KaGameBitCardBomb* card = m_BombDeck.FindCard(c.iBombId);
        if (card == nullptr)
            return "no bomb card has that ID";
        if (card->iDealtSlot < 0 || card->iOwner != -1)
            return "that bomb card is not on offer";
        return nullptr;
    }
    case KaGameMessage::DebugCommand:
    {
        KaCodecDebugCommand c;
        c.Decode(msg);
        return IsSeatInGame(c.iSeat) ? nullptr : "the seat is not in the game";
    }
    // Moves that refer to no card, worker or location, such as undo, restart and end of turn, have
    // nothing to check here.
    default:
        return nullptr;
    }
}

// Takes one step of the phase machine per call. True means pMsg was used up, whether applied or
// refused; false means it was not looked at, or that there was none. Phases that issue commands
// return false even when a message is passed in, so that message has not been dealt with yet.
bool KaGameState::ServerUpdate(const KaGameMessage* pMsg)
{
    switch (m_iPhase)
    {
    case PhaseNewGame:
    {
        KaGameMessage msg(m_uServerId, KaGameMessage::kAllClients, KaGameMessage::SvrCommandNewGame);
        SendMessageToAllClients(msg);
        HandleMessage(&msg);
        m_iPhase = PhaseMoneyBonuses;
        return false;
    }
    case PhaseMoneyBonuses:
        // Seat 1 gets no bonus, and empty seats are skipped. The amount comes from a table indexed
        // directly by seat, so that table must reach kMaxPlayers.
        for (int seat = 2; seat <= kMaxPlayers; ++seat)
        {
            if (GetPlayer(seat) == nullptr)
                continue;
            KaGameMessage msg;
            KaCodecSvrCommandGiveMoneyBonus c;
            c.iSeat = seat;
            c.iAmount = kStartMoneyBonus[seat];
            c.Encode(msg, m_uServerId);
            ApplyAndForward(msg);
        }
        // Only seats 4 and 5 pick a bonus worker. Three players go straight to the first turn;
        // with five, seat 4 is asked and waited for, then seat 5.
        m_iPhase = GetPlayer(4) ? PhaseAskBonusWorkerSeat4 : PhaseFirstTurn;
        return false;
    case PhaseAskBonusWorkerSeat4:
        IssueSeatCommand(KaGameMessage::SvrCommandPlyrPickBonusWorker, 4);
        // Asking and waiting are separate phases, so the command goes out once and is not repeated
        // by calls that find no message.
        m_iPhase = PhaseWaitBonusWorkerSeat4;
        return false;
    case PhaseWaitBonusWorkerSeat4:
        return WaitBonusWorker(pMsg, 4, GetPlayer(5) ? PhaseAskBonusWorkerSeat5 : PhaseFirstTurn);
    case PhaseAskBonusWorkerSeat5:
        IssueSeatCommand(KaGameMessage::SvrCommandPlyrPickBonusWorker, 5);
        m_iPhase = PhaseWaitBonusWorkerSeat5;
        return false;
    case PhaseWaitBonusWorkerSeat5:
        return WaitBonusWorker(pMsg, 5, PhaseFirstTurn);
    case PhaseFirstTurn:
        // The turn phases read the seat from m_iCurrentSeat, so it must be set before
        // PhaseTakeTurn runs.
        m_iCurrentSeat = 1;
        Log("====================================================================== Round 1");
        Log("Client %x -----------------------------Start turn Player 1:", m_uClientId);
        m_iPhase = PhaseTakeTurn;
        return false;
    case PhaseTakeTurn:
    {
        KaGameMessage msg;
        KaCodecSvrCommandPlyrTakeTurn c;
        c.iSeat = m_iCurrentSeat;
        c.Encode(msg, m_uServerId);
        // Applying it here takes the undo snapshot of the server's state.
        ApplyAndForward(msg);
        m_iPhase = PhaseWaitTurnMove;
        return false;
    }
    case PhaseWaitTurnMove:
        return WaitTurnMove(pMsg);
    case PhaseAskAirstrike:
        IssueSeatCommand(KaGameMessage::SvrCommandPlyrPickNextAirstrike, m_iCurrentSeat);
        m_iPhase = PhaseWaitAirstrike;
        return false;
    case PhaseWaitAirstrike:
        return WaitAirstrike(pMsg);
    case PhaseAskRepairs:
        IssueSeatCommand(KaGameMessage::SvrCommandPlyrPickRepairs, m_iCurrentSeat);
        m_iPhase = PhaseWaitRepair;
        return false;
    case PhaseWaitRepair:
        return WaitRepair(pMsg);
    case PhaseAskBombDesign:
        IssueSeatCommand(KaGameMessage::SvrCommandPlyrPickBombDesign, m_iCurrentSeat);
        m_iPhase = PhaseWaitBombDesign;
        return false;
    case PhaseWaitBombDesign:
        return WaitBombDesign(pMsg);
    case PhasePassOn:
        m_iPhase = PhaseTakeTurn;
        return false;
    case PhaseGameOver:
        // The game stays on screen; nothing more is taken.
        return pMsg ? Refuse(*pMsg, "the game is over") : false;
    default:
        return false;
    }
}

namespace
{
// Lists what a seat may send while its turn move is awaited. A new kind of turn move must be added
// here, or WaitTurnMove refuses it before CheckMove sees it.
bool IsTurnMove(int msgType)
{
    switch (msgType)
    {
    case KaGameMessage::PlyrMovePlaceOnMainBoard:
    case KaGameMessage::PlyrMovePlaceOnBuilding:
    case KaGameMessage::PlyrMovePlaceOnBomb:
    case KaGameMessage::PlyrMoveBombTestPick:
    case KaGameMessage::PlyrMoveBombLoadPick:
    case KaGameMessage::PlyrMoveRetrieveWorkers:
    case KaGameMessage::PlyrMoveUndo:
    case KaGameMessage::PlyrMoveRestartTurn:
    case KaGameMessage::PlyrMoveEndTurn:
        return true;
    default:
        return false;
    }
}
} // namespace

// The phase moves on only after an accepted pick from the given seat; a missing or refused message
// leaves the server waiting. The caller chooses nextPhase, so seats 4 and 5 share this code.
bool KaGameState::WaitBonusWorker(const KaGameMessage* pMsg, int seat, int nextPhase)
{
    if (pMsg == nullptr)
        return false;
    if (const char* pReason = RoundRefusal(*pMsg, KaGameMessage::PlyrMoveBonusWorkerPick, seat,
                                           "waiting for a bonus worker pick",
                                           "waiting for another seat's bonus worker pick"))
        return Refuse(*pMsg, pReason);
    // The incoming message is const while ApplyAndForward takes a changeable one, hence the copy.
    KaGameMessage msg(*pMsg);
    ApplyAndForward(msg);
    m_iPhase = nextPhase;
    return true;
}

// The kind of move is tested first, then the seat, then the content, and nothing is applied until
// all three pass. Most moves lead back to PhaseTakeTurn, so a seat can make several moves in a
// turn, with a new command and snapshot before each.
bool KaGameState::WaitTurnMove(const KaGameMessage* pMsg)
{
    if (pMsg == nullptr)
        return false;
    const int type = pMsg->MsgType;
    // Debug commands skip the turn and seat tests; CheckMove still requires their seat to be in
    // the game.
    if (type != KaGameMessage::DebugCommand)
    {
        if (!IsTurnMove(type))
            return Refuse(*pMsg, "waiting for a turn move");
        if (pMsg->GetInt(0) != m_iCurrentSeat)
            return Refuse(*pMsg, "it is another seat's turn");
    }
    if (const char* pReason = CheckMove(*pMsg))
        return Refuse(*pMsg, pReason);

    KaGameMessage msg(*pMsg);
    ApplyAndForward(msg);
    switch (type)
    {
    case KaGameMessage::PlyrMovePlaceOnMainBoard:
    {
        KaCodecPlyrMovePlaceOnMainBoard c;
        c.Decode(msg);
        // Three kinds of location open a round of further picks before the turn goes on; the
        // others return straight to the turn.
        switch (c.iLocationType)
        {
        case KaGameBitBoardLocation::Airstrike1:
        case KaGameBitBoardLocation::Airstrike2:
            m_iPhase = PhaseAskAirstrike;
            break;
        case KaGameBitBoardLocation::Repair:
            m_iPhase = PhaseAskRepairs;
            break;
        case KaGameBitBoardLocation::DesignBomb:
            m_iPhase = PhaseAskBombDesign;
            break;
        default:
            m_iPhase = PhaseTakeTurn;
            break;
        }
        break;
    }
    case KaGameMessage::PlyrMovePlaceOnBomb:
    case KaGameMessage::PlyrMoveBombTestPick:
    case KaGameMessage::PlyrMoveBombLoadPick:
        // Set before CheckForWinner, which replaces it with PhaseGameOver when someone has won.
        // The other way round, the game would carry on after its end.
        m_iPhase = PhaseTakeTurn;
        CheckForWinner();
        break;
    case KaGameMessage::PlyrMoveUndo:
    case KaGameMessage::PlyrMoveRestartTurn:
        // The seat is asked again also when there was nothing to restore.
        m_iPhase = PhaseTakeTurn;
        break;
    case KaGameMessage::DebugCommand:
        // The phase stays PhaseWaitTurnMove: a debug command does not use up the seat's move, and
        // no new turn command is sent.
        break;
    default:
        // This arm does not touch m_iCurrentSeat; PhaseTakeTurn asks whichever seat it names by
        // then.
        m_iPhase = PhaseTakeTurn;
        break;
    }
    return true;
}

// Without a winner the phase set by the caller stands.
void KaGameState::CheckForWinner()
{
    KaGameBitPlayer* pWinner = GetWinner();
    if (pWinner == nullptr)
        return;
    Log("************ Player %i Wins !! ***************", pWinner->iSeat);
    Log("************ Winning round: %i ***************", m_iRound);
    KaGameMessage msg;
    KaCodecSvrCommandGameOver c;
    c.iWinnerSeat = pWinner->iSeat;
    c.Encode(msg, m_uServerId);
    ApplyAndForward(msg);
    m_iPhase = PhaseGameOver;
}

// Strikes repeat by switching between PhaseAskAirstrike and PhaseWaitAirstrike: each accepted
// strike asks the current seat for the next one, until a message with bDone ends the round.
bool KaGameState::WaitAirstrike(const KaGameMessage* pMsg)
{
    if (pMsg == nullptr)
        return false;
    const int type = pMsg->MsgType;
    if (type == KaGameMessage::PlyrMoveRestartTurn)
        return TakeRestart(*pMsg);
    if (const char* pReason = RoundRefusal(*pMsg, KaGameMessage::PlyrMoveAirstrike, m_iCurrentSeat,
                                           "waiting for an airstrike", "waiting for the current seat's airstrike"))
        return Refuse(*pMsg, pReason);
    KaGameMessage msg(*pMsg);
    KaCodecPlyrMoveAirstrike c;
    c.Decode(msg);
    if (c.bDone)
    {
        // The end of the strikes reaches no client.
        m_iPhase = PhaseTakeTurn;
        return true;
    }
    ApplyAndForward(msg);
    m_iPhase = PhaseAskAirstrike;
    return true;
}

// Shared test of the pick rounds: null when the message has the awaited kind, comes from the
// awaited seat and passes CheckMove. The kind is tested first, so a message of another kind gets
// pWrongKind even when its seat is wrong too.
const char* KaGameState::RoundRefusal(const KaGameMessage& msg, int msgType, int seat, const char* pWrongKind,
                                      const char* pWrongSeat) const
{
    if (msg.MsgType != msgType)
        return pWrongKind;
    if (msg.GetInt(0) != seat)
        return pWrongSeat;
    return CheckMove(msg);
}

// A restart also breaks off an unfinished round of picks. The message kind is not tested here, so
// callers must have done it. Only the current seat may restart, even while another seat is being
// waited for.
bool KaGameState::TakeRestart(const KaGameMessage& msg)
{
    if (msg.GetInt(0) != m_iCurrentSeat)
        return Refuse(msg, "only the current seat restarts its turn");
    KaGameMessage copy(msg);
    ApplyAndForward(copy);
    m_iPhase = PhaseTakeTurn;
    return true;
}

bool KaGameState::WaitRepair(const KaGameMessage* pMsg)
{
    if (pMsg == nullptr)
        return false;
    const int type = pMsg->MsgType;
    if (type == KaGameMessage::PlyrMoveRestartTurn)
        return TakeRestart(*pMsg);
    // The awaited seat is m_iRepairPicker, which IssueSeatCommand updates with each repair
    // command, and not the seat whose turn it is.
    if (const char* pReason = RoundRefusal(*pMsg, KaGameMessage::PlyrMoveRepairPick, m_iRepairPicker,
                                           "waiting for a repair pick", "waiting for another seat's repair pick"))
        return Refuse(*pMsg, pReason);
    KaGameMessage msg(*pMsg);
    KaCodecPlyrMoveRepairPick c;
    c.Decode(msg);
    ApplyAndForward(msg);
    if (!c.bDone)
    {
        // The same seat may repair again, so the phase stays PhaseWaitRepair until it sends bDone.
        IssueSeatCommand(KaGameMessage::SvrCommandPlyrPickNextRepair, c.iSeat);
        return true;
    }
    // The round begins with the current seat and ends when it would come up again. With three
    // players and seat 2 to move, the order is 2, 3, 1; after seat 1 the next is 2, and the turn
    // goes on.
    const int next = NextSeatAfter(c.iSeat);
    if (next == m_iCurrentSeat)
        m_iPhase = PhaseTakeTurn;
    else
        IssueSeatCommand(KaGameMessage::SvrCommandPlyrPickRepairs, next);
    return true;
}

bool KaGameState::WaitBombDesign(const KaGameMessage* pMsg)
{
    if (pMsg == nullptr)
        return false;
    const int type = pMsg->MsgType;
    if (type == KaGameMessage::PlyrMoveRestartTurn)
        return TakeRestart(*pMsg);
    if (const char* pReason = RoundRefusal(*pMsg, KaGameMessage::PlyrMoveBombDesignPick, m_iBombPicker,
                                           "waiting for a bomb design pick",
                                           "waiting for another seat's bomb design pick"))
        return Refuse(*pMsg, pReason);
    KaGameMessage msg(*pMsg);
    KaCodecPlyrMoveBombDesignPick c;
    c.Decode(msg);
    ApplyAndForward(msg);
    const int next = NextSeatAfter(c.iSeat);
    // Each seat picks one design, starting with the current seat, and the phase stays
    // PhaseWaitBombDesign until the round is back at it.
    if (next != m_iCurrentSeat)
    {
        IssueSeatCommand(KaGameMessage::SvrCommandPlyrPickBombDesign, next);
        return true;
    }
    // The claimer also gets the card that is left, then a new set is dealt.
    if (KaGameBitCardBomb* pLeft = m_BombDeck.FindUnclaimedDealtCard())
    {
        KaGameMessage last;
        KaCodecPlyrMoveBombDesignPick pick;
        // The server makes this pick itself on behalf of the current seat, so it goes out without
        // RoundRefusal, and bIsLast marks it as the left card.
        pick.iSeat = m_iCurrentSeat;
        pick.iBombId = pLeft->iId;
        pick.bIsLast = true;
        pick.Encode(last, m_uServerId, KaGameMessage::kAllClients);
        ApplyAndForward(last);
    }
    KaGameMessage deal;
    KaCodecSvrCommandDealBombCards dealCodec;
    dealCodec.Encode(deal, m_uServerId);
    ApplyAndForward(deal);
    m_iPhase = PhaseTakeTurn;
    return true;
}
