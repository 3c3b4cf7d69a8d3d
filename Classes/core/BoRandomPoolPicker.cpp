// Picks one of several int values with probability proportional to its weight.
#include "BoRandomPoolPicker.h"

#include "RyRandomFast.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <new>

// Lays the weights end to end as half-open ranges covering 0 to total - 1, so that one draw below
// the total falls in exactly one range. Ranges live in the inline array until it is full, then in
// a malloc block that Clear frees.
BoRandomPoolPicker::~BoRandomPoolPicker() { Clear(); }

void BoRandomPoolPicker::AddValueInt(int value, int weight)
{
    // A total past INT_MAX would wrap and make every later range unreachable.
    if (weight <= 0 || weight > INT_MAX - m_iTotal)
        return;
    if (m_iCount == m_iCapacity)
    {
        const int capacity = m_iCapacity * 2;
        Range* grown = static_cast<Range*>(std::malloc(sizeof(Range) * static_cast<std::size_t>(capacity)));
        // Thrown before any member changes, so the picker keeps its earlier ranges.
        if (grown == nullptr)
            throw std::bad_alloc();
        std::memcpy(grown, m_pRanges, sizeof(Range) * static_cast<std::size_t>(m_iCount));
        if (m_pRanges != m_aInline)
            std::free(m_pRanges);
        m_pRanges = grown;
        m_iCapacity = capacity;
    }
    // Weights 3 and then 5 give [0, 3) and [3, 8) with a total of 8; a draw of 3 picks the second.
    m_pRanges[m_iCount++] = Range{value, m_iTotal, m_iTotal + weight};
    m_iTotal += weight;
}

int BoRandomPoolPicker::PickValue(RyRandomFast* rng)
{
    if (m_iTotal < 1)
        return 0;
    RyRandomFast& source = rng ? *rng : RyRandomFast::GetGlobal();
    const int r = static_cast<int>(source.Next() % static_cast<unsigned>(m_iTotal));
    for (int i = 0; i < m_iCount; ++i)
    {
        const Range& range = m_pRanges[i];
        if (range.iStart <= r && range.iEnd > r)
            return range.iValue;
    }
    return 0;
}

void BoRandomPoolPicker::Clear()
{
    if (m_pRanges != m_aInline)
        std::free(m_pRanges);
    // Back to the inline array, so the picker can be filled again.
    m_pRanges = m_aInline;
    m_iCount = 0;
    m_iCapacity = kInlineRanges;
    m_iTotal = 0;
}
