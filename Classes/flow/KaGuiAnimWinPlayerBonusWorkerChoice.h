// The start-of-game choice of a bonus worker: an engineer or a scientist in the seat's colour.
#pragma once

#include <cstdint>

#include "KaGuiAnimWin.h"
#include "RyString.h"

class KaGuiAnimWinPlayerBonusWorkerChoice : public KaGuiAnimWin
{
public:
    static constexpr u32 kEventEngineer = RyHashString("BonusEngineerSelected");
    static constexpr u32 kEventScientist = RyHashString("BonusScientistSelected");

    KaGuiAnimWinPlayerBonusWorkerChoice() = default;

    void Init(eng::Node* parentNode, KaGuiHost* manager) override;
    // Title placement; Ok only while a toggle is on.
    void Update(float dt) override;
    void HandleMessage(const KaGuiMessage& message) override;

    // Set by the opener before the window is added.
    void SetSeat(int seat) { m_iSeat = seat; }
    int GetSeat() const { return m_iSeat; }

    std::uint32_t GetEngineerToggleId() const { return m_uEngineerId; }
    std::uint32_t GetScientistToggleId() const { return m_uScientistId; }
    std::uint32_t GetOkButtonId() const { return m_uOkId; }
    KaLabelBmFont* GetTitle() const { return m_pTitle; }

private:
    // One of the two at a time.
    void TurnOffOtherToggle(std::uint32_t id);

    std::uint32_t m_uEngineerId = 0;
    std::uint32_t m_uScientistId = 0;
    std::uint32_t m_uOkId = 0;
    int m_iSeat = -1;
    KaLabelBmFont* m_pTitle = nullptr;
};
