// The keypad device: an input layer whose back (Escape) and menu (F1) keys go to listeners.
#include "KaInputKeypad.h"

KaInputKeypad* g_pKaInputKeypad = nullptr;

KaInputKeypad::Listener::~Listener()
{
    if (g_pKaInputKeypad != nullptr)
        g_pKaInputKeypad->RemoveListener(this);
}

void KaInputKeypad::CreateInstance()
{
    if (g_pKaInputKeypad != nullptr)
        return;
    KaInputKeypad* layer = new KaInputKeypad();
    if (!layer->init())
    {
        delete layer;
        return;
    }
    g_pKaInputKeypad = layer; // the singleton holds the layer's first reference
}

void KaInputKeypad::DeleteInstance()
{
    KaInputKeypad* layer = g_pKaInputKeypad;
    if (layer == nullptr)
        return;
    if (layer->getParent() != nullptr)
        layer->removeFromParentAndCleanup(true);
    layer->m_pScene = nullptr;
    layer->m_Listeners.Clear();
    g_pKaInputKeypad = nullptr;
    layer->release();
}

KaInputKeypad::~KaInputKeypad()
{
    if (g_pKaInputKeypad == this)
        g_pKaInputKeypad = nullptr;
}

void KaInputKeypad::AttachToScene(eng::Node* scene)
{
    if (scene == nullptr || getParent() != nullptr)
        return;
    scene->addChild(this);
    m_pScene = scene;
}

void KaInputKeypad::keyBackClicked()
{
    m_Listeners.Dispatch<Listener>([](Listener* l) { l->OnKeyBackClicked(); });
}

void KaInputKeypad::keyMenuClicked()
{
    m_Listeners.Dispatch<Listener>([](Listener* l) { l->OnKeyMenuClicked(); });
}
