// links: vorstal_core
// Costs of the base library's hot paths: the fast generator (playouts draw millions of words),
// the name hash, priority insertion into lists and hash-table lookups.
#include "RyHashTable.h"
#include "RyList.h"
#include "RyRandomFast.h"
#include "RyString.h"

#include <benchmark/benchmark.h>

#include <vector>

static void BM_RandomFastNext(benchmark::State& state)
{
    RyRandomFast rng;
    rng.Seed(1);
    for (auto _ : state)
        benchmark::DoNotOptimize(rng.Next());
}
BENCHMARK(BM_RandomFastNext);

static void BM_HashString(benchmark::State& state)
{
    // The number of names has to stay a power of two that matches the mask below: with four names
    // and & 3, i = 5 reads names[1].
    const char* names[] = {"SetupOfflineGame", "BoardLocations.csv", "Human", "AiMediumLevel2"};
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(RyHashString(names[i++ & 3]));
}
BENCHMARK(BM_HashString);

static void BM_ListInsertByPriorityAndSort(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    std::vector<int> items(static_cast<std::size_t>(n));
    RyRandomFast rng;
    for (auto _ : state)
    {
        // The list is new in each iteration, so its construction and destruction are part of the
        // measured time along with the inserts and the sort.
        RyList list;
        // Keys lie in 0 to 1023, so the 500-item run also meets equal priorities.
        for (int& item : items)
            list.InsertByPriority(&item, static_cast<int>(rng.Next() & 1023));
        list.SortByKey();
        benchmark::DoNotOptimize(list.First());
    }
}
BENCHMARK(BM_ListInsertByPriorityAndSort)->Arg(50)->Arg(500);

static void BM_HashTableFind(benchmark::State& state)
{
    static RyHashTable<8192> table;
    RyRandomFast rng;
    std::vector<std::uint32_t> keys;
    for (int i = 0; i < 6000; ++i)
    {
        // Setting the lowest bit makes every key odd, so zero is never used as a key.
        const std::uint32_t k = rng.Next() | 1u;
        // Only keys whose insertion reported success are kept, so the timed loop looks up keys the
        // table accepted.
        if (table.Insert(k, &table))
            keys.push_back(k);
    }
    std::size_t i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(table.Find(keys[i++ % keys.size()]));
}
BENCHMARK(BM_HashTableFind);
