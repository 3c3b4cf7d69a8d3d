// The keyboard device: input-library key events fanned out to listeners, with key auto-repeat.
#include "KaInputKeyboard.h"

#include <cstdint>

#include "KaInputOisManager.h"

// Passes each key press and release to the registered listeners and, for keys a listener marked as
// repeating, calls its OnKeyPressed again while the key stays held. keyPressed creates a countdown
// owned by that listener, UpdateKeyRepeats runs it down and keyReleased deletes it. Because a
// callback may unregister or even destroy its listener, the code asks m_Listeners.IsLive before
// touching that listener again.
KaInputKeyboard* g_pKaInputKeyboard = nullptr;

namespace
{
// The code travels in the pointer's own bits, so the result is only compared, never dereferenced
// or deleted.
void* KeyItem(int key) { return reinterpret_cast<void*>(static_cast<std::intptr_t>(key)); }

bool HasActiveRepeat(const KaInputKeyboard::Listener& l, int key)
{
    for (RyList::Node* n = l.m_ActiveRepeats.First(); n != l.m_ActiveRepeats.End(); n = n->pNext)
        if (static_cast<KaKeyRepeat*>(n->pItem)->iKeyCode == key)
            return true;
    return false;
}
} // namespace

KaInputKeyboard::Listener::~Listener()
{
    DestroyKeyRepeastList();
    // The pointer is null after DeleteInstance, so a listener may be destroyed later than the
    // keyboard.
    if (g_pKaInputKeyboard != nullptr)
        g_pKaInputKeyboard->RemoveListener(this);
}

void KaInputKeyboard::Listener::AddRepeatKey(OIS::KeyCode key)
{
    if (!IsRepeatKey(key))
        m_RepeatKeys.PushBack(KeyItem(key));
}

bool KaInputKeyboard::Listener::IsRepeatKey(int key) const
{
    return m_RepeatKeys.Contains(KeyItem(key));
}

void KaInputKeyboard::Listener::DestroyKeyRepeastList()
{
    // Only the items are freed in the walk; the nodes stay valid until Clear, which also makes a
    // second call harmless.
    for (RyList::Node* n = m_ActiveRepeats.First(); n != m_ActiveRepeats.End(); n = n->pNext)
        delete static_cast<KaKeyRepeat*>(n->pItem);
    m_ActiveRepeats.Clear();
}

void KaInputKeyboard::CreateInstance()
{
    if (g_pKaInputKeyboard == nullptr)
        g_pKaInputKeyboard = new KaInputKeyboard();
}

void KaInputKeyboard::DeleteInstance()
{
    delete g_pKaInputKeyboard;
    g_pKaInputKeyboard = nullptr;
}

KaInputKeyboard::~KaInputKeyboard()
{
    if (g_pKaInputOisManager != nullptr)
        if (OIS::Keyboard* device = g_pKaInputOisManager->GetKeyboard())
            if (device->getEventCallback() == this)
                device->setEventCallback(nullptr);
    m_Listeners.Clear();
}

void KaInputKeyboard::AddListener(Listener* listener) { m_Listeners.Add(listener); }

void KaInputKeyboard::RemoveListener(Listener* listener) { m_Listeners.Remove(listener); }

void KaInputKeyboard::UpdateKeyRepeats(float dt)
{
    // Every held repeat key counts down and fires on its own; a long frame fires it once and
    // starts a fresh period rather than firing a burst.
    m_Listeners.Dispatch<Listener>([this, dt](Listener* l) {
        for (RyList::Node* n = l->m_ActiveRepeats.First(); n != l->m_ActiveRepeats.End(); n = n->pNext)
        {
            KaKeyRepeat* r = static_cast<KaKeyRepeat*>(n->pItem);
            r->fSecondsLeft -= dt;
        }
        // The callbacks below may release keys (which deletes repeats), so collect first.
        int due[256];
        int count = 0;
        for (RyList::Node* n = l->m_ActiveRepeats.First(); n != l->m_ActiveRepeats.End() && count < 256; n = n->pNext)
        {
            KaKeyRepeat* r = static_cast<KaKeyRepeat*>(n->pItem);
            if (r->fSecondsLeft <= 0.0f)
            {
                // With a 0.25 s period, 0.05 s left and a 0.1 s frame, the counter falls to -0.05
                // and restarts at 0.20, which keeps the rhythm; after a 0.6 s frame it would still
                // be -0.30, so it restarts at 0.25.
                r->fSecondsLeft += l->m_fRepeatPeriod;
                if (r->fSecondsLeft <= 0.0f)
                    r->fSecondsLeft = l->m_fRepeatPeriod;
                due[count++] = r->iKeyCode;
            }
        }
        // Liveness is tested first because the previous callback may have destroyed l; a key that
        // callback released is then skipped.
        for (int i = 0; i < count && m_Listeners.IsLive(l); ++i)
            if (HasActiveRepeat(*l, due[i]))
                l->OnKeyPressed(static_cast<OIS::KeyCode>(due[i]));
    });
}

bool KaInputKeyboard::keyPressed(const OIS::KeyEvent& e)
{
    const int key = e.key;
    m_Listeners.Dispatch<Listener>([this, key](Listener* l) {
        l->OnKeyPressed(static_cast<OIS::KeyCode>(key));
        // Another press of a key already held leaves its countdown alone, so there is one per key
        // and listener.
        if (m_Listeners.IsLive(l) && l->IsRepeatKey(key) && !HasActiveRepeat(*l, key))
        {
            KaKeyRepeat* r = new KaKeyRepeat();
            r->iKeyCode = key;
            r->fSecondsLeft = l->m_fRepeatPeriod;
            l->m_ActiveRepeats.PushBack(r);
        }
    });
    return true;
}

bool KaInputKeyboard::keyReleased(const OIS::KeyEvent& e)
{
    const int key = e.key;
    m_Listeners.Dispatch<Listener>([this, key](Listener* l) {
        l->OnKeyReleased(static_cast<OIS::KeyCode>(key));
        if (!m_Listeners.IsLive(l))
            return;
        for (RyList::Node* n = l->m_ActiveRepeats.First(); n != l->m_ActiveRepeats.End();)
        {
            KaKeyRepeat* r = static_cast<KaKeyRepeat*>(n->pItem);
            if (r->iKeyCode == key)
            {
                delete r;
                // RemoveNode returns the node to go on with, so pNext is not read from an unlinked
                // node.
                n = l->m_ActiveRepeats.RemoveNode(n);
            }
            else
                n = n->pNext;
        }
    });
    return true;
}
