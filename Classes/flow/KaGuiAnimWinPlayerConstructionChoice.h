// The choice of the building to construct: one toggle per card on offer in the market, in
// market order; cards the seat cannot pay for are disabled.
#pragma once

#include <cstdint>

#include "KaGuiAnimWin.h"
#include "RyString.h"

class KaGameBitCardBuilding;
class KaGameBitWorker;
class KaGameState;

class KaGuiAnimWinPlayerConstructionChoice : public KaGuiAnimWin
{
public:
    static constexpr u32 kEventResult = RyHashString("ConstructionChoiceWindowResult");
    static constexpr u32 kEventCanceled = RyHashString("ConstructionChoiceWindowCanceled");
    static constexpr int kSlots = 7;
    // What a card in each market slot costs.
    static constexpr int kSlotPrices[kSlots] = {2, 3, 5, 7, 10, 14, 20};

    KaGuiAnimWinPlayerConstructionChoice() = default;

    void Init(eng::Node* parentNode, KaGuiHost* manager) override;
    void Update(float dt) override;
    void HandleMessage(const KaGuiMessage& message) override;

    // Set by the opener before the window is added.
    void SetSeat(int seat) { m_iSeat = seat; }
    void SetGameState(KaGameState* state) { m_pGameState = state; }
    // The first worker dropped on the Construction spot: an engineer builds the two cheapest
    // cards for free.
    void SetFirstWorker(KaGameBitWorker* worker) { m_pFirstWorker = worker; }

    std::uint32_t GetOkButtonId() const { return m_uOkId; }
    std::uint32_t GetCancelButtonId() const { return m_uCancelId; }
    std::uint32_t GetCardToggleId(int slot) const { return slot >= 0 && slot < kSlots ? m_auCardIds[slot] : 0; }
    KaLabelBmFont* GetTitle() const { return m_pTitle; }

private:
    // One card at a time.
    void TurnOffOtherCardToggles(std::uint32_t id);

    std::uint32_t m_uOkId = 0;
    std::uint32_t m_uCancelId = 0;
    std::uint32_t m_auCardIds[kSlots] = {};
    KaGameBitCardBuilding* m_apCards[kSlots] = {};
    KaGameBitWorker* m_pFirstWorker = nullptr;
    int m_iSeat = -1;
    KaLabelBmFont* m_pTitle = nullptr;
    KaGameState* m_pGameState = nullptr;
};
