// The touch device: an input layer whose touches are fanned out to listeners.
#pragma once

#include "KaInputLayer.h"
#include "RyList.h"

class KaInputTouch : public KaInputLayer
{
public:
    // What a touch listener receives: the device's touch list (items: eng::Touch*).
    class Listener
    {
    public:
        // Leaves the device's list.
        virtual ~Listener();
        virtual bool OnTouchesBegan(RyList*) { return false; }
        virtual bool OnTouchesEnded(RyList*) { return false; }
        virtual bool OnTouchesMoved(RyList*) { return false; }
    };

    // Creates the layer, with no parent (nothing when it exists).
    static void CreateInstance();
    // Detaches the layer from its scene, empties its lists and deletes it.
    static void DeleteInstance();

    KaInputTouch() = default;
    ~KaInputTouch() override;

    void AddListener(Listener* listener) { m_Listeners.Add(listener); }
    void RemoveListener(Listener* listener) { m_Listeners.Remove(listener); }

    void EnableTouch(bool enabled) { setTouchEnabled(enabled); }
    // The touches of the current event, in the engine's order.
    RyList* GetTouchList() { return &m_Touches; }

    // Engine callbacks: the touch list is refilled and every listener gets it.
    void touchesBegan(const eng::TouchList& touches) override;
    void touchesMoved(const eng::TouchList& touches) override;
    void touchesEnded(const eng::TouchList& touches) override;
    // A cancelled touch (focus lost) ends like a lifted one, so no gesture or capture is left
    // waiting for a release that never comes.
    void touchesCancelled(const eng::TouchList& touches) override;

    // A view point (y down) in GL coordinates (y up): (x, window height - y).
    static eng::Vec2 ConvertToGl(const eng::Vec2& point);

protected:
    void Detach() override;

private:
    enum class Phase { Began, Moved, Ended };
    void FanOut(const eng::TouchList& touches, Phase phase);

    RyList m_Touches;
};

// Adapter that forwards touches to an owner; the owner's operations are chosen in SetOwner
// (by default OnTouchesBegan, OnTouchesEnded and OnTouchesMoved).
template <class T>
class KaInputTouchListener : public KaInputTouch::Listener
{
public:
    using Handler = bool (T::*)(RyList*);

    void SetOwner(T* owner, Handler began = &T::OnTouchesBegan, Handler ended = &T::OnTouchesEnded,
                  Handler moved = &T::OnTouchesMoved)
    {
        m_pOwner = owner;
        m_pBegan = began;
        m_pEnded = ended;
        m_pMoved = moved;
    }
    T* GetOwner() const { return m_pOwner; }
    bool OnTouchesBegan(RyList* t) override { return Call(m_pBegan, t); }
    bool OnTouchesEnded(RyList* t) override { return Call(m_pEnded, t); }
    bool OnTouchesMoved(RyList* t) override { return Call(m_pMoved, t); }

private:
    bool Call(Handler h, RyList* t) { return m_pOwner && h ? (m_pOwner->*h)(t) : false; }
    T* m_pOwner = nullptr;
    Handler m_pBegan = nullptr;
    Handler m_pEnded = nullptr;
    Handler m_pMoved = nullptr;
};

extern KaInputTouch* g_pKaInputTouch;
