// The game screen's input router: windows first, the HUD's player guides always, the board
// (camera, parking spots, the touched piece) only when no window took the event.
#include "KaInputDispatcher.h"

#include "Touch.h"

// Takes input from the touch, gesture, keypad, keyboard, mouse and UI button adapters, puts each
// routed event into a fresh packet and sends it through Dispatch. While nothing is captured, a
// packet goes to the GUIs and guides first and then to the camera, parking spots and actors. A
// began touch that hits an actor captures it, and later packets bypass the windows until a
// touch-ended packet arrives. SetTargets has to come before RegisterListeners, since the UI button
// adapter is added through the targets. Packets live on the stack for one Dispatch call, so
// receivers must not keep their address.
KaInputDispatcher* g_pKaInputDispatcher = nullptr;

void KaInputDispatcher::CreateInstance()
{
    if (g_pKaInputDispatcher == nullptr)
        g_pKaInputDispatcher = new KaInputDispatcher();
}

void KaInputDispatcher::DeleteInstance()
{
    if (g_pKaInputDispatcher == nullptr)
        return;
    // The devices hold pointers to adapters that are members of this object, so they must let go
    // before the delete frees them.
    g_pKaInputDispatcher->UnregisterListeners();
    delete g_pKaInputDispatcher;
    g_pKaInputDispatcher = nullptr;
}

KaInputDispatcher::KaInputDispatcher()
{
    // The owners are set before any registration; the gesture adapter, for one, drops its events
    // while it has no owner.
    m_MouseListener.SetOwner(this);
    m_KeyboardListener.SetOwner(this);
    m_TouchListener.SetOwner(this);
    m_GestureListener.SetOwner(this);
    m_UiButtonListener.SetOwner(this);
    m_KeypadListener.SetOwner(this);
}

KaInputDispatcher::~KaInputDispatcher()
{
    // The targets are used even here, so they must outlive the dispatcher or be set to null first.
    if (m_pTargets != nullptr)
        m_pTargets->RemoveUiButtonListener(&m_UiButtonListener);
}

void KaInputDispatcher::RegisterListeners(eng::Node* layer)
{
    m_pLayer = layer;
    // A device that does not exist is skipped and not tried again later, so the devices must be
    // created before this call.
    if (g_pKaInputTouch != nullptr)
        g_pKaInputTouch->AddListener(&m_TouchListener);
    if (g_pKaInputGesture != nullptr)
        g_pKaInputGesture->AddListener(&m_GestureListener);
    if (g_pKaInputKeypad != nullptr)
        g_pKaInputKeypad->AddListener(&m_KeypadListener);
    if (g_pKaInputKeyboard != nullptr)
        g_pKaInputKeyboard->AddListener(&m_KeyboardListener);
    if (g_pKaInputMouse != nullptr)
        g_pKaInputMouse->AddListener(&m_MouseListener);
    if (m_pTargets != nullptr)
        m_pTargets->AddUiButtonListener(&m_UiButtonListener);
    // Dispatch turns packets away until this has run once. Registering again also gives up a
    // capture in progress.
    m_iCaptureState = kFree;
}

void KaInputDispatcher::UnregisterListeners()
{
    if (m_pTargets != nullptr)
        m_pTargets->RemoveUiButtonListener(&m_UiButtonListener);
    if (g_pKaInputTouch != nullptr)
        g_pKaInputTouch->RemoveListener(&m_TouchListener);
    if (g_pKaInputKeypad != nullptr)
        g_pKaInputKeypad->RemoveListener(&m_KeypadListener);
    // This runs even when the keyboard device is already gone.
    m_KeyboardListener.DestroyKeyRepeastList();
    if (g_pKaInputKeyboard != nullptr)
        g_pKaInputKeyboard->RemoveListener(&m_KeyboardListener);
    if (g_pKaInputMouse != nullptr)
        g_pKaInputMouse->RemoveListener(&m_MouseListener);
    if (g_pKaInputGesture != nullptr)
        g_pKaInputGesture->RemoveListener(&m_GestureListener);
}

