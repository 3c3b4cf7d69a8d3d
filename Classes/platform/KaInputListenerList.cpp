// The listener list of an input device: fan-out in registration order, with registration
// changes made during a fan-out applied right after it.
#include "KaInputListenerList.h"

// Holds a device's listeners without duplicates and without owning them. While Dispatch walks the
// list, Add, Remove and Clear only note the change in m_Added or m_Removed, and the outermost
// Dispatch then calls ApplyPending to carry it out.
void KaInputListenerList::Add(void* listener)
{
    if (listener == nullptr)
        return;
    if (IsDispatching())
    {
        // Adding back a listener removed in the same fan-out cancels the removal, so it keeps its
        // place in the order.
        m_Removed.Remove(listener);
        if (!m_Listeners.Contains(listener) && !m_Added.Contains(listener))
            m_Added.PushBack(listener);
        return;
    }
    if (!m_Listeners.Contains(listener))
        m_Listeners.Insert(listener);
}

void KaInputListenerList::Remove(void* listener)
{
    if (listener == nullptr)
        return;
    if (IsDispatching())
    {
        m_Added.Remove(listener);
        if (m_Listeners.Contains(listener) && !m_Removed.Contains(listener))
            m_Removed.PushBack(listener);
        return;
    }
    m_Listeners.Remove(listener);
}

void KaInputListenerList::Clear()
{
    if (IsDispatching())
    {
        m_Added.Clear();
        // Nodes are marked, not unlinked, since the running walk still follows their pNext.
        for (RyList::Node* n = m_Listeners.First(); n != m_Listeners.End(); n = n->pNext)
            if (!m_Removed.Contains(n->pItem))
                m_Removed.PushBack(n->pItem);
        return;
    }
    m_Listeners.Clear();
    m_Added.Clear();
    m_Removed.Clear();
}

bool KaInputListenerList::Contains(const void* listener) const
{
    // Answers as if the pending changes were already applied.
    return (m_Listeners.Contains(listener) && !m_Removed.Contains(listener)) || m_Added.Contains(listener);
}

void KaInputListenerList::ApplyPending()
{
    for (RyList::Node* n = m_Removed.First(); n != m_Removed.End(); n = n->pNext)
        m_Listeners.Remove(n->pItem);
    m_Removed.Clear();
    for (RyList::Node* n = m_Added.First(); n != m_Added.End(); n = n->pNext)
        if (!m_Listeners.Contains(n->pItem))
            m_Listeners.Insert(n->pItem);
    m_Added.Clear();
}
