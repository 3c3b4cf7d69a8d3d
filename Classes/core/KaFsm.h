// A table of application states keyed by name hash, with the current state and a pending change.
#pragma once

#include <cstdint>

#include "RyHashTable.h"

class KaFsmState;

class KaFsm
{
public:
    static constexpr unsigned kSlots = 64;
    static constexpr int kMaxStates = static_cast<int>(kSlots) - 1;

    // Binds the state under the id and makes this table its parent. A null state is ignored;
    // id 0, a full table or an id already bound keep the table as it was (the parent link is
    // still set).
    void AddState(std::uint32_t id, KaFsmState* state);
    // Leaves the current state (its Deinit), then enters the state bound to the id (its Init).
    // An id that is 0 or not bound leaves no state current.
    void ChangeState(std::uint32_t id);
    // The state bound to the id, or null.
    KaFsmState* GetState(std::uint32_t id) const { return m_States.Find(id); }
    KaFsmState* GetCurrentState() const { return m_pCurrent; }
    int GetStateCount() const { return m_States.GetCount(); }

    // A state asks for a change by writing the target's id here; the owner applies it at the
    // start of its next update. A later write in the same frame replaces an earlier one.
    void SetPendingId(std::uint32_t id) { m_uPendingId = id; }
    std::uint32_t GetPendingId() const { return m_uPendingId; }
    // Changes to the pending state when one is requested and clears the request.
    void ApplyPendingChange();

private:
    RyHashTable<kSlots, KaFsmState*> m_States;
    KaFsmState* m_pCurrent = nullptr;
    std::uint32_t m_uPendingId = 0;
};
