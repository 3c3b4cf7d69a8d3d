// The start state of a normal run: the splash pictures, then the title menu.
#include "KaFsmStateBoot.h"

#include "KaSoundManager.h"
#include "RyString.h"

void KaFsmStateBoot::Init()
{
    if (g_pKaSoundManager != nullptr)
    {
        g_pKaSoundManager->LoadMusicTrack(kTitleMusicTrack);
        g_pKaSoundManager->PlayMusicTrack();
    }
}

std::uint32_t KaFsmStateBoot::Update(float)
{
    KaFsmBootLayer* layer = EnsureLayer(&CreateLayer);
    if (layer != nullptr && layer->GetStep() == KaFsmBootLayer::kStepDone)
        RequestStateChange(RyHashString("Shell"));
    return 0;
}
