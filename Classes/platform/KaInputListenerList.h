// The listener list of an input device: fan-out in registration order, with registration
// changes made during a fan-out applied right after it.
#pragma once

#include "RyList.h"

class KaInputListenerList
{
public:
    KaInputListenerList() = default;
    KaInputListenerList(const KaInputListenerList&) = delete;
    KaInputListenerList& operator=(const KaInputListenerList&) = delete;

    // Appends the listener unless listed; during a fan-out it is added when the fan-out ends.
    void Add(void* listener);
    // Unlinks the listener; during a fan-out it gets no further call and leaves the list when
    // the fan-out ends.
    void Remove(void* listener);
    // Unlinks every listener (during a fan-out: when it ends).
    void Clear();
    bool Contains(const void* listener) const;
    // False once the listener was removed (it may be gone): a fan-out stops touching it.
    bool IsLive(const void* listener) const { return !m_Removed.Contains(listener); }
    int GetCount() const { return m_Listeners.GetCount(); }
    // True while a fan-out walks the list.
    bool IsDispatching() const { return m_iDepth > 0; }
    const RyList& GetList() const { return m_Listeners; }

    // Calls f(listener) for every listener in order, skipping those removed meanwhile.
    template <typename T, typename F> void Dispatch(F&& f)
    {
        ++m_iDepth;
        for (RyList::Node* n = m_Listeners.First(); n != m_Listeners.End(); n = n->pNext)
            if (!m_Removed.Contains(n->pItem))
                f(static_cast<T*>(n->pItem));
        if (--m_iDepth == 0)
            ApplyPending();
    }

private:
    void ApplyPending();

    RyList m_Listeners;
    RyList m_Added;   // waiting for the end of the fan-out
    RyList m_Removed; // waiting for the end of the fan-out
    int m_iDepth = 0;
};
