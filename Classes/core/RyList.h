// Circular doubly linked list of item pointers ordered by an int priority per node.
#pragma once

#include <cstddef>

// The list owns its nodes, never its items. Owners walk it directly:
//   for (RyList::Node* n = list.First(); n != list.End(); n = n->pNext) use(n->pItem);
class RyList
{
public:
    struct Node
    {
        Node* pNext;
        Node* pPrev;
        void* pItem;
        int iPriority;

        // Nodes come from the list's own free list (see RyFreeList).
        static void* operator new(std::size_t size);
        static void operator delete(void* p);
    };

    RyList();
    RyList(const RyList&) = delete;
    RyList& operator=(const RyList&) = delete;
    RyList(RyList&& other) noexcept;
    RyList& operator=(RyList&& other) noexcept;
    ~RyList();

    // Priority 0, after the last node of priority 0 or less.
    Node* Insert(void* item);
    // Priority 0 at the very end, whatever the other priorities.
    Node* PushBack(void* item);
    // Ascending priority; a node goes after every node of equal priority.
    Node* InsertByPriority(void* item, int priority);
    // Unlinks the first node (from the head) that holds the item; nothing when none does.
    void Remove(void* item);
    // Unlinks and deletes the node; returns the node that followed it.
    Node* RemoveNode(Node* node);
    // Deletes every node; the items are left alone.
    void Clear();
    // Reorders the nodes in ascending priority by the game's quicksort (not stable).
    void SortByKey();

    // The first node holding the item, or null.
    Node* Find(const void* item) const;
    bool Contains(const void* item) const { return Find(item) != nullptr; }

    int GetCount() const { return m_iCount; }
    bool IsEmpty() const { return m_iCount == 0; }
    Node* First() const { return m_Head.pNext; }
    Node* Last() const { return m_Head.pPrev; }
    // The sentinel: the end of a walk in either direction.
    Node* End() const { return const_cast<Node*>(&m_Head); }
    // The item of the first or last node, or null when empty.
    void* FrontItem() const { return m_Head.pNext->pItem; }
    void* BackItem() const { return m_Head.pPrev->pItem; }

    // Calls f(item) for every item, head to tail. The list must not change meanwhile.
    template <typename T, typename F> void ForEach(F&& f) const
    {
        for (Node* n = First(); n != End(); n = n->pNext)
            f(static_cast<T*>(n->pItem));
    }

private:
    void LinkAfter(Node* where, Node* node);
    void TakeFrom(RyList& other);

    Node m_Head;
    int m_iCount = 0;
};
