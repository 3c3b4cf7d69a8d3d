// The gesture recognizer: turns touches into one drag, long press or pinch at a time.
#include "KaInputGesture.h"

#include <algorithm>
#include <cmath>

#include "Director.h"
#include "Touch.h"

// Builds one gesture from the touch device's began, moved and ended calls and passes it to its
// listeners. A began touch creates or grows the gesture, moves add samples to a ring for each
// finger, and the first touch-up ends it for all fingers. AddHoldTime and CheckLongPress have to
// be called from outside each frame, or no long press is found. The gesture object belongs to the
// recognizer and is deleted right after the end notice, so listeners must not keep it.
KaInputGesture* g_pKaInputGesture = nullptr;

namespace
{
// Wraps a counter into the ring and stays in range below zero: 60 gives 0, 61 gives 1 and -1 gives
// 59.
int Slot(int counter) { return ((counter % KaGesture::kSamples) + KaGesture::kSamples) % KaGesture::kSamples; }

eng::Vec2 Minus(const eng::Vec2& a, const eng::Vec2& b) { return eng::Vec2(a.x - b.x, a.y - b.y); }

float Length(const eng::Vec2& v) { return std::sqrt(v.x * v.x + v.y * v.y); }

eng::Vec2 TouchAt(RyList::Node* n)
{
    return static_cast<eng::Touch*>(n->pItem)->getLocationInView();
}

// Records finger f with counter c at point p.
void Record(KaGesture& g, int f, int c, const eng::Vec2& p)
{
    g.aPositions[f] = p;
    g.aHistory[f][Slot(c)] = p;
    // The new sample must be stored before this line reads it back. With (100,100) in the slot
    // before and (104,103) now, the step is (4,3).
    g.aLastStep[f] = Minus(g.aHistory[f][Slot(c)], g.aHistory[f][Slot(c - 1)]);
    g.aTotalDisplacement[f] = Minus(p, g.aFirstSample[f]);
}
} // namespace

void KaGesture::ClassifyPinch()
{
    const int now = Slot(iSampleCount2);
    const int before = Slot(iSampleCount2 - 1);
    const eng::Vec2 dNow = Minus(aHistory[0][now], aHistory[1][now]);
    const eng::Vec2 dBefore = Minus(aHistory[0][before], aHistory[1][before]);
    // When neither finger moved more than 1, the earlier kind stays, so small jitter does not flip
    // the direction.
    if (Length(aLastStep[0]) > 1.0f || Length(aLastStep[1]) > 1.0f)
    {
        const float lenNow = dNow.x * dNow.x + dNow.y * dNow.y;
        const float lenBefore = dBefore.x * dBefore.x + dBefore.y * dBefore.y;
        // Squared distances are enough for a comparison. Fingers 100 apart and then 80 apart give
        // 10000 > 6400, so the pinch is closing; an equal distance counts as opening.
        iKind = lenBefore > lenNow ? kPinchClosing : kPinchOpening;
    }
}

KaInputGesture::Listener::~Listener()
{
    // A listener may outlive the recognizer, in which case there is no list left to leave.
    if (g_pKaInputGesture != nullptr)
        g_pKaInputGesture->RemoveListener(this);
}

void KaInputGesture::CreateInstance()
{
    if (g_pKaInputGesture != nullptr)
        return;
    g_pKaInputGesture = new KaInputGesture();
}

void KaInputGesture::DeleteInstance()
{
    if (g_pKaInputGesture == nullptr)
        return;
    g_pKaInputGesture->Detach();
    delete g_pKaInputGesture;
    g_pKaInputGesture = nullptr;
}

KaInputGesture::KaInputGesture()
{
    m_TouchListener.SetOwner(this, &KaInputGesture::OnTouchesBegan, &KaInputGesture::OnTouchesUp,
                             &KaInputGesture::OnTouchesMoved);
    // The touch device has to exist before the recognizer is created, because this is the only
    // place it starts listening.
    if (g_pKaInputTouch != nullptr)
        g_pKaInputTouch->AddListener(&m_TouchListener);
}

KaInputGesture::~KaInputGesture()
{
    Detach();
    delete m_pGesture;
    m_pGesture = nullptr;
}

void KaInputGesture::Detach()
{
    if (g_pKaInputTouch != nullptr)
        g_pKaInputTouch->RemoveListener(&m_TouchListener);
    m_Listeners.Clear();
}

