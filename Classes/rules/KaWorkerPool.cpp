// The worker pool: lookups by name hash, by kind and by seat, and copies.
#include "KaWorkerPool.h"

#include "RyMemoryTracker.h"

namespace
{
using Array = RyArray<KaGameBitWorker>;

bool IsUnhired(const KaGameBitWorker* w)
{
    return !w->bHired && !w->bReserved;
}

// The test for seat -1 is needed: without it, a non-contract worker whose iOwner is -1 would match
// a query for contract workers only.
bool IsHirableFor(const KaGameBitWorker* w, int seat)
{
    return IsUnhired(w) && (w->bContract || (seat != -1 && w->iOwner == seat));
}

bool IsFreeOf(const KaGameBitWorker* w, int seat)
{
    return w->iOwner == seat && w->IsFree();
}

void CountUnhired(const Array& array, int& own, int& contract, int seat)
{
    own = 0;
    contract = 0;
    for (int i = 0; i < array.GetCount(); ++i)
    {
        const KaGameBitWorker* w = array.Get(i);
        if (!IsUnhired(w))
            continue;
        // Contract is tested first, so a contract worker never counts as own, whatever its iOwner.
        // Another seat's own worker adds to neither count.
        if (w->bContract)
            ++contract;
        else if (w->iOwner == seat)
            ++own;
    }
}
} // namespace

KaWorkerPool::KaWorkerPool() : All(kMaxWorkers), Laborers(kMaxPerKind), Scientists(kMaxPerKind), Engineers(kMaxPerKind)
{
}

// Linear probing from the low eight bits of the hash, wrapping at the end: hash 0x1FF starts at
// slot 255 and goes on to slot 0 if that is taken. The loop has no other bound; it ends because at
// most 72 of the 256 slots are ever used.
void KaWorkerPool::IndexName(int position)
{
    const std::uint32_t hash = All.Get(position)->GetNameHash();
    if (hash == 0)
        return;
    for (int i = static_cast<int>(hash & (kHashSlots - 1));; i = (i + 1) & (kHashSlots - 1))
    {
        HashSlot& slot = m_aByHash[i];
        if (slot.position == 0)
        {
            // Stored plus one, so that a zeroed slot reads as empty and the worker at position 0
            // can still be told from it.
            slot = HashSlot{hash, position + 1};
            return;
        }
        // The first worker with a name keeps the slot, which agrees with the plain walk in
        // FindWorkerByNameHash.
        if (slot.hash == hash)
            return;
    }
}

bool KaWorkerPool::AddWorker(KaGameBitWorker* pWorker)
{
    // All comes first because it decides success and gives the position to index; on false nothing
    // has changed.
    if (pWorker == nullptr || !All.Append(pWorker))
        return false;
    IndexName(All.GetCount() - 1);
    switch (pWorker->iKind)
    {
    case KaGameBitWorker::KindLaborer: Laborers.Append(pWorker); break;
    case KaGameBitWorker::KindScientist: Scientists.Append(pWorker); break;
    case KaGameBitWorker::KindEngineer: Engineers.Append(pWorker); break;
    default: break;
    }
    return true;
}

KaGameBitWorker* KaWorkerPool::FindWorkerByNameHash(std::uint32_t hash) const
{
    if (hash == 0)
        return nullptr;
    // An empty slot ends the search. That holds because slots are never emptied singly, only all
    // together in Clear, so no probe chain gets a gap.
    for (int i = static_cast<int>(hash & (kHashSlots - 1)); m_aByHash[i].position != 0; i = (i + 1) & (kHashSlots - 1))
    {
        if (m_aByHash[i].hash != hash)
            continue;
        KaGameBitWorker* w = All.Get(m_aByHash[i].position - 1);
        // The slot keeps the hash from when the worker was added, so the worker's present name is
        // compared too. On a mismatch the walk below decides, as no second slot can hold this
        // hash.
        if (w != nullptr && w->GetNameHash() == hash)
            return w;
        break;
    }
    // A worker renamed after it was added: the plain walk.
    for (int i = 0; i < All.GetCount(); ++i)
    {
        if (All.Get(i)->GetNameHash() == hash)
            return All.Get(i);
    }
    return nullptr;
}

KaGameBitWorker* KaWorkerPool::FindFirstUnhiredWorkerFor(const Array& array, int seat)
{
    return FindNthUnhiredWorkerFor(array, seat, 0);
}

KaGameBitWorker* KaWorkerPool::FindNthUnhiredWorkerFor(const Array& array, int seat, int n)
{
    for (int i = 0; i < array.GetCount(); ++i)
    {
        KaGameBitWorker* w = array.Get(i);
        // n drops only for hirable workers, because && skips the decrement for the rest. With n =
        // 1 the first match compares 1 and leaves 0, and the second is returned. A negative n
        // finds nothing.
        if (IsHirableFor(w, seat) && n-- == 0)
            return w;
    }
    return nullptr;
}

KaGameBitWorker* KaWorkerPool::FindFirstUnhiredOwnWorker(const Array& array, int seat)
{
    for (int i = 0; i < array.GetCount(); ++i)
    {
        KaGameBitWorker* w = array.Get(i);
        if (IsUnhired(w) && !w->bContract && w->iOwner == seat)
            return w;
    }
    return nullptr;
}

