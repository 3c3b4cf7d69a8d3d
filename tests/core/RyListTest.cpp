// Priority insertion, removal and the game's quicksort order of RyList.
#include "RyList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace
{
// Item i of a list built from a table of priorities is the address of items[i].
std::vector<int> Order(const RyList& list, const int* base)
{
    std::vector<int> out;
    // End is a node behind the last item and not null, so walks must compare with End().
    for (RyList::Node* n = list.First(); n != list.End(); n = n->pNext)
        out.push_back(static_cast<int>(static_cast<const int*>(n->pItem) - base));
    // The subtraction gives an index only if every item in the list points into the array at base.
    return out;
}

std::vector<int> Priorities(const RyList& list)
{
    std::vector<int> out;
    for (RyList::Node* n = list.First(); n != list.End(); n = n->pNext)
        out.push_back(n->iPriority);
    return out;
}

// The list walked backwards must mirror the forward walk.
void ExpectLinked(const RyList& list)
{
    int count = 0;
    // For the last node, pNext is End, so this also checks that the end node points back to the
    // last item.
    for (RyList::Node* n = list.First(); n != list.End(); n = n->pNext, ++count)
        EXPECT_EQ(n->pNext->pPrev, n);
    EXPECT_EQ(count, list.GetCount());
}
} // namespace

// Item 3 with priority -2 comes first, then 1 and 4 with 0, then 0 and 2 with 1: ascending, with
// ties in order of insertion.
TEST(RyList, InsertByPriorityPutsEqualsAfterEachOther)
{
    int items[5];
    RyList list;
    const int priorities[] = {1, 0, 1, -2, 0};
    for (int i = 0; i < 5; ++i)
        list.InsertByPriority(&items[i], priorities[i]);
    EXPECT_EQ(Order(list, items), (std::vector<int>{3, 1, 4, 0, 2}));
    ExpectLinked(list);
}

TEST(RyList, InsertAndPushBackPlaces)
{
    int items[6];
    RyList list;
    list.InsertByPriority(&items[0], 0);
    list.InsertByPriority(&items[1], 0);
    list.InsertByPriority(&items[2], 3);
    list.InsertByPriority(&items[3], 5);
    // Insert without a priority lands behind the existing zeros and before priority 3, just as
    // InsertByPriority with 0 would.
    list.Insert(&items[4]);
    EXPECT_EQ(Order(list, items), (std::vector<int>{0, 1, 4, 2, 3}));
    list.PushBack(&items[5]);
    EXPECT_EQ(Order(list, items), (std::vector<int>{0, 1, 4, 2, 3, 5}));
    // PushBack ignores the order: its node has priority 0 yet sits behind priority 5. Such a list
    // is no longer sorted until SortByKey runs.
    EXPECT_EQ(list.Last()->iPriority, 0);
    ExpectLinked(list);
}

TEST(RyList, RemoveTakesTheFirstNodeOfAnItem)
{
    int items[3];
    RyList list;
    list.PushBack(&items[0]);
    list.PushBack(&items[1]);
    // Item 0 is now in the list twice, at the front with priority 0 and at the back with priority
    // 7.
    list.InsertByPriority(&items[0], 7);
    list.Remove(&items[2]); // absent: nothing happens
    EXPECT_EQ(list.GetCount(), 3);
    list.Remove(&items[0]);
    EXPECT_EQ(Order(list, items), (std::vector<int>{1, 0}));
    // Priority 7 tells which of the two nodes survived; the item pointer alone could not.
    EXPECT_EQ(list.Last()->iPriority, 7);
    list.Clear();
    EXPECT_TRUE(list.IsEmpty());
    // In an empty list both ends meet at the end node, so a walk from First() stops at once.
    EXPECT_EQ(list.First(), list.End());
    EXPECT_EQ(list.Last(), list.End());
    EXPECT_EQ(list.FrontItem(), nullptr);
}

TEST(RyList, MoveLeavesTheSourceEmpty)
{
    int items[2];
    RyList a;
    a.PushBack(&items[0]);
    a.PushBack(&items[1]);
    RyList b(std::move(a));
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_EQ(Order(b, items), (std::vector<int>{0, 1}));
    ExpectLinked(b);
    // Assigns into the list emptied above, so a moved-from list must remain usable. The link check
    // then covers the moved nodes' connection to their new end node.
    a = std::move(b);
    EXPECT_EQ(Order(a, items), (std::vector<int>{0, 1}));
    ExpectLinked(a);
}

TEST(RyList, SortByKeyOrders)
{
    struct Case { std::vector<int> priorities; std::vector<int> order; };
    // The orders of equal keys are those of the partition (first element as pivot, i from the
    // left, j from the right); the sort is not stable and every peer must reproduce it exactly.
    const Case cases[] = {
        {{}, {}},
        {{4}, {0}},
        {{3, 1, 2}, {1, 2, 0}},
        {{2, 2, 2}, {1, 2, 0}},
        {{1, 1, 0}, {2, 1, 0}},
        {{5, 3, 5, 3, 1}, {4, 3, 1, 2, 0}},
        {{0, 0, 0, 0}, {1, 2, 3, 0}},
        {{-1, 2, -1, 2}, {2, 0, 3, 1}},
        {{2147483647, -2147483647 - 1, 0}, {1, 2, 0}},
    };
    // Three equal keys must come out as 1, 2, 0, where a stable sort would give 0, 1, 2. The last
    // case holds the largest and smallest int, whose difference overflows, so keys must be
    // compared and not subtracted.
    for (const Case& c : cases)
    {
        // Eight places are enough for the longest case of five; a longer case needs a larger
        // array.
        int items[8];
        RyList list;
        // PushBack returns the new node, so the priority can be set afterwards without moving it,
        // which leaves the list unsorted on purpose.
        for (std::size_t i = 0; i < c.priorities.size(); ++i)
            list.PushBack(&items[i])->iPriority = c.priorities[i];
        list.SortByKey();
        EXPECT_EQ(Order(list, items), c.order) << "case of " << c.priorities.size();
        ExpectLinked(list);
    }
}

TEST(RyList, SortByKeyLargeShuffleIsAscending)
{
    std::vector<int> items(500);
    RyList list;
    unsigned x = 12345;
    for (int& item : items)
    {
        // Unsigned arithmetic wraps by definition, so the fixed start value gives the same shuffle
        // on every run.
        x = x * 1103515245u + 12345u;
        // The top 12 bits give 0 to 4095, shifted to -2048 to 2047. The first x is 3554416254,
        // whose top bits are 3389, so the first priority is 1341.
        list.PushBack(&item)->iPriority = static_cast<int>(x >> 20) - 2048;
    }
    list.SortByKey();
    const std::vector<int> p = Priorities(list);
    // is_sorted accepts equal neighbours, so repeated priorities pass; their exact order is left
    // to the small cases above.
    EXPECT_TRUE(std::is_sorted(p.begin(), p.end()));
    EXPECT_EQ(list.GetCount(), 500);
    ExpectLinked(list);
}
