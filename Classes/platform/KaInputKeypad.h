// The keypad device: an input layer whose back (Escape) and menu (F1) keys go to listeners.
#pragma once

#include "KaInputLayer.h"

class KaInputKeypad : public KaInputLayer
{
public:
    // What a keypad listener receives.
    class Listener
    {
    public:
        // Leaves the device's list.
        virtual ~Listener();
        virtual bool OnKeyBackClicked() { return false; }
        virtual bool OnKeyMenuClicked() { return false; }
    };

    // Creates the layer, with no parent (nothing when it exists).
    static void CreateInstance();
    // Detaches the layer from its scene, empties its list and deletes it.
    static void DeleteInstance();

    KaInputKeypad() = default;
    ~KaInputKeypad() override;

    void AddListener(Listener* listener) { m_Listeners.Add(listener); }
    void RemoveListener(Listener* listener) { m_Listeners.Remove(listener); }

    void EnableKeypad(bool enabled) { setKeypadEnabled(enabled); }

    void keyBackClicked() override;
    void keyMenuClicked() override;
};

// Adapter that forwards the two keys to an owner (by default OnKeyBackClicked and
// OnKeyMenuClicked).
template <class T>
class KaInputKeypadListener : public KaInputKeypad::Listener
{
public:
    using Handler = bool (T::*)();

    void SetOwner(T* owner, Handler back = &T::OnKeyBackClicked, Handler menu = &T::OnKeyMenuClicked)
    {
        m_pOwner = owner;
        m_pBack = back;
        m_pMenu = menu;
    }
    T* GetOwner() const { return m_pOwner; }
    bool OnKeyBackClicked() override { return m_pOwner && m_pBack ? (m_pOwner->*m_pBack)() : false; }
    bool OnKeyMenuClicked() override { return m_pOwner && m_pMenu ? (m_pOwner->*m_pMenu)() : false; }

private:
    T* m_pOwner = nullptr;
    Handler m_pBack = nullptr;
    Handler m_pMenu = nullptr;
};

extern KaInputKeypad* g_pKaInputKeypad;
