// Circular doubly linked list of item pointers ordered by an int priority per node.
#include "RyList.h"

#include "RyFreeList.h"

#include <new>
#include <vector>

// Keeps the nodes in a ring closed by the sentinel m_Head, which points at itself when the list is
// empty, so linking and unlinking need no null checks. The insert methods choose a neighbour and
// leave the pointer work to LinkAfter. SortByKey sorts an array of node pointers and then links
// the same nodes again, so pointers to nodes stay valid.
RyList::RyList()
{
    m_Head.pNext = &m_Head;
    m_Head.pPrev = &m_Head;
    m_Head.pItem = nullptr;
    m_Head.iPriority = 0;
}

RyList::RyList(RyList&& other) noexcept : RyList() { TakeFrom(other); }

RyList& RyList::operator=(RyList&& other) noexcept
{
    if (this != &other)
    {
        Clear();
        TakeFrom(other);
    }
    return *this;
}

RyList::~RyList() { Clear(); }

void RyList::TakeFrom(RyList& other)
{
    if (other.m_iCount == 0)
        return;
    // This list must be empty here, since its own links are overwritten. Only the two end nodes
    // point at the other sentinel, so redirecting those two moves the whole chain.
    m_Head.pNext = other.m_Head.pNext;
    m_Head.pPrev = other.m_Head.pPrev;
    m_Head.pNext->pPrev = &m_Head;
    m_Head.pPrev->pNext = &m_Head;
    m_iCount = other.m_iCount;
    other.m_Head.pNext = &other.m_Head;
    other.m_Head.pPrev = &other.m_Head;
    other.m_iCount = 0;
}

void RyList::LinkAfter(Node* where, Node* node)
{
    node->pPrev = where;
    node->pNext = where->pNext;
    where->pNext->pPrev = node;
    where->pNext = node;
}

void* RyList::Node::operator new(std::size_t size)
{
    (void)size;
    return RyFreeList<sizeof(Node)>::Take();
}

void RyList::Node::operator delete(void* p) { RyFreeList<sizeof(Node)>::Give(p); }

RyList::Node* RyList::Insert(void* item) { return InsertByPriority(item, 0); }

RyList::Node* RyList::PushBack(void* item)
{
    Node* node = new Node{nullptr, nullptr, item, 0};
    ++m_iCount;
    LinkAfter(m_Head.pPrev, node);
    return node;
}

RyList::Node* RyList::InsertByPriority(void* item, int priority)
{
    Node* node = new Node{nullptr, nullptr, item, priority};
    ++m_iCount;
    // The search starts at the tail: with priorities 1, 3, 3, 5 a new 3 passes the 5 and lands
    // after the second 3.
    Node* at = m_Head.pPrev;
    while (at != &m_Head && at->iPriority > priority)
        at = at->pPrev;
    LinkAfter(at, node);
    return node;
}

RyList::Node* RyList::RemoveNode(Node* node)
{
    // Null and the sentinel remove nothing and return the end, so a walk that continues from the
    // result stops.
    if (node == nullptr || node == &m_Head)
        return &m_Head;
    Node* next = node->pNext;
    node->pPrev->pNext = node->pNext;
    node->pNext->pPrev = node->pPrev;
    --m_iCount;
    delete node;
    return next;
}

void RyList::Remove(void* item)
{
    if (Node* node = Find(item))
        RemoveNode(node);
}

RyList::Node* RyList::Find(const void* item) const
{
    for (Node* n = First(); n != End(); n = n->pNext)
        if (n->pItem == item)
            return n;
    return nullptr;
}

void RyList::Clear()
{
    // Each successor is read before its node is deleted.
    Node* n = m_Head.pNext;
    while (n != &m_Head)
    {
        Node* next = n->pNext;
        delete n;
        n = next;
    }
    m_Head.pNext = &m_Head;
    m_Head.pPrev = &m_Head;
    m_iCount = 0;
}

namespace
{
using Node = RyList::Node;

// Partition of lo..hi around the priority at lo; returns the pivot's final index.
int Partition(Node** a, int lo, int hi)
{
    const int pivot = a[lo]->iPriority;
    int i = lo + 1;
    int j = hi;
    if (i > j)
        return hi;
    // Priorities 5, 7, 3, 9 have pivot 5: i stops at 7 and j at 3, the two swap, and the scans
    // cross with j on the 3. Swapping that with the pivot gives 3, 5, 7, 9 and returns index 1.
    do
    {
        while (i <= hi && a[i]->iPriority <= pivot)
            ++i;
        // The pivot itself at lo stops this scan.
        while (j >= lo && a[j]->iPriority > pivot)
            --j;
        if (i < j)
        {
            Node* t = a[i];
            a[i] = a[j];
            a[j] = t;
            ++i;
            --j;
        }
    } while (i <= j);
    Node* t = a[lo];
    a[lo] = a[j];
    a[j] = t;
    return j;
}

// The two parts of a partition are disjoint, so the order in which they are sorted does not
// change the result: recursing into the smaller one keeps the stack depth logarithmic.
void QuickSort(Node** a, int lo, int hi)
{
    while (lo < hi)
    {
        const int p = Partition(a, lo, hi);
        if (p - lo < hi - p)
        {
            QuickSort(a, lo, p - 1);
            // The larger part is handled by the next turn of the loop, not by a call.
            lo = p + 1;
        }
        else
        {
            QuickSort(a, p + 1, hi);
            hi = p - 1;
        }
    }
}
} // namespace

void RyList::SortByKey()
{
    if (m_iCount < 2)
        return;
    std::vector<Node*> nodes;
    nodes.reserve(static_cast<std::size_t>(m_iCount));
    for (Node* n = First(); n != End(); n = n->pNext)
        nodes.push_back(n);
    QuickSort(nodes.data(), 0, m_iCount - 1);
    // The ring stays intact until the sort is done, so a failed reserve leaves the list as it was.
    // The count does not change.
    m_Head.pNext = &m_Head;
    m_Head.pPrev = &m_Head;
    for (Node* n : nodes)
        LinkAfter(m_Head.pPrev, n);
}
