// The setup screen of an offline game.
#include "KaFsmStateSetupOfflineGame.h"

#include "RyString.h"

// Shows the offline setup layer and turns its finished choice into a state change; start is tested
// before back.
KaFsmStateSetupOfflineGame::~KaFsmStateSetupOfflineGame()
{
    LeaveLayer();
}

void KaFsmStateSetupOfflineGame::LeaveLayer()
{
    // The layer's own Deinit needs m_pLayer, so it runs before DropLayer; the pointer is null if
    // no update has made a layer.
    if (m_pLayer != nullptr)
        m_pLayer->Deinit();
    DropLayer();
}

KaFsmSetupOfflineGameLayer* KaFsmStateSetupOfflineGame::CreateLayer()
{
    return eng::createNode<KaFsmSetupOfflineGameLayer>();
}

void KaFsmStateSetupOfflineGame::Init()
{
    InitWithTitleMusic();
}

void KaFsmStateSetupOfflineGame::Deinit()
{
    LeaveLayer();
    KaFsmState::Deinit();
}

std::uint32_t KaFsmStateSetupOfflineGame::Update(float dt)
{
    KaFsmState::Update(dt);
    if (EnsureLayer(&CreateLayer) == nullptr || !m_pLayer->IsDone())
        return 0;
    if (m_pLayer->GetStart())
        RequestStateChange(RyHashString("InGame"));
    else if (m_pLayer->GetBack())
        RequestStateChange(RyHashString("Shell"));
    return 0;
}
