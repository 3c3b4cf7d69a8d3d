// What a seat owns besides its pieces, and the request interface the game state drives it by.
#pragma once

#include "KaGameBit.h"

class KaGameState;
class KaGameBitPlayerDumb;
class KaActorVisiblePlayerBoard;

// The game state records a request as the pending state; the concrete player answers it in its
// own Update with exactly one move message, sent through KaGameState::SendMessageToServer.
class KaGameBitPlayer : public KaGameBit
{
public:
    // Pending-state values.
    enum Request
    {
        RequestNone = 35,
        RequestBonusWorker = 2,
        RequestTurn = 4,
        RequestAirstrike = 18,
        RequestRepairRound = 19,
        RequestRepair = 21,
        RequestDesign = 22,
    };
    // Stock limits; money and yellowcake only never go below 0.
    static constexpr int kMaxAircraft = 10;
    static constexpr int kMaxFissile = 8;
    static constexpr int kMaxSpies = 6;

    int GetType() const override { return TYPE_PLAYER; }
    KaGameBitPlayer* AsPlayer() override { return this; }

    virtual KaGameBitPlayerDumb* AsPlayerDumb() { return nullptr; }
    virtual void RequestBonusWorkerPick() { iPendingState = RequestBonusWorker; }
    virtual void RequestTakeTurn() { iPendingState = RequestTurn; }
    virtual void RequestRepairs() { iPendingState = RequestRepairRound; }
    virtual void RequestNextRepair() { iPendingState = RequestRepair; }
    virtual void RequestBombDesign() { iPendingState = RequestDesign; }
    virtual void RequestNextAirstrike() { iPendingState = RequestAirstrike; }

    // Signed amounts, clamped to 0..10.
    void AddFighters(int n);
    void AddBombers(int n);
    // Signed amounts, clamped to 0..8.
    void AddUranium(int n);
    void AddPlutonium(int n);
    // Signed amounts, never below 0; no upper limit.
    void AddMoney(int n);
    void AddYellowcake(int n);

    // The values an undo snapshot keeps: state, pending state, seat, stocks, spies, score, the
    // turn flags, repair ordinal, buildings owned and bomb cards taken (no links, no playout mode).
    void CopyValuesFrom(const KaGameBitPlayer& other);
    bool SameValuesAs(const KaGameBitPlayer& other) const;

    // The concrete player's own state number.
    int iState = RequestNone;
    int iPendingState = RequestNone;
    int iSeat = -1;
    int iMoney = 0;
    int iYellowcake = 0;
    int iFighters = 0;
    int iBombers = 0;
    int iUranium = 0;
    int iPlutonium = 0;
    int iSpies = 0;
    // Placements on opponents' building cards still allowed this turn.
    int iSpyPlacementsLeft = 0;
    int iScore = 0;
    // One placement per turn.
    bool bMayPlace = true;
    bool bRetrieved = false;
    bool bBombActionDone = false;
    // The next repair of the current repair round (1, 2, 3).
    int iRepairOrdinal = 1;
    KaGameState* pGameState = nullptr;
    // The seat's player-board piece in a client's scene; never set in server states or copies.
    KaActorVisiblePlayerBoard* pBoardPiece = nullptr;
    // Computer players: 0 random, 1 heuristic playouts; 2 none.
    int iPlayoutMode = 2;
    int iBuildingsOwned = 0;
    int iBombCardsTaken = 0;
};
