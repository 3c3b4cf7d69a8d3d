// The action buttons of a human seat's turn: End Turn, Retrieve Workers, Undo, Restart Turn,
// Load Bomb, Test Bomb and the view-bomb-cards toggle. It raises a named event per press and
// enables its buttons every frame from the rules state; it never acts itself.
#pragma once

#include <cstdint>

#include "KaGuiAnimWin.h"
#include "RyString.h"

class KaGameBitPlayer;

class KaGuiAnimWinPlayerBar : public KaGuiAnimWin
{
public:
    static constexpr u32 kEventEndTurn = RyHashString("EndTurnButtonPressed");
    static constexpr u32 kEventRetrieveWorkers = RyHashString("RetrieveWorkersButtonPressed");
    static constexpr u32 kEventUndo = RyHashString("UndoButtonPressed");
    static constexpr u32 kEventRestartTurn = RyHashString("RestartTurnButtonPressed");
    static constexpr u32 kEventTestBomb = RyHashString("TestBombButtonPressed");
    static constexpr u32 kEventLoadBomb = RyHashString("LoadBombButtonPressed");
    static constexpr u32 kEventViewBombCardsOn = RyHashString("ViewBombCardsToggleOn");
    static constexpr u32 kEventViewBombCardsOff = RyHashString("ViewBombCardsToggleOff");
    // The seat player's state while it waits for an action: the only state in which Undo works.
    static constexpr int kOwnerWaitsForAction = 5;

    KaGuiAnimWinPlayerBar() = default;

    void Init(eng::Node* parentNode, KaGuiHost* manager) override;
    // The animation step, then the enabling rules.
    void Update(float dt) override;
    void HandleMessage(const KaGuiMessage& message) override;

    // The seat player whose state, seat, flags and game state the bar reads; set right after
    // construction.
    void SetOwner(KaGameBitPlayer* owner) { m_pOwner = owner; }
    KaGameBitPlayer* GetOwner() const { return m_pOwner; }

    // Turns the toggle off without an event (the owner clears its own view flag).
    void SetViewBombCardsToggleOff();
    // True when some bomb card of the owner's game state belongs to the owner's seat.
    bool OwnsBombCard() const;
    // Every child but the one with the id gets the message, in child order.
    void ForwardMessageToChildrenExcept(const KaGuiMessage& message, std::uint32_t id);

    std::uint32_t GetEndTurnButtonId() const { return m_uEndTurnId; }
    std::uint32_t GetRetrieveWorkersButtonId() const { return m_uRetrieveWorkersId; }
    std::uint32_t GetUndoButtonId() const { return m_uUndoId; }
    std::uint32_t GetRestartTurnButtonId() const { return m_uRestartTurnId; }
    std::uint32_t GetLoadBombButtonId() const { return m_uLoadBombId; }
    std::uint32_t GetTestBombButtonId() const { return m_uTestBombId; }
    std::uint32_t GetViewBombCardsToggleId() const { return m_uViewBombCardsId; }

private:
    void UpdateButtons();
    void UpdateToggle();

    std::uint32_t m_uEndTurnId = 0;
    std::uint32_t m_uRetrieveWorkersId = 0;
    std::uint32_t m_uUndoId = 0;
    std::uint32_t m_uRestartTurnId = 0;
    std::uint32_t m_uLoadBombId = 0;
    std::uint32_t m_uTestBombId = 0;
    std::uint32_t m_uViewBombCardsId = 0;
    KaGameBitPlayer* m_pOwner = nullptr;
};
