// A yes-or-no window: one question with Cancel and Ok. It reports the answer and leaves hiding
// to its owner.
#pragma once

#include <cstdint>

#include "KaGuiAnimWin.h"

class KaLabelBmFont;

class KaGuiAnimWinConfirm : public KaGuiAnimWin
{
public:
    static constexpr u32 kEventCancel = RyHashString("WinConfirm_CancelButtonPressed");
    static constexpr u32 kEventOk = RyHashString("WinConfirm_OkButtonPressed");
    static constexpr const char* kFont = "old_sans_black_48.fnt";

    KaGuiAnimWinConfirm() = default;

    void Init(eng::Node* parentNode, KaGuiHost* manager) override;
    // The question stands 50 design units above the window centre.
    void Update(float dt) override;
    void HandleMessage(const KaGuiMessage& message) override;
    bool OnTouchesDown(RyList*) override { return CapturesTouches(); }
    bool OnTouchesUp(RyList*) override { return CapturesTouches(); }
    bool OnTouchesMoved(RyList*) override { return CapturesTouches(); }
    // While shown, the back key answers Cancel; always taken.
    bool OnKeyBack() override;

    void SetText(const char* text);
    // "WinConfirm_CancelButtonPressed" / "WinConfirm_OkButtonPressed" to the listeners and
    // the parent.
    void SendCancel();
    void SendOk();

    KaLabelBmFont* GetQuestionLabel() const { return m_pQuestion; }
    std::uint32_t GetCancelButtonId() const { return m_uCancelId; }
    std::uint32_t GetOkButtonId() const { return m_uOkId; }

private:
    KaLabelBmFont* m_pQuestion = nullptr;
    std::uint32_t m_uCancelId = 0;
    std::uint32_t m_uOkId = 0;
};
