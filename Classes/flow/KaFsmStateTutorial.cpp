// The tutorial picture, reached only through SkipToState; a tap returns to the title menu.
#include "KaFsmStateTutorial.h"

#include "RyString.h"

std::uint32_t KaFsmStateTutorial::Update(float)
{
    KaFsmTutorialLayer* layer = EnsureLayer(&CreateLayer);
    if (layer != nullptr && layer->GetState() == KaFsmTutorialLayer::kStateLeave)
        RequestStateChange(RyHashString("Shell"));
    return 0;
}
