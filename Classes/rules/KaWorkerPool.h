// Every worker of a game, and one array per kind, in creation order.
#pragma once

#include <cstdint>

#include "KaGameBitWorker.h"
#include "RyArray.h"

// Workers are appended seat by seat, then the general supply, so every per-kind array lists the
// seats' own workers before the contract workers. The pool holds pointers; the game state owns
// the workers.
class KaWorkerPool
{
public:
    static constexpr int kMaxWorkers = 72;
    static constexpr int kMaxPerKind = 24;
    // Kind argument of the counts: every kind.
    static constexpr int kAnyKind = KaGameBitWorker::KindNone;

    KaWorkerPool();
    KaWorkerPool(const KaWorkerPool&) = delete;
    KaWorkerPool& operator=(const KaWorkerPool&) = delete;
    virtual ~KaWorkerPool() = default;

    // Appends to the all-workers array and to the array of its kind (kind 3: all-workers only).
    // False when the all-workers array is full (the worker stays the caller's).
    bool AddWorker(KaGameBitWorker* pWorker);
    KaGameBitWorker* FindWorkerByNameHash(std::uint32_t hash) const;

    // Neither hired nor reserved, and a contract worker or owned by the seat (seat -1: contract
    // workers only).
    static KaGameBitWorker* FindFirstUnhiredWorkerFor(const RyArray<KaGameBitWorker>& array, int seat);
    // The n-th (from 0) worker FindFirstUnhiredWorkerFor would accept.
    static KaGameBitWorker* FindNthUnhiredWorkerFor(const RyArray<KaGameBitWorker>& array, int seat, int n);
    // Neither hired nor reserved, not a contract worker, owned by the seat.
    static KaGameBitWorker* FindFirstUnhiredOwnWorker(const RyArray<KaGameBitWorker>& array, int seat);
    // Unhired, unreserved engineers (scientists): the seat's own, and the contract ones.
    void CountUnhiredEngineers(int& own, int& contract, int seat) const;
    void CountUnhiredScientists(int& own, int& contract, int seat) const;
    // Owned by the seat, hired, of that kind, placed or not.
    int CountHiredWorkersOfKind(int seat, int kind) const;
    // Owned by the seat and free (KaGameBitWorker::IsFree).
    static KaGameBitWorker* FindFirstFreeWorkerOfPlayer(const RyArray<KaGameBitWorker>& array, int seat);
    static void CollectFreeWorkersOfPlayer(RyArray<KaGameBitWorker>& destination, int seat,
                                           const RyArray<KaGameBitWorker>& source);
    // Free workers of the seat of that kind (kAnyKind: every kind).
    int CountFreeWorkersOfPlayer(int seat, int kind) const;
    // Whether the seat has a free worker of that kind (kAnyKind: any); stops at the first.
    bool HasFreeWorkerOfPlayer(int seat, int kind) const;
    // Free workers of the seat, every kind at once: one pass for a query that needs several.
    struct FreeCounts
    {
        int any = 0;
        int laborers = 0;
        int engineers = 0;
        int scientists = 0;
        // The seat's workers out on a board location, a building or a bomb (retrievable).
        int out = 0;
    };
    FreeCounts CountFreeWorkersByKind(int seat) const;

    // Appends (to this empty pool) a new worker for each worker of the source; the copies are not
    // reserved.
    void MakeCopy(const KaWorkerPool& source);
    // Forgets every worker (the caller deletes them).
    void Clear();
    // Deinit and delete every worker, then Clear: the owner's teardown.
    void DeleteWorkers();

    // The array of a kind (laborers for an unknown kind).
    const RyArray<KaGameBitWorker>& ArrayOfKind(int kind) const;

    RyArray<KaGameBitWorker> All;
    RyArray<KaGameBitWorker> Laborers;
    RyArray<KaGameBitWorker> Scientists;
    RyArray<KaGameBitWorker> Engineers;

private:
    // Every move names its workers by hash: the first worker added with each name hash, by hash
    // (open addressing; a slot holds the hash and the worker's position in All plus one).
    static constexpr int kHashSlots = 256;
    struct HashSlot
    {
        std::uint32_t hash;
        int position;
    };
    void IndexName(int position);
    HashSlot m_aByHash[kHashSlots] = {};
    static_assert(kHashSlots >= 2 * kMaxWorkers, "the name index stays at most half full");
};
