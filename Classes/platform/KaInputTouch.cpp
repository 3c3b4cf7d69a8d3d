// The touch device: an input layer whose touches are fanned out to listeners.
#include "KaInputTouch.h"

#include "Director.h"

// Passes the engine's touch callbacks on to registered listeners through one reused touch list.
// Each callback goes through FanOut, which refills the list and then dispatches it with the phase.
// Listeners unregister themselves through this global when destroyed, so it has to be null once
// the layer is gone.
KaInputTouch* g_pKaInputTouch = nullptr;

KaInputTouch::Listener::~Listener()
{
    if (g_pKaInputTouch != nullptr)
        g_pKaInputTouch->RemoveListener(this);
}

void KaInputTouch::CreateInstance() { CreateLayer(g_pKaInputTouch); }

void KaInputTouch::DeleteInstance() { DeleteLayer(g_pKaInputTouch); }

void KaInputTouch::Detach()
{
    KaInputLayer::Detach();
    m_Touches.Clear();
}

KaInputTouch::~KaInputTouch()
{
    // Covers a layer deleted other than through DeleteInstance.
    if (g_pKaInputTouch == this)
        g_pKaInputTouch = nullptr;
}

void KaInputTouch::FanOut(const eng::TouchList& touches, Phase phase)
{
    // The list holds one event's touches at a time, so a listener must not rely on its contents
    // after the next event.
    m_Touches.Clear();
    for (eng::Touch* t : touches)
        m_Touches.PushBack(t);
    RyList* list = &m_Touches;
    m_Listeners.Dispatch<Listener>([list, phase](Listener* l) {
        switch (phase)
        {
        case Phase::Began: l->OnTouchesBegan(list); break;
        case Phase::Moved: l->OnTouchesMoved(list); break;
        case Phase::Ended: l->OnTouchesEnded(list); break;
        }
    });
}

void KaInputTouch::touchesBegan(const eng::TouchList& touches) { FanOut(touches, Phase::Began); }

void KaInputTouch::touchesMoved(const eng::TouchList& touches) { FanOut(touches, Phase::Moved); }

void KaInputTouch::touchesEnded(const eng::TouchList& touches) { FanOut(touches, Phase::Ended); }

void KaInputTouch::touchesCancelled(const eng::TouchList& touches) { FanOut(touches, Phase::Ended); }

eng::Vec2 KaInputTouch::ConvertToGl(const eng::Vec2& point)
{
    // In a window 600 high, y 100 becomes 500; converting again gives 100 back.
    return eng::Vec2(point.x, eng::Director::instance().getWinSize().height - point.y);
}
