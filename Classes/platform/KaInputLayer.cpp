// The base of the touch and keypad devices: an engine layer made once, attached to the running
// scene by the root scene, with a listener list.
#include "KaInputLayer.h"

void KaInputLayer::AttachToScene(eng::Node* scene)
{
    if (scene == nullptr || getParent() != nullptr)
        return;
    scene->addChild(this);
    m_pScene = scene;
}

void KaInputLayer::Detach()
{
    if (getParent() != nullptr)
        removeFromParentAndCleanup(true);
    m_pScene = nullptr;
    m_Listeners.Clear();
}
