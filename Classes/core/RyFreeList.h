// Blocks of one size kept for reuse by the type that owns them (list nodes, message ints): the
// rules make and drop millions of these small blocks, and the allocator was most of their cost.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>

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
