// The setup screen of an online game.
#include "KaFsmStateSetupOnlineGame.h"

#include "RyString.h"

// Shows the online setup layer and turns its finished choice into a state change; start and join
// both lead to "InGame".
KaFsmStateSetupOnlineGame::~KaFsmStateSetupOnlineGame()
{
    LeaveLayer();
}

void KaFsmStateSetupOnlineGame::LeaveLayer()
{
    if (m_pLayer != nullptr)
        m_pLayer->Deinit();
    DropLayer();
}

KaFsmSetupOnlineGameLayer* KaFsmStateSetupOnlineGame::CreateLayer()
{
    return eng::createNode<KaFsmSetupOnlineGameLayer>();
}

void KaFsmStateSetupOnlineGame::Init()
{
    InitWithTitleMusic();
}

void KaFsmStateSetupOnlineGame::Deinit()
{
    LeaveLayer();
    KaFsmState::Deinit();
}

std::uint32_t KaFsmStateSetupOnlineGame::Update(float dt)
{
    KaFsmState::Update(dt);
    // A null layer ends the update without a state change, and EnsureLayer is asked again on the
    // next one.
    if (EnsureLayer(&CreateLayer) == nullptr || !m_pLayer->IsDone())
        return 0;
    if (m_pLayer->GetStart() || m_pLayer->GetJoin())
        RequestStateChange(RyHashString("InGame"));
    else if (m_pLayer->GetBack())
        RequestStateChange(RyHashString("Shell"));
    return 0;
}
