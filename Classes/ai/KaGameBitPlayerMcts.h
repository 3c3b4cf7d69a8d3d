// The playout player: answers every request with a move from a weighted random policy. It plays
// every seat of a search copy, is the whole "AiEasy" seat, and in record mode tells the search
// tree which move it would make without sending it.
#pragma once

#include <cstdint>

#include "KaGameBitPlayer.h"
#include "KaGameMessage.h"
#include "KaWorkerPool.h"

class KaGameBitCardBuilding;
class KaGameBitWorker;
class RyRandomFast;

class KaGameBitPlayerMcts : public KaGameBitPlayer
{
public:
    // Player states (the pending codes of the player base share these numbers).
    enum State
    {
        StateNew = 0,
        StateIdle = 1,
        StateBonusWorker = 2,
        StateTakeTurn = 4,
        StateTakeTurnSearch = 5,
        StateIdleAfterStrike = 17,
        StateAirstrike = 18,
        StateStartRepairs = 19,
        StateIdleAfterRepair = 20,
        StateRepair = 21,
        StateBombDesign = 22,
    };
    // Turn actions of the weighted pick.
    enum Action
    {
        ActionMainBoard = 0,
        ActionBuilding = 1,
        ActionBomb = 2,
        ActionTest = 3,
        ActionLoad = 4,
        ActionRetrieve = 5,
        ActionEndTurn = 6,
    };
    // Market prices by market slot 0..6.
    static constexpr int kMarketPrices[7] = {2, 3, 5, 7, 10, 14, 20};
    static constexpr int kMaxBuildingCandidates = 50;
    static constexpr int kMaxBombCandidates = 30;

    int GetType() const override { return TYPE_PLAYER_MCTS; }
    KaGameBitPlayerMcts* AsPlayerMcts() override { return this; }

    void Init(void* pParent) override;
    void Deinit() override {}
    void Update(float dt) override;

    // The policy operations; each builds its move, sends it and sets the next state.
    virtual void TakeTurn();
    virtual void PlaceOnMainBoard();
    virtual void PlaceOnBuilding();
    virtual void PlaceOnBomb();
    virtual void TestBomb();
    virtual void LoadBomb();
    virtual void RetrieveWorkers();
    virtual void EndTurn();
    virtual void SelectBombDesign();
    virtual void SelectAirstrikeTargets();
    virtual void SelectRepairs();
    // Worker pickers: each returns a free worker of this seat (or null) and reserves it.
    virtual KaGameBitWorker* PickAnyWorker();
    virtual KaGameBitWorker* PickEngineer();
    virtual KaGameBitWorker* PickScientist();
    virtual KaGameBitCardBuilding* ChooseBuildingToConstruct(const KaGameBitWorker* pWorker);
    virtual KaGameBitWorker* PickAnyWorkerForBuilding() { return PickAnyWorker(); }
    virtual KaGameBitWorker* PickEngineerForBuilding() { return PickEngineer(); }
    virtual KaGameBitWorker* PickScientistForBuilding() { return PickScientist(); }
    virtual KaGameBitWorker* PickEngineerForBomb() { return PickEngineer(); }
    virtual KaGameBitWorker* PickScientistForBomb() { return PickScientist(); }
    // Unhired workers to hire (university): the seat's own or contract ones, reserved.
    virtual KaGameBitWorker* PickEngineerToHire();
    virtual KaGameBitWorker* PickScientistToHire();

    // Sends the move unless recording; the last move always takes a copy.
    void SendMove(const KaGameMessage& move);
    // Encodes a move, sends it and takes the next state.
    template <typename Codec> void SendEncoded(const Codec& codec, int nextState)
    {
        KaGameMessage move;
        codec.Encode(move);
        SendMove(move);
        iState = nextState;
    }

    // One step of the generator: true when its float is below 0.5.
    static bool NextBool(RyRandomFast& rng);

    // 0 normal, 1 while the search tree records one move (nothing is sent), 2 before Init.
    int iRecord = 2;
    KaGameMessage LastMove;

private:
    // The counts RunActionCounted hands its action; null outside it and after a reservation.
    const KaWorkerPool::FreeCounts* m_pTurnFree = nullptr;

protected:
    RyRandomFast& Rng();
    // The first free worker of this seat in the pool array of a kind, reserved; or null.
    KaGameBitWorker* TakeFirstFree(int kind);
    // The hire scan shared by both kinds: a wanted contract flag, own or contract workers.
    KaGameBitWorker* PickToHire(int kind, bool wantContract);
    void ClearReservations();
    // The seat's own free workers of a kind (kAnyKind: all kinds).
    int CountFree(int kind) const;
    // CountFree(kind) > 0, stopping at the first free worker.
    bool HasFree(int kind) const;
    // Picks the workers of a main-board location (the construction worker comes chosen) and
    // sends the placement.
    void PlaceWorkersAndSend(int locationType, KaGameBitWorker* pConstructionWorker, int choice);
    using Picker = KaGameBitWorker* (KaGameBitPlayerMcts::*)();
    // The worker of one picker, else of the other; the flag says which goes first.
    KaGameBitWorker* PickInOrder(bool firstFirst, Picker first, Picker second);
    // The two worker-order choices the policies make differently (a coin here).
    virtual bool PreferEngineerForFactory();
    virtual bool PreferScientistHire();
    // Builds and sends the placement once its location and workers are chosen.
    void SendPlaceOnMainBoard(int locationType, KaGameBitWorker* pWorker1, KaGameBitWorker* pWorker2,
                              KaGameBitWorker* pHired, int choice);
    // The turn-action picks shared by both policies: the building, bomb, load and test entries.
    // The seat's free workers: all kinds, engineers, scientists (counted once per decision).
    struct FreeCounts
    {
        int any;
        int engineers;
        int scientists;
    };
    FreeCounts CountFreeWorkers() const;
    // Runs the action chosen from the turn's free-worker counts with those counts at hand: until
    // the action reserves its first worker they are the seat's counts, so its own count is saved.
    void RunActionCounted(int action, const KaWorkerPool::FreeCounts& free);
    // The seat's free workers by kind: the turn's counts while they hold, else counted now.
    KaWorkerPool::FreeCounts CountFreeByKind() const;
    bool CanPayBuilding(const KaGameBitCardBuilding& card, const FreeCounts& free) const;
    void RunAction(int action);
    // Sends the "done" airstrike or repair.
    void SendAirstrikeDone();
    void SendRepairDone();
};
