// Picks one of several int values with probability proportional to its weight.
#include "BoRandomPoolPicker.h"

#include "RyMemoryTracker.h"
#include "RyRandomFast.h"

#include <climits>

BoRandomPoolPicker::~BoRandomPoolPicker() { Clear(); }

void BoRandomPoolPicker::AddValueInt(int value, int weight)
{
    // A total past INT_MAX would wrap and make every later range unreachable.
    if (weight <= 0 || weight > INT_MAX - m_iTotal)
        return;
    RY_MEM_OWNER("BoRandomPoolPicker::AddValueInt");
    m_Ranges.PushBack(new Range{value, m_iTotal, m_iTotal + weight});
    m_iTotal += weight;
}

int BoRandomPoolPicker::PickValue(RyRandomFast* rng)
{
    if (m_iTotal < 1)
        return 0;
    RyRandomFast& source = rng ? *rng : RyRandomFast::GetGlobal();
    const int r = static_cast<int>(source.Next() % static_cast<unsigned>(m_iTotal));
    for (RyList::Node* n = m_Ranges.First(); n != m_Ranges.End(); n = n->pNext)
    {
        const Range* range = static_cast<const Range*>(n->pItem);
        if (range->iStart <= r && range->iEnd > r)
            return range->iValue;
    }
    return 0;
}

void BoRandomPoolPicker::Clear()
{
    for (RyList::Node* n = m_Ranges.First(); n != m_Ranges.End(); n = n->pNext)
    {
        RY_MEM_OWNER("BoRandomPoolPicker::Clear");
        delete static_cast<Range*>(n->pItem);
    }
    m_Ranges.Clear();
    m_iTotal = 0;
}