void KaWorkerPool::CountUnhiredEngineers(int& own, int& contract, int seat) const
{
    CountUnhired(Engineers, own, contract, seat);
}

void KaWorkerPool::CountUnhiredScientists(int& own, int& contract, int seat) const
{
    CountUnhired(Scientists, own, contract, seat);
}

int KaWorkerPool::CountHiredWorkersOfKind(int seat, int kind) const
{
    int count = 0;
    for (int i = 0; i < All.GetCount(); ++i)
    {
        const KaGameBitWorker* w = All.Get(i);
        if (w->iOwner == seat && w->bHired && w->iKind == kind)
            ++count;
    }
    return count;
}

KaGameBitWorker* KaWorkerPool::FindFirstFreeWorkerOfPlayer(const Array& array, int seat)
{
    for (int i = 0; i < array.GetCount(); ++i)
    {
        if (IsFreeOf(array.Get(i), seat))
            return array.Get(i);
    }
    return nullptr;
}

// Adds after whatever the destination already holds; once it is full, the remaining free workers
// are left out without notice.
void KaWorkerPool::CollectFreeWorkersOfPlayer(Array& destination, int seat, const Array& source)
{
    for (int i = 0; i < source.GetCount() && !destination.IsFull(); ++i)
    {
        if (IsFreeOf(source.Get(i), seat))
            destination.Append(source.Get(i));
    }
}

int KaWorkerPool::CountFreeWorkersOfPlayer(int seat, int kind) const
{
    int count = 0;
    for (int i = 0; i < All.GetCount(); ++i)
    {
        const KaGameBitWorker* w = All.Get(i);
        if (IsFreeOf(w, seat) && (kind == kAnyKind || w->iKind == kind))
            ++count;
    }
    return count;
}

bool KaWorkerPool::HasFreeWorkerOfPlayer(int seat, int kind) const
{
    for (int i = 0; i < All.GetCount(); ++i)
    {
        const KaGameBitWorker* w = All.Get(i);
        if (IsFreeOf(w, seat) && (kind == kAnyKind || w->iKind == kind))
            return true;
    }
    return false;
}

KaWorkerPool::FreeCounts KaWorkerPool::CountFreeWorkersByKind(int seat) const
{
    FreeCounts n;
    for (int i = 0; i < All.GetCount(); ++i)
    {
        const KaGameBitWorker* w = All.Get(i);
        if (w->iOwner != seat)
            continue;
        // Counted ahead of the IsFree test, so that being out does not depend on being free. The
        // || chain adds at most 1 per worker, even if several places are set.
        n.out += w->iBoardLocationId != -1 || w->iBuildingId != -1 || w->iBombId != -1;
        if (!w->IsFree())
            continue;
        // A free worker of none of the three kinds counts here alone, so this total can exceed
        // their sum.
        ++n.any;
        n.laborers += w->iKind == KaGameBitWorker::KindLaborer;
        n.engineers += w->iKind == KaGameBitWorker::KindEngineer;
        n.scientists += w->iKind == KaGameBitWorker::KindScientist;
    }
    return n;
}

// Going through AddWorker in the order of All rebuilds the per-kind arrays and the name index with
// the same order as the source.
void KaWorkerPool::MakeCopy(const KaWorkerPool& source)
{
    for (int i = 0; i < source.All.GetCount(); ++i)
    {
        RY_MEM_OWNER("KaWorkerPool::MakeCopy");
        KaGameBitWorker* w = new KaGameBitWorker;
        w->CopyFrom(*source.All.Get(i));
        // Must follow CopyFrom, which could otherwise bring the flag along and hide the copy from
        // the unhired lookups.
        w->bReserved = false;
        if (!AddWorker(w))
        {
            RY_MEM_OWNER("KaWorkerPool::MakeCopy");
            // A refused worker is still this function's to free, since no array holds it.
            delete w;
        }
    }
}

void KaWorkerPool::Clear()
{
    // The index refers to positions in All, so both are emptied together; leftover slots would
    // point at the wrong workers after a refill.
    for (HashSlot& slot : m_aByHash)
        slot = HashSlot{0, 0};
    All.Clear();
    Laborers.Clear();
    Scientists.Clear();
    Engineers.Clear();
}

void KaWorkerPool::DeleteWorkers()
{
    // The per-kind arrays repeat pointers held in All, so walking All alone deletes each worker
    // once.
    for (int i = 0; i < All.GetCount(); ++i)
    {
        KaGameBitWorker* w = All.Get(i);
        w->Deinit();
        RY_MEM_OWNER("KaWorkerPool::DeleteWorkers");
        delete w;
    }
    Clear();
}

// kAnyKind also lands in the default and gives the laborers, not everyone; use All for that.
const Array& KaWorkerPool::ArrayOfKind(int kind) const
{
    switch (kind)
    {
    case KaGameBitWorker::KindScientist: return Scientists;
    case KaGameBitWorker::KindEngineer: return Engineers;
    default: return Laborers;
    }
}
