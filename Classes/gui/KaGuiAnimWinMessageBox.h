// A small window with one line of text; it takes no input and raises no event.
#pragma once

#include "KaGuiAnimWin.h"

class KaGameState;
class KaLabelBmFont;

class KaGuiAnimWinMessageBox : public KaGuiAnimWin
{
public:
    static constexpr const char* kFont = "old_sans_black_30.fnt";

    KaGuiAnimWinMessageBox() = default;

    void Init(eng::Node* parentNode, KaGuiHost* manager) override;
    void Update(float dt) override;
    // Show (14) and hide (15) from any sender; everything but 0, 2 and 3 then to the children.
    void HandleMessage(const KaGuiMessage& message) override;

    // The owner sets the text on the label directly.
    KaLabelBmFont* GetLabel() const { return m_pLabel; }
    void SetGameState(KaGameState* state) { m_pGameState = state; }
    KaGameState* GetGameState() const { return m_pGameState; }

private:
    // Kept for the creator; the window does not read it.
    KaGameState* m_pGameState = nullptr;
    KaLabelBmFont* m_pLabel = nullptr;
};
