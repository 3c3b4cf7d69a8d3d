// A table of application states keyed by name hash, with the current state and a pending change.
#include "KaFsm.h"

#include "KaFsmState.h"

void KaFsm::AddState(std::uint32_t id, KaFsmState* state)
{
    if (state == nullptr)
        return;
    state->SetParent(this);
    m_States.Insert(id, state);
}

void KaFsm::ChangeState(std::uint32_t id)
{
    KaFsmState* target = m_States.Find(id);
    if (m_pCurrent != nullptr)
        m_pCurrent->Deinit();
    m_pCurrent = target;
    if (m_pCurrent != nullptr)
        m_pCurrent->Init();
}

void KaFsm::ApplyPendingChange()
{
    if (m_uPendingId == 0)
        return;
    const std::uint32_t id = m_uPendingId;
    m_uPendingId = 0;
    ChangeState(id);
}
