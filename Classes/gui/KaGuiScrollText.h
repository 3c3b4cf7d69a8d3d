// A column of text lines that rolls upward at a fixed speed and stops at its last line.
#pragma once

#include <string>

#include "KaGui.h"

class KaGuiScrollText : public KaGui
{
public:
    // One line of the column; blank lines have no label and only a gap.
    class Line
    {
    public:
        Line(const char* text, KaLabelBmFont* label, KaGuiScrollText* owner, float gap)
            : m_Text(text ? text : ""), m_pLabel(label), m_pOwner(owner), m_fGap(gap)
        {
        }
        // The label belongs to the owner's label list, which releases it.
        virtual ~Line() = default;

        std::string m_Text;
        KaLabelBmFont* m_pLabel = nullptr;
        KaGuiScrollText* m_pOwner = nullptr;
        // Extra height below the line, screen pixels.
        float m_fGap = 0.0f;
    };

    KaGuiScrollText() = default;
    ~KaGuiScrollText() override;

    void Init(eng::Node* parentNode, KaGuiHost* manager) override;
    void Deinit() override;
    void Update(float dt) override;
    void HandleMessage(const KaGuiMessage& message) override;
    // The roll takes no input: taps pass through to the owner.
    bool OnTouchesDown(RyList* touches) override;
    bool OnTouchesUp(RyList* touches) override { return OnTouchesDown(touches); }

    // A text line in font A, B or C; the line is kept even when the font cannot be loaded.
    Line* AddLineTypeA(const char* text) { return AddTextLine(text, m_FontA); }
    Line* AddLineTypeB(const char* text) { return AddTextLine(text, m_FontB); }
    Line* AddLineTypeC(const char* text) { return AddTextLine(text, m_FontC); }
    // A blank line of the height in screen pixels.
    Line* AddLineBlankCustomY(float height);

    void SetFontA(const char* fontFile) { m_FontA = fontFile ? fontFile : ""; }
    void SetFontB(const char* fontFile) { m_FontB = fontFile ? fontFile : ""; }
    void SetFontC(const char* fontFile) { m_FontC = fontFile ? fontFile : ""; }
    // Screen pixels per second.
    void SetScrollSpeed(float speed) { m_fScrollSpeed = speed; }
    float GetScrollSpeed() const { return m_fScrollSpeed; }
    // How far the column has moved up, screen pixels.
    float GetScrollPosition() const { return m_fScrollPosition; }
    // The anchor point given to every text line's label.
    void SetLineAnchor(float x, float y) { m_LineAnchor = eng::Vec2(x, y); }
    eng::Vec2 GetLineAnchor() const { return m_LineAnchor; }
    // Items: Line*, top line first.
    const RyList& GetLines() const { return m_Lines; }
    int GetLineCount() const { return m_Lines.GetCount(); }

private:
    Line* AddTextLine(const char* text, const std::string& font);
    void DeleteLines();

    RyList m_Lines;
    std::string m_FontA, m_FontB, m_FontC;
    float m_fScrollPosition = 0.0f;
    float m_fScrollSpeed = 0.0f;
    eng::Vec2 m_LineAnchor;
};
