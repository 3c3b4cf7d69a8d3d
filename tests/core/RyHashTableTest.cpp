// Filling, probing, removal inside runs and iteration of RyHashTable.
#include "RyHashTable.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// Makes a recognisable pointer value out of a number; the tests only compare these and never
// dereference them.
void* P(std::uintptr_t v) { return reinterpret_cast<void*>(v); }
} // namespace

TEST(RyHashTable, FillsToOneLessThanItsSlots)
{
    RyHashTable<64> table;
    for (std::uint32_t k = 1; k <= 63; ++k)
        EXPECT_TRUE(table.Insert(k * 64 + 5, P(k))) << k; // all share home slot 5
    EXPECT_EQ(table.GetCount(), 63);
    // One slot has to stay empty because probing stops there; filling it would leave a search for
    // an absent key without an end.
    EXPECT_FALSE(table.Insert(9999, P(1)));
    for (std::uint32_t k = 1; k <= 63; ++k)
        EXPECT_EQ(table.Find(k * 64 + 5), P(k));
    EXPECT_EQ(table.Find(12345), nullptr); // the one empty slot ends every probe
}

TEST(RyHashTable, RefusesZeroAndDuplicates)
{
    RyHashTable<8> table;
    // Key 0 marks an empty slot, so it can't be stored.
    EXPECT_FALSE(table.Insert(0, P(1)));
    EXPECT_TRUE(table.Insert(3, P(1)));
    // A duplicate is refused and the first value stays; Insert does not update.
    EXPECT_FALSE(table.Insert(3, P(2)));
    EXPECT_EQ(table.Find(3), P(1));
    EXPECT_EQ(table.Find(0), nullptr);
    table.Remove(0);
    // Key 11 shares home slot 3 with key 3 (11 mod 8), so removing it must compare keys and not
    // just clear the home slot.
    table.Remove(11);
    EXPECT_EQ(table.GetCount(), 1);
}

TEST(RyHashTable, RemovingTheFirstOfACollisionKeepsTheSecond)
{
    RyHashTable<16> table;
    table.Insert(0x21, P(1)); // home 1
    table.Insert(0x31, P(2)); // home 1, lands in 2
    // Simply emptying slot 1 would end the probe for 0x31 before it reached slot 2, so the removal
    // has to close the gap.
    table.Remove(0x21);
    EXPECT_EQ(table.Find(0x31), P(2));
    EXPECT_EQ(table.GetKeyAt(1), 0x31u); // moved into the hole
    EXPECT_EQ(table.GetCount(), 1);
}

TEST(RyHashTable, RemovalInsideAWrappedRun)
{
    RyHashTable<8> table;
    // Keys with home 6 and 7 fill 6, 7, 0, 1; key 8 (home 0) follows in 2.
    const std::uint32_t keys[] = {6, 14, 7, 22, 8};
    for (std::uint32_t k : keys)
        ASSERT_TRUE(table.Insert(k, P(k)));
    EXPECT_EQ(table.GetKeyAt(0), 7u);
    EXPECT_EQ(table.GetKeyAt(2), 8u);
    // Each removal shifts later keys back: 7 goes from slot 0 to its home 7, 22 from 1 to 0, and 8
    // from 2 to 1. Key 6 lies before the hole and stays.
    table.Remove(14); // slot 7, in the middle of the run 6..2
    for (std::uint32_t k : {6u, 7u, 22u, 8u})
        EXPECT_EQ(table.Find(k), P(k)) << k;
    EXPECT_EQ(table.GetCount(), 4);
    std::vector<std::uint32_t> slots;
    for (unsigned s = 0; s < 8; ++s)
        slots.push_back(table.GetKeyAt(s));
    EXPECT_EQ(slots, (std::vector<std::uint32_t>{22, 8, 0, 0, 0, 0, 6, 7}));
}

TEST(RyHashTable, IteratesInSlotOrder)
{
    RyHashTable<16> table;
    table.Insert(9, P(9));
    table.Insert(2, P(2));
    table.Insert(18, P(18)); // home 2, lands in 3
    table.Insert(15, P(15));
    RyHashTable<16>::Iterator it(table);
    std::vector<void*> seen;
    // A null result ends the walk, so the stored values here are all non-null.
    while (void* v = it.Next())
        seen.push_back(v);
    EXPECT_EQ(seen, (std::vector<void*>{P(2), P(18), P(9), P(15)}));
    EXPECT_EQ(it.GetVisited(), 4);
    // An exhausted iterator keeps returning null and does not start over.
    EXPECT_EQ(it.Next(), nullptr);
}

TEST(RyHashTable, IntValuesTellZeroFromAbsent)
{
    RyHashTable<128, int> table;
    table.Insert(77, 0);
    // Starting from -1 proves that Lookup really wrote the stored 0; its return value is what
    // separates a zero value from a missing key.
    int v = -1;
    EXPECT_TRUE(table.Lookup(77, &v));
    EXPECT_EQ(v, 0);
    EXPECT_FALSE(table.Lookup(78, &v));
    table.Clear();
    EXPECT_EQ(table.GetCount(), 0);
    EXPECT_FALSE(table.Contains(77));
}