void KaInputGesture::GrowOrCreateNewGesture(RyList* touches)
{
    if (m_pGesture == nullptr)
        m_pGesture = new KaGesture();
    KaGesture& g = *m_pGesture;
    const int oldCount = g.iFingerCount;
    const int added = touches ? touches->GetCount() : 0;
    g.iFingerCount = std::clamp(oldCount + added, 0, KaGesture::kMaxFingerCount);
    // New fingers take the slots after the fingers already down, so no finger loses its
    // first sample; fingers beyond the five slots are not tracked.
    if (touches != nullptr)
    {
        // With one finger down and two landing, the new ones take slots 1 and 2 and the count
        // becomes 3.
        int f = oldCount;
        for (RyList::Node* n = touches->First(); n != touches->End() && f < KaGesture::kFingers; n = n->pNext, ++f)
        {
            const eng::Vec2 p = TouchAt(n);
            g.aPositions[f] = p;
            g.aHistory[f][0] = p;
            g.aFirstSample[f] = p;
        }
    }
    // Slot 0 holds the starting point, so sampling goes on from 1. The hold time restarts with
    // each new finger.
    g.iSampleCount1 = 1;
    g.iSampleCount2 = 1;
    g.fHoldTime = 0.0f;
}

bool KaInputGesture::OnTouchesBegan(RyList* touches)
{
    GrowOrCreateNewGesture(touches);
    KaGesture& g = *m_pGesture;
    // Fingers that land together, or join later, send no began notice, so a listener can get moves
    // or an end without one.
    if (g.iFingerCount == 1 && touches != nullptr && !touches->IsEmpty())
    {
        Record(g, 0, g.iSampleCount1, TouchAt(touches->First()));
        g.iKind = KaGesture::kDrag;
        NotifyGestureBegan();
    }
    return false;
}

bool KaInputGesture::OnTouchesMoved(RyList* touches)
{
    if (m_pGesture == nullptr || touches == nullptr || touches->IsEmpty())
        return false;
    KaGesture& g = *m_pGesture;
    if (touches->GetCount() == 1)
    {
        // With several fingers down, a move that reports just one of them is ignored.
        if (g.iFingerCount != 1)
            return false;
        Record(g, 0, g.iSampleCount1, TouchAt(touches->First()));
        g.iKind = KaGesture::kDrag;
        NotifyGestureMoved();
        // A listener may have ended the gesture during the notice, so the member is checked again
        // instead of using g. The counter grows only after the notice, so listeners see the number
        // of the current sample.
        if (m_pGesture != nullptr)
            ++m_pGesture->iSampleCount1;
        return false;
    }
    if (g.iFingerCount < 2)
        return false;
    int f = 0;
    for (RyList::Node* n = touches->First(); n != touches->End() && f < KaGesture::kFingers; n = n->pNext, ++f)
        Record(g, f, g.iSampleCount2, TouchAt(n));
    // The first move of several fingers only stores a sample; pinches are judged from the second
    // one on.
    if (g.iSampleCount2 > 1)
        g.ClassifyPinch();
    // Fingers that landed together stay silent until a pinch is recognized.
    if (g.iKind != KaGesture::kUndetermined)
        NotifyGestureMoved();
    if (m_pGesture != nullptr)
        ++m_pGesture->iSampleCount2;
    return false;
}

bool KaInputGesture::OnTouchesUp(RyList*)
{
    if (m_pGesture == nullptr)
        return false;
    // Listeners get the end notice while the gesture still exists. Fingers still down are ignored
    // until another touch begins.
    NotifyGestureEnded();
    delete m_pGesture;
    m_pGesture = nullptr;
    return false;
}

void KaInputGesture::AddHoldTime(float dt)
{
    if (m_pGesture != nullptr)
        m_pGesture->fHoldTime += dt;
}

void KaInputGesture::CheckLongPress()
{
    if (m_pGesture == nullptr || m_pGesture->iFingerCount != 1)
        return;
    KaGesture& g = *m_pGesture;
    const float slop = kLongPressSlop * (eng::Director::instance().getWinSize().width / 1024.0f);
    // The counter already points past the newest sample, hence the minus 1. Before any move it is
    // 1, which reads slot 0, the starting point, and gives no drift.
    const eng::Vec2 drift = Minus(g.aHistory[0][Slot(g.iSampleCount1 - 1)], g.aFirstSample[0]);
    if (g.fHoldTime >= kLongPressSeconds && Length(drift) < slop)
    {
        // A later one-finger move sets the kind back to a drag.
        g.iKind = KaGesture::kLongPress;
        NotifyGestureBegan();
    }
}

void KaInputGesture::NotifyGestureBegan()
{
    KaGesture* g = m_pGesture;
    // The listeners' return values are dropped, so none of them can keep a gesture from the
    // others.
    m_Listeners.Dispatch<Listener>([g](Listener* l) { l->OnGestureBegan(g); });
}

void KaInputGesture::NotifyGestureMoved()
{
    KaGesture* g = m_pGesture;
    m_Listeners.Dispatch<Listener>([g](Listener* l) { l->OnGestureMoved(g); });
}

void KaInputGesture::NotifyGestureEnded()
{
    KaGesture* g = m_pGesture;
    m_Listeners.Dispatch<Listener>([g](Listener* l) { l->OnGestureEnded(g); });
}
