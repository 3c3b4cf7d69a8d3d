// The base of every application state: a child state table and the keyboard while entered.
#include "KaFsmState.h"

#include "KaSoundManager.h"

KaFsmState::KaFsmState()
{
    m_KeyboardListener.SetOwner(this);
}

KaFsmState::~KaFsmState()
{
    // A state is left before it is destroyed, so the keyboard's list is not touched here.
    m_KeyboardListener.DestroyKeyRepeastList();
}

void KaFsmState::Init()
{
    m_KeyboardListener.SetOwner(this);
    if (g_pKaInputKeyboard != nullptr && !g_pKaInputKeyboard->IsDispatching())
        g_pKaInputKeyboard->AddListener(&m_KeyboardListener);
}

void KaFsmState::Deinit()
{
    m_Children.ChangeState(0);
    if (g_pKaInputKeyboard != nullptr && !g_pKaInputKeyboard->IsDispatching())
    {
        m_KeyboardListener.DestroyKeyRepeastList();
        g_pKaInputKeyboard->RemoveListener(&m_KeyboardListener);
    }
}

std::uint32_t KaFsmState::Update(float dt)
{
    m_Children.ApplyPendingChange();
    if (KaFsmState* child = m_Children.GetCurrentState())
        child->Update(dt);
    return 0;
}

void KaFsmState::InitWithTitleMusic()
{
    KaFsmState::Init();
    if (g_pKaSoundManager != nullptr && !g_pKaSoundManager->HasMusicTrack())
    {
        g_pKaSoundManager->LoadMusicTrack(kTitleMusicTrack);
        g_pKaSoundManager->PlayMusicTrack();
    }
}

void KaFsmState::OnKeyPressed(OIS::KeyCode) {}

void KaFsmState::OnKeyReleased(OIS::KeyCode) {}

void KaFsmState::RequestStateChange(std::uint32_t id)
{
    if (m_pParent != nullptr)
        m_pParent->SetPendingId(id);
}
