// The rolling text column of the credits.
#include "KaGuiScrollText.h"

#include "KaLabelBmFont.h"
#include "KaUtils.h"

KaGuiScrollText::~KaGuiScrollText() { DeleteLines(); }

void KaGuiScrollText::Init(eng::Node* parentNode, KaGuiHost* manager)
{
    KaGui::Init(parentNode, manager);
    m_fScrollPosition = 0.0f;
}

void KaGuiScrollText::Deinit()
{
    // The labels leave with the element's other labels; the lines only point at them.
    KaGui::Deinit();
    DeleteLines();
}

void KaGuiScrollText::HandleMessage(const KaGuiMessage& message) { KaGui::HandleMessage(message); }

bool KaGuiScrollText::OnTouchesDown(RyList*) { return false; }

KaGuiScrollText::Line* KaGuiScrollText::AddTextLine(const char* text, const std::string& font)
{
    // A null label is tolerated: the line is still listed and, with its gap of 0, takes no height
    // in Update.
    KaLabelBmFont* label = AddLabel(text, font.c_str(), false);
    if (label)
        label->setAnchorPoint(m_LineAnchor);
    Line* line = new Line(text, label, this, 0.0f);
    m_Lines.PushBack(line);
    return line;
}

KaGuiScrollText::Line* KaGuiScrollText::AddLineBlankCustomY(float height)
{
    Line* line = new Line("", nullptr, this, height);
    m_Lines.PushBack(line);
    return line;
}

void KaGuiScrollText::Update(float dt)
{
    UpdatePosition();
    m_fScrollPosition += m_fScrollSpeed * dt;
    if (m_Lines.IsEmpty())
    {
        // An empty column ends at 0, so the position may not run ahead while no lines exist;
        // otherwise lines added later would start part way up.
        if (m_fScrollPosition > 0.0f)
            m_fScrollPosition = 0.0f;
        return;
    }
    const float s = KaUtils::GetScaleY();
    // Label sizes are unscaled and need the screen scale, while gaps are already in screen pixels.
    auto height = [s](const Line* line) {
        return (line->m_pLabel ? line->m_pLabel->getContentSize().height * s : 0.0f) + line->m_fGap;
    };
    // Lines of 40, 20 and 40 pixels give a total of 100, so a position of 103 is cut to 100 and
    // the last line comes to rest at m_fAbsY.
    float total = 0.0f;
    m_Lines.ForEach<Line>([&](Line* line) { total += height(line); });
    // Limit before placing, so the column stands exactly at its end rather than one step past it.
    if (m_fScrollPosition > total)
        m_fScrollPosition = total;
    float h = 0.0f;
    m_Lines.ForEach<Line>([&](Line* line) {
        // The line's own height is added before placing: the first line, 40 high, starts at
        // m_fAbsY - 40.
        h += height(line);
        if (line->m_pLabel)
            line->m_pLabel->setPosition(m_fAbsX, m_fAbsY - h + m_fScrollPosition);
    });
}

void KaGuiScrollText::DeleteLines()
{
    m_Lines.ForEach<Line>([](Line* line) { delete line; });
    // Emptying the list lets the destructor run after Deinit without deleting a line twice.
    m_Lines.Clear();
}
