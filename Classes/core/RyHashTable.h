// Fixed-size open-addressed table from a non-zero 32-bit key to a value, with linear probing.
#pragma once

#include <cstdint>
#include <cstring>
#include <type_traits>

// N slots (a power of two) hold at most N - 1 entries, so a probe always meets an empty slot.
// Embedded by value: no allocation. V is a pointer type by default; key 0 marks an empty slot.
template <unsigned N, typename V = void*>
class RyHashTable
{
    static_assert(N >= 2 && (N & (N - 1)) == 0, "slot count must be a power of two");

public:
    using Key = std::uint32_t;
    static constexpr unsigned kSlots = N;
    static constexpr int kCapacity = static_cast<int>(N) - 1;

    RyHashTable() = default;

    // False for key 0, a full table or a key already present (the old value stays).
    bool Insert(Key key, V value)
    {
        if (key == 0 || m_iCount >= kCapacity)
            return false;
        unsigned slot = key & (N - 1);
        while (m_aKeys[slot] != 0)
        {
            if (m_aKeys[slot] == key)
                return false;
            slot = (slot + 1) & (N - 1);
        }
        m_aKeys[slot] = key;
        m_aValues[slot] = value;
        ++m_iCount;
        return true;
    }

    // The slot holding the key, or -1 (key 0 finds nothing).
    int FindSlot(Key key) const
    {
        if (key == 0)
            return -1;
        unsigned slot = key & (N - 1);
        while (m_aKeys[slot] != 0)
        {
            if (m_aKeys[slot] == key)
                return static_cast<int>(slot);
            slot = (slot + 1) & (N - 1);
        }
        return -1;
    }

    // The key's value, or V{} (null) when absent.
    V Find(Key key) const
    {
        const int slot = FindSlot(key);
        return slot < 0 ? V{} : m_aValues[slot];
    }

    // True and the value when present; tells a stored V{} apart from absence.
    bool Lookup(Key key, V* out) const
    {
        const int slot = FindSlot(key);
        if (slot < 0)
            return false;
        *out = m_aValues[slot];
        return true;
    }

    bool Contains(Key key) const { return FindSlot(key) >= 0; }

    // Empties the key's slot and re-inserts the rest of its run so no probe sequence breaks.
    void Remove(Key key)
    {
        const int found = FindSlot(key);
        if (found < 0)
            return;
        unsigned slot = static_cast<unsigned>(found);
        EmptySlot(slot);
        slot = (slot + 1) & (N - 1);
        while (m_aKeys[slot] != 0)
        {
            const Key k = m_aKeys[slot];
            const V v = m_aValues[slot];
            EmptySlot(slot);
            Insert(k, v);
            slot = (slot + 1) & (N - 1);
        }
    }

    void Clear()
    {
        // Every slot is empty whenever the count is 0 (only Insert fills one), so an empty
        // table is left alone: a table of 16384 slots is made and cleared for every CSV read.
        if (m_iCount == 0)
            return;
        std::memset(m_aKeys, 0, sizeof m_aKeys);
        // Plain values (ints, pointers) are zero in every byte when empty.
        if constexpr (std::is_trivially_copyable<V>::value)
            std::memset(m_aValues, 0, sizeof m_aValues);
        else
            for (unsigned i = 0; i < N; ++i)
                m_aValues[i] = V{};
        m_iCount = 0;
    }

    int GetCount() const { return m_iCount; }
    bool IsFull() const { return m_iCount >= kCapacity; }
    Key GetKeyAt(unsigned slot) const { return m_aKeys[slot]; }
    V GetValueAt(unsigned slot) const { return m_aValues[slot]; }

    // Visits the occupied slots in slot order.
    class Iterator
    {
    public:
        explicit Iterator(const RyHashTable& table) : m_pTable(&table) {}

        // The value of the next occupied slot, or V{} when none is left.
        V Next()
        {
            while (++m_iIndex < static_cast<int>(m_uLimit))
            {
                const Key k = m_pTable->m_aKeys[m_iIndex];
                if (k != 0)
                {
                    ++m_iVisited;
                    return m_pTable->Find(k);
                }
            }
            return V{};
        }

        // True while an occupied slot remains; the current key and value after it.
        bool Advance()
        {
            while (++m_iIndex < static_cast<int>(m_uLimit))
                if (m_pTable->m_aKeys[m_iIndex] != 0)
                {
                    ++m_iVisited;
                    return true;
                }
            return false;
        }

        Key GetKey() const { return m_pTable->m_aKeys[m_iIndex]; }
        V GetValue() const { return m_pTable->m_aValues[m_iIndex]; }
        int GetIndex() const { return m_iIndex; }
        int GetVisited() const { return m_iVisited; }

    private:
        const RyHashTable* m_pTable;
        int m_iIndex = -1;
        unsigned m_uLimit = N;
        int m_iVisited = 0;
    };

private:
    void EmptySlot(unsigned slot)
    {
        m_aKeys[slot] = 0;
        m_aValues[slot] = V{};
        --m_iCount;
    }

    int m_iCount = 0;
    V m_aValues[N] = {};
    Key m_aKeys[N] = {};
};
