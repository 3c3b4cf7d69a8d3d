// The gesture recognizer: turns touches into one drag, long press or pinch at a time.
#pragma once

#include "KaInputListenerList.h"
#include "KaInputTouch.h"
#include "Types.h"

// One gesture in progress, as its listeners see it. Points are view coordinates (y down).
class KaGesture
{
public:
    static constexpr int kFingers = 5;
    static constexpr int kSamples = 60;
    // Kinds.
    static constexpr int kPinchClosing = 0;
    static constexpr int kPinchOpening = 1;
    static constexpr int kDrag = 2;
    static constexpr int kLongPress = 4;
    static constexpr int kUndetermined = 5;
    // The finger count never goes above this.
    static constexpr int kMaxFingerCount = 4;

    virtual ~KaGesture() = default;

    // Kind 0 or 1 from the last two samples of fingers 0 and 1, when either moved more than 1.
    void ClassifyPinch();

    int iKind = kUndetermined;
    eng::Vec2 aPositions[kFingers];
    eng::Vec2 aHistory[kFingers][kSamples];
    eng::Vec2 aTotalDisplacement[kFingers]; // current sample minus the finger's first sample
    eng::Vec2 aLastStep[kFingers];          // current sample minus the previous one
    float fHoldTime = 0.0f;
    int iFingerCount = 0;
    int iSampleCount1 = 0; // one-finger counter: the next ring slot is counter mod 60
    int iSampleCount2 = 0; // several-finger counter
    // Each finger's first sample, kept apart so the ring wrapping past slot 0 never loses it.
    eng::Vec2 aFirstSample[kFingers];
};

class KaInputGesture
{
public:
    // Seconds a still finger is held before it counts as a long press.
    static constexpr float kLongPressSeconds = 0.75f;
    // Largest drift of a long press, in design units (times window width / 1024).
    static constexpr float kLongPressSlop = 3.0f;

    // What a gesture listener receives.
    class Listener
    {
    public:
        // Leaves the recognizer's list.
        virtual ~Listener();
        virtual bool OnGestureBegan(KaGesture*) { return false; }
        virtual bool OnGestureEnded(KaGesture*) { return false; }
        virtual bool OnGestureMoved(KaGesture*) { return false; }
    };

    // Creates the singleton and listens to the touch device.
    static void CreateInstance();
    // Stops listening and deletes the singleton.
    static void DeleteInstance();

    KaInputGesture();
    virtual ~KaInputGesture();

    void AddListener(Listener* listener) { m_Listeners.Add(listener); }
    void RemoveListener(Listener* listener) { m_Listeners.Remove(listener); }
    bool IsDispatching() const { return m_Listeners.IsDispatching(); }
    // Leaves the touch device and empties the listener list.
    void Detach();

    // Touch handlers (through the touch adapter); they never take a touch.
    virtual bool OnTouchesBegan(RyList* touches);
    virtual bool OnTouchesUp(RyList* touches);
    virtual bool OnTouchesMoved(RyList* touches);

    // True while a gesture is in progress.
    bool HasGesture() const { return m_pGesture != nullptr; }
    KaGesture* GetGesture() const { return m_pGesture; }
    // Fingers down in the current gesture (0 when none).
    int GetFingerCount() const { return m_pGesture ? m_pGesture->iFingerCount : 0; }
    // Grows the current gesture's hold time (the root scene, every frame).
    void AddHoldTime(float dt);
    // Turns a still, held one-finger gesture into a long press; every frame it holds.
    void CheckLongPress();

private:
    void GrowOrCreateNewGesture(RyList* touches);
    void NotifyGestureBegan();
    void NotifyGestureMoved();
    void NotifyGestureEnded();

    KaGesture* m_pGesture = nullptr;
    KaInputListenerList m_Listeners;
    KaInputTouchListener<KaInputGesture> m_TouchListener;
};

// Adapter that forwards gestures to an owner (by default OnGestureBegan, OnGestureEnded and
// OnGestureMoved).
template <class T>
class KaInputGestureListener : public KaInputGesture::Listener
{
public:
    using Handler = bool (T::*)(KaGesture*);

    void SetOwner(T* owner, Handler began = &T::OnGestureBegan, Handler ended = &T::OnGestureEnded,
                  Handler moved = &T::OnGestureMoved)
    {
        m_pOwner = owner;
        m_pBegan = began;
        m_pEnded = ended;
        m_pMoved = moved;
    }
    T* GetOwner() const { return m_pOwner; }
    bool OnGestureBegan(KaGesture* g) override { return Call(m_pBegan, g); }
    bool OnGestureEnded(KaGesture* g) override { return Call(m_pEnded, g); }
    bool OnGestureMoved(KaGesture* g) override { return Call(m_pMoved, g); }

private:
    bool Call(Handler h, KaGesture* g) { return m_pOwner && h ? (m_pOwner->*h)(g) : false; }
    T* m_pOwner = nullptr;
    Handler m_pBegan = nullptr;
    Handler m_pEnded = nullptr;
    Handler m_pMoved = nullptr;
};

extern KaInputGesture* g_pKaInputGesture;
