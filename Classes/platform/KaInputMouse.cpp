// The mouse device: input-library mouse movement (and the wheel) fanned out to listeners.
#include "KaInputMouse.h"

#include "KaInputOisManager.h"

// Hands mouse movement to the registered listeners in order, while button events stop here. The
// singleton is not the device itself but a callback for the mouse that the input manager holds, so
// its destructor has to unhook it.
KaInputMouse* g_pKaInputMouse = nullptr;

KaInputMouse::Listener::~Listener()
{
    if (g_pKaInputMouse != nullptr)
        g_pKaInputMouse->RemoveListener(this);
}

void KaInputMouse::CreateInstance()
{
    if (g_pKaInputMouse == nullptr)
        g_pKaInputMouse = new KaInputMouse();
}

void KaInputMouse::DeleteInstance()
{
    delete g_pKaInputMouse;
    g_pKaInputMouse = nullptr;
}

KaInputMouse::~KaInputMouse()
{
    // Only this object's own hook is cleared; if the manager is already gone there is no device to
    // ask.
    if (g_pKaInputOisManager != nullptr)
        if (OIS::Mouse* device = g_pKaInputOisManager->GetMouse())
            if (device->getEventCallback() == this)
                device->setEventCallback(nullptr);
    m_Listeners.Clear();
}

bool KaInputMouse::mouseMoved(const OIS::MouseEvent& e)
{
    // The listeners' answers are dropped, so a true from one does not keep the event from the
    // next.
    m_Listeners.Dispatch<Listener>([&e](Listener* l) { l->OnMouseMoved(e); });
    return true;
}

bool KaInputMouse::mousePressed(const OIS::MouseEvent&, OIS::MouseButtonID) { return true; }

bool KaInputMouse::mouseReleased(const OIS::MouseEvent&, OIS::MouseButtonID) { return true; }
