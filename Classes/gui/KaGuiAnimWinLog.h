// The scrollable game log: the last 100 lines of game events, newest at the bottom, dragged and
// flung with momentum.
#pragma once

#include <cstdint>

#include "KaGuiAnimWin.h"
#include "RyList.h"
#include "Types.h"

class KaClipNode;
class KaLogMessage;

class KaGuiAnimWinLog : public KaGuiAnimWin
{
public:
    static constexpr const char* kFont = "NeutraText-Demi_30_thick_drop_shadow.fnt";
    static constexpr int kLineLimit = 100;
    static constexpr int kZLine = 230000;
    // Formats of this many characters or more are not logged; longer texts are cut here.
    static constexpr int kMaxText = 2048;

    KaGuiAnimWinLog() = default;
    ~KaGuiAnimWinLog() override;

    void Init(eng::Node* parentNode, KaGuiHost* manager) override;
    void Deinit() override;
    void Update(float dt) override;
    void HandleMessage(const KaGuiMessage& message) override;
    bool OnTouchesDown(RyList* touches) override;
    bool OnTouchesUp(RyList* touches) override;
    bool OnTouchesMoved(RyList* touches) override;
    // While shown, "CloseWindowButtonPressed" to the parent; always taken.
    bool OnKeyBack() override { return BackKeyToParent(); }

    // A new line (the text is shown as it stands); nothing before Init. Virtual so that a
    // stand-in window can take the lines where no font can be drawn.
    virtual void AddMessage(const char* text, const eng::Rgb& colour);
    // One formatted line on the window; a null window, or a format of kMaxText characters or
    // more, logs nothing.
    static void AddMessageF(KaGuiAnimWinLog* window, const eng::Rgb& colour, const char* format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 3, 4)))
#endif
        ;
    // Takes every label off the line clip node and deletes every line.
    void Clear();
    void SetLinesVisible(bool visible);

    // Items: KaLogMessage*, oldest first.
    const RyList& GetMessages() const { return m_Messages; }
    KaClipNode* GetLineClipNode() const { return m_pLineClipNode; }
    std::uint32_t GetCloseButtonId() const { return m_uCloseButtonId; }
    int GetLineLimit() const { return m_iLineLimit; }
    bool IsShown() const { return m_bShown; }
    eng::Vec2 GetTextOrigin() const { return eng::Vec2(m_fTextOriginX, m_fTextOriginY); }
    eng::Vec2 GetVelocity() const { return eng::Vec2(m_fVelocityX, m_fVelocityY); }
    eng::Vec2 GetOffset() const { return eng::Vec2(m_fOffsetX, m_fOffsetY); }
    float GetContentHeight() const { return m_fContentHeight; }

private:
    void DeleteMessage(KaLogMessage* message);
    // Clear, the line clip node and the published pointer (when it is this window).
    void ReleaseLines();

    KaClipNode* m_pLineClipNode = nullptr;
    std::uint32_t m_uCloseButtonId = 0;
    RyList m_Messages;
    int m_iLineLimit = -1;
    bool m_bShown = false;
    float m_fTextOriginX = 0.0f, m_fTextOriginY = 0.0f;
    float m_fMaxFlingSpeed = 50.0f;
    float m_fFriction = 0.9f;
    float m_fVelocityX = 0.0f, m_fVelocityY = 0.0f;
    float m_fOffsetX = 0.0f, m_fOffsetY = 0.0f;
    float m_fContentHeight = 0.0f;
    float m_fLastTouchX = 0.0f, m_fLastTouchY = 0.0f;
};

// The game-log window, published by the in-game launcher while it exists; null otherwise.
extern KaGuiAnimWinLog* g_pKaGuiAnimWinLog;
// True while the game-log window is open.
extern bool g_bKaGameLogOpen;
