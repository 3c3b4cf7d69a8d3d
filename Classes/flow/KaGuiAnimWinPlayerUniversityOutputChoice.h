// The hires of a University building card that produces engineers or scientists: as many
// workers as the card produces, the seat's own and the supply's; the chosen ones become the
// building placement's hires.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "KaGuiAnimWin.h"
#include "RyString.h"

class KaGameBitCardBuilding;
class KaGameBitWorker;
class KaGameState;

class KaGuiAnimWinPlayerUniversityOutputChoice : public KaGuiAnimWin
{
public:
    static constexpr u32 kEventResult = RyHashString("UniversityOutputChoiceWindowResult");
    static constexpr u32 kEventCanceled = RyHashString("UniversityOutputChoiceWindowCanceled");

    // One offered worker.
    struct ToggleUnit
    {
        std::uint32_t uToggleId = 0;
        KaGameBitWorker* pWorker = nullptr;
    };

    KaGuiAnimWinPlayerUniversityOutputChoice() = default;

    void Init(eng::Node* parentNode, KaGuiHost* manager) override;
    void Deinit() override;
    void Update(float dt) override;
    void HandleMessage(const KaGuiMessage& message) override;

    // Set by the opener before the window is added.
    void SetSeat(int seat) { m_iSeat = seat; }
    void SetGameState(KaGameState* state) { m_pGameState = state; }
    void SetBuildingCardId(int id) { m_iBuildingCardId = id; }

    const std::vector<ToggleUnit>& GetToggleUnits() const { return m_Units; }
    std::uint32_t GetOkButtonId() const { return m_uOkId; }
    std::uint32_t GetCancelButtonId() const { return m_uCancelId; }
    KaLabelBmFont* GetTitle() const { return m_pTitle; }

private:
    // A toggle at design x with a unit for the worker; nothing for a null worker.
    void CreateToggleForWorker(KaGameBitWorker* worker, float x);
    // The seat's own hireable workers, then the supply's, up to n of each (and of their counts).
    void CreateTogglesForKind(int kind, int n, int own, int supply);
    void TurnOffOtherToggleUnits(std::uint32_t id);
    void RemoveAndDeleteAllToggleUnits() { m_Units.clear(); }
    const ToggleUnit* FindUnit(std::uint32_t id) const;
    const KaGameBitCardBuilding* FindCard() const;

    std::uint32_t m_uOkId = 0;
    std::uint32_t m_uCancelId = 0;
    int m_iSeat = -1;
    KaLabelBmFont* m_pTitle = nullptr;
    KaGameState* m_pGameState = nullptr;
    int m_iBuildingCardId = -1;
    // Toggle ids, most recent pick first.
    std::vector<std::uint32_t> m_ScientistPicks;
    std::vector<std::uint32_t> m_EngineerPicks;
    std::vector<ToggleUnit> m_Units;
};
