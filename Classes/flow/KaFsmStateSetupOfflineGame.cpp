// The setup screen of an offline game.
#include "KaFsmStateSetupOfflineGame.h"

#include "KaFsmSetupStateLayer.h"
#include "RyString.h"

KaFsmStateSetupOfflineGame::~KaFsmStateSetupOfflineGame()
{
    KaFsmSetupStateLayer::Drop(m_pLayer);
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
    KaFsmSetupStateLayer::Drop(m_pLayer);
    KaFsmState::Deinit();
}

std::uint32_t KaFsmStateSetupOfflineGame::Update(float dt)
{
    KaFsmState::Update(dt);
    if (m_pLayer == nullptr)
        m_pLayer = KaFsmSetupStateLayer::Make(&CreateLayer);
    if (m_pLayer == nullptr || !m_pLayer->IsDone())
        return 0;
    if (m_pLayer->GetStart())
        RequestStateChange(RyHashString("InGame"));
    else if (m_pLayer->GetBack())
        RequestStateChange(RyHashString("Shell"));
    return 0;
}
