// The game screen's input router: windows first, the HUD's player guides always, the board
// (camera, parking spots, the touched piece) only when no window took the event.
#pragma once

#include <OIS.h>

#include <cstdint>
#include <vector>

#include "KaInputGesture.h"
#include "KaInputKeyboard.h"
#include "KaInputKeypad.h"
#include "KaInputMouse.h"
#include "KaInputTouch.h"
#include "KaUiButtonListener.h"
#include "Types.h"

class KaActorVisible;
class KaCameraGameplay;

class KaInputDispatcher
{
public:
    // Capture states.
    static constexpr int kFree = 0;
    static constexpr int kCaptured = 1;
    static constexpr int kUnregistered = 2;
    // Gameplay camera modes set while a worker is dragged and after.
    static constexpr int kCameraModeNormal = 0;
    static constexpr int kCameraModeEdgePan = 2;

    // One input event as every receiver gets it: exactly one event field is set.
    class InputPacket
    {
    public:
        virtual ~InputPacket() = default;
        int iKeyDown = 0;
        int iKeyUp = 0;
        RyList* pTouchesBegan = nullptr;
        RyList* pTouchesEnded = nullptr;
        RyList* pTouchesMoved = nullptr;
        KaGesture* pGestureBegan = nullptr;
        KaGesture* pGestureEnded = nullptr;
        KaGesture* pGestureMoved = nullptr;
        KaUiButton* pUiButtonPressed = nullptr;
        KaUiButton* pUiButtonReleasedInside = nullptr;
        KaUiButton* pUiButtonReleasedOutside = nullptr;
        int iMouseRelX = 0;
        int iMouseRelY = 0;
        int iMouseWheel = 0;
        std::uint8_t bKeypadBack = 0;
        std::uint8_t bKeypadMenu = 0;
        const OIS::MouseEvent* pMouseEvent = nullptr;
    };

    // The receivers of the game screen, supplied by the in-game state (the presentation
    // libraries implement them); every default is "absent".
    class Targets
    {
    public:
        virtual ~Targets() = default;
        // The in-game core state's GUI manager; true when it took the packet.
        virtual bool GameGuiHandleInputPacket(InputPacket*) { return false; }
        // The global GUI manager.
        virtual bool GlobalGuiHandleInputPacket(InputPacket*) { return false; }
        // Every HUD player guide in the HUD's order; true when any took it.
        virtual bool PlayerGuidesHandleInput(InputPacket*) { return false; }
        // True while the camera manager exists.
        virtual bool HasCameraManager() { return false; }
        // The camera manager's gameplay camera, or null.
        virtual KaCameraGameplay* GetGameplayCamera() { return nullptr; }
        virtual bool CameraHandleInput(KaCameraGameplay*, InputPacket*) { return false; }
        virtual void CameraSetMode(KaCameraGameplay*, int) {}
        // A GL-coordinate screen point in world units.
        virtual eng::Vec2 CameraScreenToWorld(KaCameraGameplay*, const eng::Vec2& p) { return p; }
        // Every worker parking spot of every human seat of the first local client; true when
        // at least one took it.
        virtual bool TouchWorkerParkingSpots(InputPacket*) { return false; }
        // The actor sorter's touchable actors that are visible actors, in its order.
        virtual void GetTouchableActors(std::vector<KaActorVisible*>&) {}
        virtual int GetActorZOrder(KaActorVisible*) { return 0; }
        virtual bool ActorHitTest(KaActorVisible*, const eng::Vec2&) { return false; }
        virtual bool ActorIsWorker(KaActorVisible*) { return false; }
        virtual bool ActorHandleTouch(KaActorVisible*, InputPacket*) { return false; }
        // Registration with the HUD's UI button manager.
        virtual void AddUiButtonListener(KaUiButtonManagerListener*) {}
        virtual void RemoveUiButtonListener(KaUiButtonManagerListener*) {}
    };

    static void CreateInstance();
    // Unregisters, then deletes the singleton.
    static void DeleteInstance();

    KaInputDispatcher();
    KaInputDispatcher(const KaInputDispatcher&) = delete;
    KaInputDispatcher& operator=(const KaInputDispatcher&) = delete;
    virtual ~KaInputDispatcher();

    // The game screen's receivers (not owned; null for none).
    void SetTargets(Targets* targets) { m_pTargets = targets; }
    Targets* GetTargets() const { return m_pTargets; }

    // Registers the adapters with the devices and the UI button manager; capture becomes free.
    void RegisterListeners(eng::Node* layer);
    void UnregisterListeners();

    virtual bool OnUiButtonPressed(KaUiButton* button);
    virtual bool OnUiButtonReleasedInside(KaUiButton* button);
    virtual bool OnUiButtonReleasedOutside(KaUiButton* button);
    virtual bool OnUiButtonDragged(KaUiButton* button);
    virtual bool OnTouchesBegan(RyList* touches);
    virtual bool OnTouchesEnded(RyList* touches);
    virtual bool OnTouchesMoved(RyList* touches);
    virtual bool OnGestureBegan(KaGesture* gesture);
    virtual bool OnGestureEnded(KaGesture* gesture);
    virtual bool OnGestureMoved(KaGesture* gesture);
    virtual bool OnKeyBackClicked();
    virtual bool OnKeyMenuClicked();
    virtual bool OnKeyPressed(OIS::KeyCode key);
    virtual bool OnKeyReleased(OIS::KeyCode key);
    virtual bool OnMousePressed(const OIS::MouseEvent& e, OIS::MouseButtonID id);
    virtual bool OnMouseReleased(const OIS::MouseEvent& e, OIS::MouseButtonID id);
    virtual bool OnMouseMoved(const OIS::MouseEvent& e);

    // Routes one packet; true when someone took it.
    bool Dispatch(InputPacket* packet);
    bool TouchWorkerParkingSpots(InputPacket* packet);
    // The touchable piece under the first began touch (highest z first), or null.
    KaActorVisible* PickActor(InputPacket* packet);

    int GetCaptureState() const { return m_iCaptureState; }
    KaActorVisible* GetCapturedActor() const { return m_pCapturedActor; }

private:
    int m_iCaptureState = kUnregistered;
    eng::Node* m_pLayer = nullptr;
    KaInputMouseListener<KaInputDispatcher> m_MouseListener;
    KaInputKeyboardListener<KaInputDispatcher> m_KeyboardListener;
    KaInputTouchListener<KaInputDispatcher> m_TouchListener;
    KaInputGestureListener<KaInputDispatcher> m_GestureListener;
    KaUiButtonListener<KaInputDispatcher> m_UiButtonListener;
    KaInputKeypadListener<KaInputDispatcher> m_KeypadListener;
    KaActorVisible* m_pCapturedActor = nullptr;
    Targets* m_pTargets = nullptr;
};

extern KaInputDispatcher* g_pKaInputDispatcher;
