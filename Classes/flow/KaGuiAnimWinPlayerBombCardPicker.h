// The choice of the seat's bomb to test or to load: only the bombs the seat can test (built,
// untested plutonium bombs) or load (built, untested, unloaded, affordable) are offered.
#pragma once

#include <cstdint>

#include "KaGuiAnimWin.h"
#include "RyString.h"

class KaGameBitCardBomb;
class KaGameState;

class KaGuiAnimWinPlayerBombCardPicker : public KaGuiAnimWin
{
public:
    static constexpr u32 kEventResult = RyHashString("BombCardPickerWindowResult");
    static constexpr u32 kEventCanceled = RyHashString("BombCardPickerWindowCanceled");
    // The bomb deck holds 30 cards.
    static constexpr int kMaxCards = 30;
    enum Mode
    {
        kModeLoad = 0,
        kModeTest = 1,
        kModeNone = 2, // offers no card
    };

    KaGuiAnimWinPlayerBombCardPicker() = default;

    void Init(eng::Node* parentNode, KaGuiHost* manager) override;
    // Title placement; Ok while a card is chosen.
    void Update(float dt) override;
    void HandleMessage(const KaGuiMessage& message) override;

    // Set by the opener before the window is added.
    void SetSeat(int seat) { m_iSeat = seat; }
    void SetGameState(KaGameState* state) { m_pGameState = state; }
    // True to test, false to load.
    void SetForTesting(bool testing) { m_iMode = testing ? kModeTest : kModeLoad; }
    int GetMode() const { return m_iMode; }

    std::uint32_t GetOkButtonId() const { return m_uOkId; }
    std::uint32_t GetCancelButtonId() const { return m_uCancelId; }
    // The k-th offered card's toggle, in deck order (0 past the last).
    std::uint32_t GetCardToggleId(int k) const { return k >= 0 && k < kMaxCards ? m_auCardIds[k] : 0; }
    KaGameBitCardBomb* GetCard(int k) const { return k >= 0 && k < kMaxCards ? m_apCards[k] : nullptr; }
    KaLabelBmFont* GetTitle() const { return m_pTitle; }

private:
    // Whether the mode offers the card to the seat.
    bool Accepts(const KaGameBitCardBomb& card) const;
    void TurnOffOtherCardToggles(std::uint32_t id);

    std::uint32_t m_uOkId = 0;
    std::uint32_t m_uCancelId = 0;
    std::uint32_t m_auCardIds[kMaxCards] = {};
    KaGameBitCardBomb* m_apCards[kMaxCards] = {};
    int m_iSeat = -1;
    KaLabelBmFont* m_pTitle = nullptr;
    KaGameState* m_pGameState = nullptr;
    int m_iMode = kModeNone;
};
