// The touch device: an input layer whose touches are fanned out to listeners.
#include "KaInputTouch.h"

#include "Director.h"

KaInputTouch* g_pKaInputTouch = nullptr;

KaInputTouch::Listener::~Listener()
{
    if (g_pKaInputTouch != nullptr)
        g_pKaInputTouch->RemoveListener(this);
}

void KaInputTouch::CreateInstance()
{
    if (g_pKaInputTouch != nullptr)
        return;
    KaInputTouch* layer = new KaInputTouch();
    if (!layer->init())
    {
        delete layer;
        return;
    }
    g_pKaInputTouch = layer; // the singleton holds the layer's first reference
}

void KaInputTouch::DeleteInstance()
{
    KaInputTouch* layer = g_pKaInputTouch;
    if (layer == nullptr)
        return;
    if (layer->getParent() != nullptr)
        layer->removeFromParentAndCleanup(true);
    layer->m_pScene = nullptr;
    layer->m_Listeners.Clear();
    layer->m_Touches.Clear();
    g_pKaInputTouch = nullptr;
    layer->release();
}

KaInputTouch::~KaInputTouch()
{
    if (g_pKaInputTouch == this)
        g_pKaInputTouch = nullptr;
}

void KaInputTouch::AttachToScene(eng::Node* scene)
{
    if (scene == nullptr || getParent() != nullptr)
        return;
    scene->addChild(this);
    m_pScene = scene;
}

void KaInputTouch::FanOut(const eng::TouchList& touches, Phase phase)
{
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
    return eng::Vec2(point.x, eng::Director::instance().getWinSize().height - point.y);
}
