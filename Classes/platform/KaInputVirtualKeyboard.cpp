// The text-input device: typed characters and delete-backward fanned out to listeners.
#include "KaInputVirtualKeyboard.h"

#include "View.h"

// Receives text from the engine's text input and hands it to registered listeners one byte at a
// time. Attaching and detaching switch the on-screen keyboard state only when the engine accepts
// the request, so the two stay in step.
KaInputVirtualKeyboard* g_pKaInputVirtualKeyboard = nullptr;

KaInputVirtualKeyboard::Listener::~Listener()
{
    if (g_pKaInputVirtualKeyboard != nullptr)
        g_pKaInputVirtualKeyboard->RemoveListener(this);
}

void KaInputVirtualKeyboard::CreateInstance()
{
    if (g_pKaInputVirtualKeyboard == nullptr)
        g_pKaInputVirtualKeyboard = new KaInputVirtualKeyboard();
}

void KaInputVirtualKeyboard::DeleteInstance()
{
    delete g_pKaInputVirtualKeyboard;
    g_pKaInputVirtualKeyboard = nullptr;
}

KaInputVirtualKeyboard::~KaInputVirtualKeyboard()
{
    eng::TextInput::detach(this);
    m_Listeners.Clear();
}

bool KaInputVirtualKeyboard::attachWithIME()
{
    const bool ok = eng::TextInputReceiver::attachWithIME();
    if (ok)
        eng::View::instance().setIMEKeyboardState(true);
    return ok;
}

bool KaInputVirtualKeyboard::detachWithIME()
{
    const bool ok = eng::TextInputReceiver::detachWithIME();
    if (ok)
        eng::View::instance().setIMEKeyboardState(false);
    return ok;
}

void KaInputVirtualKeyboard::insertText(const char* text, std::size_t)
{
    if (text == nullptr)
        return;
    m_Listeners.Dispatch<Listener>([this, text](Listener* l) {
        // A listener may leave the list while handling a character, so its liveness is checked
        // before each further call. Each listener gets the whole text before the next one starts,
        // and a multi-byte UTF-8 character arrives as several calls.
        for (const char* p = text; *p && m_Listeners.IsLive(l); ++p)
            l->OnCharacter(*p);
    });
}

void KaInputVirtualKeyboard::deleteBackward()
{
    m_Listeners.Dispatch<Listener>([](Listener* l) { l->OnDeleteBackward(); });
}
