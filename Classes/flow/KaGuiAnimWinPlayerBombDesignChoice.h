// The choice of a bomb design among the dealt cards, one card at a time. The turn owner may
// cancel (which restarts its turn); with two or more people at this machine a toggle shows the
// seat's own bomb cards meanwhile.
#pragma once

#include <cstdint>

#include "KaGuiAnimWin.h"
#include "RyString.h"

class KaGameBitCardBomb;
class KaGameState;

class KaGuiAnimWinPlayerBombDesignChoice : public KaGuiAnimWin
{
public:
    static constexpr u32 kEventResult = RyHashString("BombDesignChoiceWindowResult");
    static constexpr u32 kEventCanceled = RyHashString("BombDesignChoiceWindowCanceled");
    static constexpr u32 kEventViewBombCardsOn = RyHashString("ViewBombCardsToggleOn");
    static constexpr u32 kEventViewBombCardsOff = RyHashString("ViewBombCardsToggleOff");
    static constexpr int kDealtSlots = 6;

    KaGuiAnimWinPlayerBombDesignChoice() = default;

    void Init(eng::Node* parentNode, KaGuiHost* manager) override;
    // Title placement; Ok while a card is chosen.
    void Update(float dt) override;
    void HandleMessage(const KaGuiMessage& message) override;

    // Set by the opener before the window is added.
    void SetSeat(int seat) { m_iSeat = seat; }
    void SetGameState(KaGameState* state) { m_pGameState = state; }

    std::uint32_t GetOkButtonId() const { return m_uOkId; }
    std::uint32_t GetCancelButtonId() const { return m_uCancelId; }
    std::uint32_t GetViewBombCardsToggleId() const { return m_uViewBombCardsId; }
    std::uint32_t GetCardToggleId(int slot) const { return slot >= 0 && slot < kDealtSlots ? m_auCardIds[slot] : 0; }
    KaLabelBmFont* GetTitle() const { return m_pTitle; }

private:
    // The dealt cards in slot order, centred as a row.
    void LayoutCards();
    void TurnOffOtherCardToggles(std::uint32_t id);

    std::uint32_t m_uOkId = 0;
    std::uint32_t m_uCancelId = 0;
    std::uint32_t m_uViewBombCardsId = 0;
    std::uint32_t m_auCardIds[kDealtSlots] = {};
    KaGameBitCardBomb* m_apCards[kDealtSlots] = {};
    int m_iSeat = -1;
    KaLabelBmFont* m_pTitle = nullptr;
    KaGameState* m_pGameState = nullptr;
};
