// The mouse device: input-library mouse movement (and the wheel) fanned out to listeners.
#pragma once

#include <OIS.h>

#include "KaInputListenerList.h"

class KaInputMouse : public OIS::MouseListener
{
public:
    // What a mouse listener receives; every operation answers "taken".
    class Listener
    {
    public:
        // Leaves the mouse's list.
        virtual ~Listener();
        virtual bool OnMousePressed(const OIS::MouseEvent&, OIS::MouseButtonID) { return false; }
        virtual bool OnMouseReleased(const OIS::MouseEvent&, OIS::MouseButtonID) { return false; }
        virtual bool OnMouseMoved(const OIS::MouseEvent&) { return false; }
    };

    // Creates the singleton when there is none.
    static void CreateInstance();
    // Deletes it; the library's mouse stops calling it.
    static void DeleteInstance();

    KaInputMouse() = default;
    ~KaInputMouse() override;

    void AddListener(Listener* listener) { m_Listeners.Add(listener); }
    void RemoveListener(Listener* listener) { m_Listeners.Remove(listener); }
    bool IsDispatching() const { return m_Listeners.IsDispatching(); }

    // Movement and wheel go to every listener; buttons reach nobody.
    bool mouseMoved(const OIS::MouseEvent& e) override;
    bool mousePressed(const OIS::MouseEvent& e, OIS::MouseButtonID id) override;
    bool mouseReleased(const OIS::MouseEvent& e, OIS::MouseButtonID id) override;

private:
    KaInputListenerList m_Listeners;
};

// Adapter that forwards mouse events to an owner; the owner's operations are chosen in SetOwner
// (by default OnMousePressed, OnMouseReleased and OnMouseMoved).
template <class T>
class KaInputMouseListener : public KaInputMouse::Listener
{
public:
    using ButtonHandler = bool (T::*)(const OIS::MouseEvent&, OIS::MouseButtonID);
    using MoveHandler = bool (T::*)(const OIS::MouseEvent&);

    void SetOwner(T* owner, ButtonHandler pressed = &T::OnMousePressed, ButtonHandler released = &T::OnMouseReleased,
                  MoveHandler moved = &T::OnMouseMoved)
    {
        m_pOwner = owner;
        m_pPressed = pressed;
        m_pReleased = released;
        m_pMoved = moved;
    }
    T* GetOwner() const { return m_pOwner; }
    bool OnMousePressed(const OIS::MouseEvent& e, OIS::MouseButtonID id) override
    {
        return m_pOwner && m_pPressed ? (m_pOwner->*m_pPressed)(e, id) : false;
    }
    bool OnMouseReleased(const OIS::MouseEvent& e, OIS::MouseButtonID id) override
    {
        return m_pOwner && m_pReleased ? (m_pOwner->*m_pReleased)(e, id) : false;
    }
    bool OnMouseMoved(const OIS::MouseEvent& e) override
    {
        return m_pOwner && m_pMoved ? (m_pOwner->*m_pMoved)(e) : false;
    }

private:
    T* m_pOwner = nullptr;
    ButtonHandler m_pPressed = nullptr;
    ButtonHandler m_pReleased = nullptr;
    MoveHandler m_pMoved = nullptr;
};

extern KaInputMouse* g_pKaInputMouse;
