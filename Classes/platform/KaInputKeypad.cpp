// The keypad device: an input layer whose back (Escape) and menu (F1) keys go to listeners.
#include "KaInputKeypad.h"

KaInputKeypad* g_pKaInputKeypad = nullptr;

KaInputKeypad::Listener::~Listener()
{
    if (g_pKaInputKeypad != nullptr)
        g_pKaInputKeypad->RemoveListener(this);
}

void KaInputKeypad::CreateInstance() { CreateLayer(g_pKaInputKeypad); }

void KaInputKeypad::DeleteInstance() { DeleteLayer(g_pKaInputKeypad); }

KaInputKeypad::~KaInputKeypad()
{
    if (g_pKaInputKeypad == this)
        g_pKaInputKeypad = nullptr;
}

void KaInputKeypad::keyBackClicked()
{
    m_Listeners.Dispatch<Listener>([](Listener* l) { l->OnKeyBackClicked(); });
}

void KaInputKeypad::keyMenuClicked()
{
    m_Listeners.Dispatch<Listener>([](Listener* l) { l->OnKeyMenuClicked(); });
}