// --- event operations: one zeroed packet each ---

bool KaInputDispatcher::OnUiButtonPressed(KaUiButton* button)
{
    InputPacket p;
    p.pUiButtonPressed = button;
    return Dispatch(&p);
}

bool KaInputDispatcher::OnUiButtonReleasedInside(KaUiButton* button)
{
    InputPacket p;
    p.pUiButtonReleasedInside = button;
    return Dispatch(&p);
}

bool KaInputDispatcher::OnUiButtonReleasedOutside(KaUiButton* button)
{
    InputPacket p;
    p.pUiButtonReleasedOutside = button;
    return Dispatch(&p);
}

// A packet has no field for drags, so they are not routed.
bool KaInputDispatcher::OnUiButtonDragged(KaUiButton*) { return false; }

bool KaInputDispatcher::OnTouchesBegan(RyList* touches)
{
    InputPacket p;
    p.pTouchesBegan = touches;
    // The routing result is dropped: the touch adapter is told false even when a window took the
    // packet. Gestures, keypad keys and mouse moves do the same, while UI buttons and keyboard
    // keys return the real result.
    Dispatch(&p);
    return false;
}

bool KaInputDispatcher::OnTouchesEnded(RyList* touches)
{
    InputPacket p;
    p.pTouchesEnded = touches;
    Dispatch(&p);
    return false;
}

bool KaInputDispatcher::OnTouchesMoved(RyList* touches)
{
    InputPacket p;
    p.pTouchesMoved = touches;
    Dispatch(&p);
    return false;
}

bool KaInputDispatcher::OnGestureBegan(KaGesture* gesture)
{
    InputPacket p;
    p.pGestureBegan = gesture;
    Dispatch(&p);
    return false;
}

bool KaInputDispatcher::OnGestureEnded(KaGesture* gesture)
{
    InputPacket p;
    p.pGestureEnded = gesture;
    Dispatch(&p);
    return false;
}

bool KaInputDispatcher::OnGestureMoved(KaGesture* gesture)
{
    InputPacket p;
    p.pGestureMoved = gesture;
    Dispatch(&p);
    return false;
}

bool KaInputDispatcher::OnKeyBackClicked()
{
    InputPacket p;
    p.bKeypadBack = 1;
    Dispatch(&p);
    return false;
}

bool KaInputDispatcher::OnKeyMenuClicked()
{
    InputPacket p;
    p.bKeypadMenu = 1;
    Dispatch(&p);
    return false;
}

bool KaInputDispatcher::OnKeyPressed(OIS::KeyCode key)
{
    InputPacket p;
    p.iKeyDown = key;
    return Dispatch(&p);
}

bool KaInputDispatcher::OnKeyReleased(OIS::KeyCode key)
{
    InputPacket p;
    p.iKeyUp = key;
    return Dispatch(&p);
}

// Mouse buttons are not routed; only motion and the wheel reach Dispatch.
bool KaInputDispatcher::OnMousePressed(const OIS::MouseEvent&, OIS::MouseButtonID) { return false; }

bool KaInputDispatcher::OnMouseReleased(const OIS::MouseEvent&, OIS::MouseButtonID) { return false; }

bool KaInputDispatcher::OnMouseMoved(const OIS::MouseEvent& e)
{
    // The cast only satisfies the event's constructor, which wants a non-const device. The packet
    // points at this local event, so the pointer is valid only during Dispatch.
    const OIS::MouseEvent copy(const_cast<OIS::Object*>(e.device), e.state);
    InputPacket p;
    p.iMouseRelX = copy.state.X.rel;
    p.iMouseRelY = copy.state.Y.rel;
    p.iMouseWheel = copy.state.Z.rel;
    p.pMouseEvent = &copy;
    Dispatch(&p);
    return false;
}

// --- routing ---

