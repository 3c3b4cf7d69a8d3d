// The text-input device: typed characters and delete-backward fanned out to listeners.
#pragma once

#include <cstddef>

#include "KaInputListenerList.h"
#include "TextInput.h"

class KaInputVirtualKeyboard : public eng::TextInputReceiver
{
public:
    // What a text listener receives.
    class Listener
    {
    public:
        // Leaves the device's list.
        virtual ~Listener();
        virtual void OnCharacter(char) {}
        // A second character operation; no device calls it.
        virtual void OnCharacter2(char) {}
        virtual void OnDeleteBackward() {}
        virtual void StoreCharacter(char) {}
        virtual void StoreCharacter2(char) {}
    };

    static void CreateInstance();
    static void DeleteInstance();

    KaInputVirtualKeyboard() = default;
    ~KaInputVirtualKeyboard() override;

    void AddListener(Listener* listener) { m_Listeners.Add(listener); }
    void RemoveListener(Listener* listener) { m_Listeners.Remove(listener); }
    bool IsDispatching() const { return m_Listeners.IsDispatching(); }
    // Kept for the root scene's start-up, which clears the flag; the list keeps its own.
    void SetDispatching(bool) {}

    // Starts text input for this device and opens the on-screen keyboard state.
    bool attachWithIME() override;
    // Stops text input and closes the on-screen keyboard state.
    bool detachWithIME() override;
    // Every listener gets OnCharacter for each byte of the text up to its terminating zero.
    void insertText(const char* text, std::size_t len) override;
    void deleteBackward() override;

private:
    KaInputListenerList m_Listeners;
};

// Adapter that forwards characters to an owner (by default OnCharacter, OnCharacter2 and
// OnDeleteBackward), keeping the last two characters.
template <class T>
class KaInputVirtualKeyboardListener : public KaInputVirtualKeyboard::Listener
{
public:
    using CharHandler = void (T::*)(char);
    using DeleteHandler = void (T::*)();

    void SetOwner(T* owner, CharHandler character = &T::OnCharacter, CharHandler character2 = &T::OnCharacter2,
                  DeleteHandler deleteBackward = &T::OnDeleteBackward)
    {
        m_pOwner = owner;
        m_pCharacter = character;
        m_pCharacter2 = character2;
        m_pDelete = deleteBackward;
    }
    T* GetOwner() const { return m_pOwner; }
    void OnCharacter(char c) override
    {
        m_cLast = c;
        if (m_pOwner && m_pCharacter)
            (m_pOwner->*m_pCharacter)(c);
    }
    void OnCharacter2(char c) override
    {
        m_cLast2 = c;
        if (m_pOwner && m_pCharacter2)
            (m_pOwner->*m_pCharacter2)(c);
    }
    void OnDeleteBackward() override
    {
        if (m_pOwner && m_pDelete)
            (m_pOwner->*m_pDelete)();
    }
    void StoreCharacter(char c) override { m_cLast = c; }
    void StoreCharacter2(char c) override { m_cLast2 = c; }
    char GetLastCharacter() const { return m_cLast; }
    char GetLastCharacter2() const { return m_cLast2; }

private:
    T* m_pOwner = nullptr;
    CharHandler m_pCharacter = nullptr;
    CharHandler m_pCharacter2 = nullptr;
    DeleteHandler m_pDelete = nullptr;
    char m_cLast = 0;
    char m_cLast2 = 0;
};

extern KaInputVirtualKeyboard* g_pKaInputVirtualKeyboard;
