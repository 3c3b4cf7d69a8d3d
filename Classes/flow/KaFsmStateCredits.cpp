// The credits roll; a tap returns to the title menu.
#include "KaFsmStateCredits.h"

#include "RyString.h"

void KaFsmStateCredits::Deinit()
{
    // The roll leaves the input devices now, not whenever the layer's last reference goes.
    if (m_pLayer != nullptr)
    {
        m_pLayer->GetGuiManager().UnregisterInputListeners();
        m_pLayer->GetGuiManager().SetRegistered(0);
    }
    DropLayer();
}

std::uint32_t KaFsmStateCredits::Update(float)
{
    KaFsmCreditsLayer* layer = EnsureLayer(&CreateLayer);
    if (layer != nullptr && layer->GetState() == KaFsmCreditsLayer::kStateLeave)
        RequestStateChange(RyHashString("Shell"));
    return 0;
}