bool KaInputDispatcher::Dispatch(InputPacket* packet)
{
    if (m_pTargets == nullptr || m_iCaptureState == kUnregistered)
        return false;
    Targets& t = *m_pTargets;
    // The gameplay camera can be null even while the camera manager exists, so each use below
    // depends on this pointer.
    KaCameraGameplay* camera = t.HasCameraManager() ? t.GetGameplayCamera() : nullptr;

    if (m_iCaptureState == kCaptured)
    {
        // The touched piece holds the input until its touch ends; no window sees it meanwhile.
        if (camera != nullptr && t.ActorIsWorker(m_pCapturedActor))
        {
            // The mode is set again for each packet of a worker's capture, before the camera reads
            // the packet, so the camera handles it in edge-pan mode.
            t.CameraSetMode(camera, kCameraModeEdgePan);
            t.CameraHandleInput(camera, packet);
        }
        const bool taken = t.ActorHandleTouch(m_pCapturedActor, packet);
        // Any touch-ended packet ends the capture, whichever finger it came from. The actor has
        // already received it above, so it sees the end of its own touch.
        if (packet->pTouchesEnded != nullptr)
        {
            if (camera != nullptr)
                t.CameraSetMode(camera, kCameraModeNormal);
            m_iCaptureState = kFree;
            m_pCapturedActor = nullptr;
        }
        return taken;
    }

    // The global GUI sees a packet only when the game GUI did not take it.
    bool taken = t.GameGuiHandleInputPacket(packet);
    if (!taken)
        taken = t.GlobalGuiHandleInputPacket(packet);
    // The guides are called outside the test for taken, so they also see packets a window has
    // used. Joining this to the chain above would hide those from them.
    if (t.PlayerGuidesHandleInput(packet))
        taken = true;
    if (taken)
        return true;

    if (camera != nullptr)
        t.CameraHandleInput(camera, packet);
    // Spots win over actors: PickActor runs either way, but its result counts only when no spot
    // took the packet.
    const bool spotTaken = TouchWorkerParkingSpots(packet);
    KaActorVisible* picked = PickActor(packet);
    if (!spotTaken && picked != nullptr)
    {
        m_pCapturedActor = picked;
        // The actor gets the began touch here because the capture branch only passes on later
        // packets. Its answer is ignored, so the capture stands even if it returns false.
        t.ActorHandleTouch(picked, packet);
        m_iCaptureState = kCaptured;
    }
    // This reports parking spots only; a touch that captured an actor still returns false.
    return spotTaken;
}

bool KaInputDispatcher::TouchWorkerParkingSpots(InputPacket* packet)
{
    return m_pTargets != nullptr && m_pTargets->TouchWorkerParkingSpots(packet);
}

KaActorVisible* KaInputDispatcher::PickActor(InputPacket* packet)
{
    // Packets without began touches pick nothing, so a finger sliding onto an actor does not
    // capture it.
    if (m_pTargets == nullptr || packet->pTouchesBegan == nullptr || !m_pTargets->HasCameraManager())
        return nullptr;
    Targets& t = *m_pTargets;
    KaCameraGameplay* camera = t.GetGameplayCamera();
    if (camera == nullptr)
        return nullptr;
    RyList* touches = packet->pTouchesBegan;
    eng::Vec2 point;
    // Touches arrive in view coordinates, while the camera conversion expects GL coordinates.
    if (!touches->IsEmpty())
        point = KaInputTouch::ConvertToGl(static_cast<eng::Touch*>(touches->FrontItem())->getLocationInView());
    const eng::Vec2 world = t.CameraScreenToWorld(camera, point);

    std::vector<KaActorVisible*> actors;
    t.GetTouchableActors(actors);
    RyList candidates;
    for (KaActorVisible* a : actors)
        candidates.PushBack(a)->iPriority = t.GetActorZOrder(a);
    candidates.SortByKey();
    // The list is sorted by z and walked from its end, so the front actor is tested first. With z
    // values 5, 9 and 2 the order of tests is 9, 5, 2, and a point inside both 9 and 5 picks 9.
    for (RyList::Node* n = candidates.Last(); n != candidates.End(); n = n->pPrev)
    {
        KaActorVisible* a = static_cast<KaActorVisible*>(n->pItem);
        if (t.ActorHitTest(a, world))
            return a;
    }
    return nullptr;
}
