// The seat page: a player-type combo button for each of the five seats, Start and Back.
#pragma once

#include <cstdint>

#include "KaGuiAnimWin.h"
#include "RyString.h"

class KaGuiAnimWinSetupPlayers : public KaGuiAnimWin
{
public:
    static constexpr u32 kEventStart = RyHashString("StartButtonPressed");
    static constexpr int kSeatCount = 5;
    static constexpr int kButtonCount = 2;

    // The player types a seat steps through, in cycling order.
    static constexpr u32 kTypeHuman = RyHashString("Human");
    static constexpr u32 kTypeAiMedium = RyHashString("AiMedium");
    static constexpr u32 kTypeAiMediumLevel2 = RyHashString("AiMediumLevel2");
    static constexpr u32 kTypeNone = RyHashString("None");

    static constexpr const char* kLabelFont = "old_sans_black_48.fnt";
    // Design offsets: the combo buttons' column, the first row and the row pitch (downwards),
    // and the labels' offset to the left of the combo buttons.
    static constexpr float kComboX = 0.0f;
    static constexpr float kFirstRowY = 200.0f;
    static constexpr float kRowPitch = 70.0f;
    static constexpr float kLabelOffsetX = -225.0f;

    KaGuiAnimWinSetupPlayers() = default;

    // The large background, the five seat rows (every seat on "Human"), Start and Back.
    void Init(eng::Node* parentNode, KaGuiHost* manager) override;
    // Keeps each seat label level with its combo button.
    void Update(float dt) override;
    // A click of Start or Back raises its event to the listeners; the combo buttons' own reports
    // raise nothing (the owner reads their values on Start).
    void HandleMessage(const KaGuiMessage& message) override;
    bool OnKeyBack() override { return BackKeyToListeners(); }

    // The combo button id of seat 1..5 (0: none).
    std::uint32_t GetSeatComboId(int iSeat) const;
    // The current player type of seat 1..5 as a name hash; 0 when the seat has no value.
    std::uint32_t GetSeatChoice(int iSeat);
    // How many seats hold a player type other than "None".
    int CountSeatsInPlay();
    // Start, back (0: none).
    std::uint32_t GetButtonId(int index) const;

private:
    void AddSeatRow(int iSeat);

    KaLabelBmFont* m_apSeatLabels[kSeatCount] = {};
    std::uint32_t m_auSeatComboIds[kSeatCount] = {};
    std::uint32_t m_auButtonIds[kButtonCount] = {};
};
