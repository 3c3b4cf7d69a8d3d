// What the factory output and reactor input windows share: up to five option toggles of which
// one may be on, an Ok button and no way to cancel; the result is the chosen option's word.
#pragma once

#include <cstdint>

#include "KaGuiAnimWin.h"
#include "RyString.h"

class KaGameBitCardBuilding;
class KaGameState;

class KaGuiAnimWinPlayerOptionChoice : public KaGuiAnimWin
{
public:
    static constexpr int kOptions = 5;

    // One option: its image, the word its result carries.
    struct Option
    {
        const char* image;
        const char* word;
    };

    void Init(eng::Node* parentNode, KaGuiHost* manager) override;
    // Title placement; Ok while a chosen option can be paid.
    void Update(float dt) override;
    void HandleMessage(const KaGuiMessage& message) override;

    // Set by the opener before the window is added.
    void SetSeat(int seat) { m_iSeat = seat; }
    void SetGameState(KaGameState* state) { m_pGameState = state; }
    void SetBuildingCardId(int id) { m_iBuildingCardId = id; }

    std::uint32_t GetOkButtonId() const { return m_uOkId; }
    // 0 when the card does not offer the option.
    std::uint32_t GetOptionToggleId(int option) const
    {
        return option >= 0 && option < kOptions ? m_auOptionIds[option] : 0;
    }
    KaLabelBmFont* GetTitle() const { return m_pTitle; }

protected:
    KaGuiAnimWinPlayerOptionChoice(const Option* options, const char* title, u32 resultEvent)
        : m_pOptions(options), m_pTitleFormat(title), m_uResultEvent(resultEvent)
    {
    }
    // The options the card offers, in the order of their toggles from left to right.
    virtual void CreateOptionToggles(const KaGameBitCardBuilding& card) = 0;
    // Whether the seat can pay for the option (the card's amount of it).
    virtual bool CanPay(int option) const = 0;
    // Disables the option's toggle while the seat cannot pay it, and gives it back once it can.
    void ShowPayable(int option);
    // The option's toggle at the design x.
    void CreateOptionToggle(int option, float x);
    const KaGameBitCardBuilding* FindCard() const;

    int m_iSeat = -1;
    KaGameState* m_pGameState = nullptr;
    int m_iBuildingCardId = -1;

private:
    const Option* m_pOptions;
    const char* m_pTitleFormat;
    u32 m_uResultEvent;
    std::uint32_t m_uOkId = 0;
    std::uint32_t m_auOptionIds[kOptions] = {};
    KaLabelBmFont* m_pTitle = nullptr;
};
