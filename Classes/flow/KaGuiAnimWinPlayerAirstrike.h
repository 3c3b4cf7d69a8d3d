// Airstrike targets on the board: beside each opponent's player board a strike on its fighters
// and one on its bombers, and one on each building it owns. One strike per request of the
// server; Done ends the strikes, Cancel restarts the turn.
#pragma once

#include <cstdint>
#include <vector>

#include "KaGuiAnimWin.h"
#include "KaPlayerWindows.h"
#include "RyString.h"

class KaGameState;

class KaGuiAnimWinPlayerAirstrike : public KaGuiAnimWin
{
public:
    static constexpr u32 kEventResult = RyHashString("AirstrikeWindowResult");
    static constexpr u32 kEventDone = RyHashString("AirstrikeWindowDone");
    static constexpr u32 kEventCanceled = RyHashString("AirstrikeWindowCanceled");

    // One target button: a fighter strike on the seat's fighters or bombers, or a bomber strike
    // on a building card.
    struct ButtonUnit
    {
        std::uint32_t uButtonId = 0;
        int iTargetSeat = 0;
        int iBuildingCardId = -1;
        bool bStrikeFighters = false;
        bool bStrikeBombers = false;
    };

    KaGuiAnimWinPlayerAirstrike() = default;

    void Init(eng::Node* parentNode, KaGuiHost* manager) override;
    void Deinit() override;
    // Buttons follow their cards, enable from the fighters and bombers, and pulse.
    void Update(float dt) override;
    void HandleMessage(const KaGuiMessage& message) override;

    // Set by the opener before the window is added.
    void SetSeat(int seat) { m_iSeat = seat; }
    void SetGameState(KaGameState* state) { m_pGameState = state; }

    const std::vector<ButtonUnit>& GetButtonUnits() const { return m_Units; }
    std::uint32_t GetDoneButtonId() const { return m_uDoneId; }
    std::uint32_t GetCancelButtonId() const { return m_uCancelId; }
    KaLabelBmFont* GetTitle() const { return m_pTitle; }

private:
    void CreateTargetButtons();
    ButtonUnit& CreateAirstrikeButtonUnit(const char* imageName, float worldX, float worldY);
    void RemoveAndDeleteAllButtonUnits() { m_Units.clear(); }
    // The unit's target is there and the strike is possible with the stocks of now.
    bool IsStrikePossible(const ButtonUnit& unit);
    // The seat player is waiting for this seat's next strike.
    bool IsSeatAsked() const;

    std::uint32_t m_uDoneId = 0;
    std::uint32_t m_uCancelId = 0;
    int m_iSeat = -1;
    KaGameState* m_pGameState = nullptr;
    std::vector<ButtonUnit> m_Units;
    KaLabelBmFont* m_pTitle = nullptr;
    float m_fPulseTimer = 0.0f;
    KaPlayerWindows::AnswerLatch m_Latch;
};
