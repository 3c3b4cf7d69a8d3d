// The title menu.
#include "KaFsmStateShell.h"

#include "RyString.h"

// Runs the title menu layer and, once that layer is done, turns its choice into the name of the
// next state. The choices are tested in a fixed order, so the first one set wins.
KaFsmStateShell::~KaFsmStateShell()
{
    DropShellLayer();
}

void KaFsmStateShell::DropShellLayer()
{
    // Null when the state is left before an update has made the layer; otherwise the layer is torn
    // down before it is dropped.
    if (m_pLayer != nullptr)
        m_pLayer->Deinit();
    DropLayer();
}

void KaFsmStateShell::Deinit()
{
    DropShellLayer();
    // Init listened to the keyboard: stop, so a reload does not leave a stale entry behind.
    KaFsmState::Deinit();
}

std::uint32_t KaFsmStateShell::Update(float)
{
    KaFsmShellLayer* layer = EnsureLayer(&CreateLayer);
    if (layer == nullptr || !layer->IsDone())
        return 0;
    if (layer->IsPlayOffline())
        RequestStateChange(RyHashString("SetupOfflineGame"));
    else if (layer->IsPlayOnline())
        RequestStateChange(RyHashString("SetupOnlineGame"));
    else if (layer->IsCredits())
        RequestStateChange(RyHashString("Credits"));
    else if (layer->IsReload())
        RequestStateChange(RyHashString("Shell"));
    else if (layer->IsTutorial())
        RequestStateChange(RyHashString("Tutorial"));
    else if (layer->IsBack())
        RequestStateChange(RyHashString("Shell"));
    return 0;
}
