// The load screen singleton: owns the black layer that lies under every screen.
#include "KaLoadScreen.h"

#include "KaLoadScreenLayer.h"

// Keeps the load screen and its layer in two global pointers that are created and deleted
// together. The layer is reference-counted, while the load screen is a plain heap object.
KaLoadScreen* g_pKaLoadScreen = nullptr;
KaLoadScreenLayer* g_pKaLoadScreenLayer = nullptr;

void KaLoadScreen::CreateInstance(eng::Node* scene)
{
    if (g_pKaLoadScreen == nullptr)
        g_pKaLoadScreen = new KaLoadScreen();
    if (g_pKaLoadScreenLayer == nullptr)
    {
        g_pKaLoadScreenLayer = KaLoadScreenLayer::create();
        // The load screen stays without a layer, and a later call tries to create the layer again.
        if (g_pKaLoadScreenLayer == nullptr)
            return;
        // create returns an autoreleased layer; this reference keeps the global pointer valid even
        // when no scene holds it. DeleteInstance releases it.
        g_pKaLoadScreenLayer->retain();
        if (scene != nullptr)
            scene->addChild(g_pKaLoadScreenLayer);
    }
}

void KaLoadScreen::DeleteInstance()
{
    if (g_pKaLoadScreen == nullptr)
        return;
    if (g_pKaLoadScreenLayer != nullptr)
    {
        g_pKaLoadScreenLayer->removeFromParentAndCleanup(true);
        g_pKaLoadScreenLayer->release();
        g_pKaLoadScreenLayer = nullptr;
    }
    delete g_pKaLoadScreen;
    g_pKaLoadScreen = nullptr;
}
