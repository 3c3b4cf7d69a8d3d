// Fixed-capacity array of item pointers on the untracked heap (decks and the worker pool).
#pragma once

#include <cstdlib>

// Appending to a full array does nothing; reading at or beyond the count gives null.
template <typename T> class RyArray
{
public:
    RyArray() = default;
    explicit RyArray(int capacity) { Allocate(capacity); }
    RyArray(const RyArray&) = delete;
    RyArray& operator=(const RyArray&) = delete;
    ~RyArray() { Release(); }

    // Drops any old buffer and makes an empty one of the given capacity.
    void Allocate(int capacity)
    {
        Release();
        if (capacity > 0)
        {
            m_ppItems = static_cast<T**>(std::calloc(static_cast<std::size_t>(capacity), sizeof(T*)));
            m_iCapacity = m_ppItems ? capacity : 0;
        }
    }
    // Frees the buffer; the items are the caller's.
    void Release()
    {
        std::free(m_ppItems);
        m_ppItems = nullptr;
        m_iCapacity = 0;
        m_iCount = 0;
    }
    // Forgets the items, keeps the buffer.
    void Clear()
    {
        for (int i = 0; i < m_iCount; ++i)
            m_ppItems[i] = nullptr;
        m_iCount = 0;
    }
    bool Append(T* item)
    {
        if (m_iCount >= m_iCapacity)
            return false;
        m_ppItems[m_iCount++] = item;
        return true;
    }
    T* Get(int index) const
    {
        return (index >= 0 && index < m_iCount) ? m_ppItems[index] : nullptr;
    }
    void Set(int index, T* item)
    {
        if (index >= 0 && index < m_iCount)
            m_ppItems[index] = item;
    }
    int GetCount() const { return m_iCount; }
    int GetCapacity() const { return m_iCapacity; }
    bool IsFull() const { return m_iCount >= m_iCapacity; }

private:
    T** m_ppItems = nullptr;
    int m_iCapacity = 0;
    int m_iCount = 0;
};
