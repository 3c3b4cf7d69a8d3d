// Adapter that forwards a window's named events to an owner's event method.
#pragma once

#include "KaGui.h"

template <class T>
class KaGuiListener : public KaGui::Listener
{
public:
    using Handler = void (T::*)(const KaGuiMessage&);

    void SetOwner(T* owner, Handler handler = &T::OnGuiEvent)
    {
        m_pOwner = owner;
        m_pHandler = handler;
    }
    T* GetOwner() const { return m_pOwner; }
    void OnGuiEvent(const KaGuiMessage& message) override
    {
        if (m_pOwner && m_pHandler)
            (m_pOwner->*m_pHandler)(message);
    }

private:
    T* m_pOwner = nullptr;
    Handler m_pHandler = nullptr;
};
