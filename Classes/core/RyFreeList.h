// Blocks of one size kept for reuse by the type that owns them (list nodes, game pieces): the
// rules make and drop millions of these small blocks, and the allocator was most of their cost.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>

#include "RyMemoryTracker.h"

// Each thread keeps its own list; blocks are never handed back, so a list only grows to the
// most blocks in use at once. Under AddressSanitizer the blocks come from the allocator itself,
// so every use after release is still caught.
template <std::size_t Size> class RyFreeList
{
public:
    static void* Take()
    {
#if defined(__SANITIZE_ADDRESS__)
        return ::operator new(Size);
#else
        Block*& head = Head();
        if (head != nullptr)
        {
            Block* b = head;
            head = b->pNext;
            return b;
        }
        void* p = std::malloc(Size < sizeof(Block) ? sizeof(Block) : Size);
        if (p == nullptr)
            throw std::bad_alloc();
        return p;
#endif
    }

    static void Give(void* p)
    {
        if (p == nullptr)
            return;
#if defined(__SANITIZE_ADDRESS__)
        ::operator delete(p);
#else
        Block* b = static_cast<Block*>(p);
        b->pNext = Head();
        Head() = b;
#endif
    }

private:
    struct Block
    {
        Block* pNext;
    };
    static Block*& Head()
    {
        thread_local Block* head = nullptr;
        return head;
    }
};

// The operators new and delete of a class whose objects come from the free list of its size.
// A derived class of another size goes to the global operators. A site's memory-tracker owner
// record is spent here, as a tracked allocation would spend it, so it cannot name a later one.
template <typename T> struct RyFreeListOf
{
    static void* New(std::size_t size)
    {
        if (size != sizeof(T))
            return ::operator new(size);
        RyMemoryTracker::ResetOwner();
        return RyFreeList<sizeof(T)>::Take();
    }
    static void Delete(void* p, std::size_t size)
    {
        if (size != sizeof(T))
        {
            ::operator delete(p);
            return;
        }
        RyMemoryTracker::ResetOwner();
        RyFreeList<sizeof(T)>::Give(p);
    }
};
