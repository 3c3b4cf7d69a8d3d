// Repairs on the board: a button on each damaged building card of the seat, one repair per
// request of the server, up to three; the turn owner repairs for free and may cancel (which
// restarts its turn), another seat pays $2, $3 and $5. Done ends the seat's repairs.
#pragma once

#include <cstdint>
#include <vector>

#include "KaGuiAnimWin.h"
#include "KaPlayerWindows.h"
#include "RyString.h"

class KaGameState;

class KaGuiAnimWinPlayerRepair : public KaGuiAnimWin
{
public:
    static constexpr u32 kEventResult = RyHashString("RepairWindowResult");
    static constexpr u32 kEventDone = RyHashString("RepairWindowDone");
    static constexpr u32 kEventCanceled = RyHashString("RepairWindowCanceled");
    static constexpr u32 kEventViewBombCardsOn = RyHashString("ViewBombCardsToggleOn");
    static constexpr u32 kEventViewBombCardsOff = RyHashString("ViewBombCardsToggleOff");

    // One repair button on a damaged card.
    struct ButtonUnit
    {
        std::uint32_t uButtonId = 0;
        int iBuildingCardId = -1;
    };

    KaGuiAnimWinPlayerRepair() = default;

    void Init(eng::Node* parentNode, KaGuiHost* manager) override;
    void Deinit() override;
    // Buttons follow their cards and enable from damage, ordinal and money; they pulse.
    void Update(float dt) override;
    void HandleMessage(const KaGuiMessage& message) override;

    // Set by the opener before the window is added.
    void SetSeat(int seat) { m_iSeat = seat; }
    void SetGameState(KaGameState* state) { m_pGameState = state; }

    // The seat, the repairs left and the price of the next one.
    void UpdateTitle();

    const std::vector<ButtonUnit>& GetButtonUnits() const { return m_Units; }
    std::uint32_t GetDoneButtonId() const { return m_uDoneId; }
    std::uint32_t GetCancelButtonId() const { return m_uCancelId; }
    std::uint32_t GetViewBombCardsToggleId() const { return m_uViewBombCardsId; }
    KaLabelBmFont* GetTitle() const { return m_pTitle; }

private:
    void CreateRepairButtons();
    ButtonUnit& CreateRepairButtonUnit(const char* imageName, float worldX, float worldY);
    // Every unit's button moves to its card again; a unit whose card or piece is gone stays put
    // and is marked off the board.
    void UpdateButtons();
    void RemoveAndDeleteAllButtonUnits() { m_Units.clear(); }
    // The seat player is waiting for this seat's next repair.
    bool IsSeatAsked() const;

    std::uint32_t m_uDoneId = 0;
    std::uint32_t m_uCancelId = 0;
    std::uint32_t m_uViewBombCardsId = 0;
    int m_iSeat = -1;
    KaGameState* m_pGameState = nullptr;
    std::vector<ButtonUnit> m_Units;
    // Per unit: its card's piece was found this frame.
    std::vector<bool> m_UnitOnBoard;
    KaLabelBmFont* m_pTitle = nullptr;
    float m_fPulseTimer = 0.0f;
    KaPlayerWindows::AnswerLatch m_Latch;
};
