// The HUD log: line stack, ageing, trimming and the CSV record of every line.
#include "KaHudLog.h"

#include "RyString.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include <algorithm>

#include "Director.h"
#include "KaLabelBmFont.h"
#include "KaLogMessage.h"
#include "KaSprite.h"
#include "KaUtils.h"
#include "Node.h"

namespace
{
// Room around the lines inside the plate, in design units.
constexpr float kBackingPad = 6.0f;
} // namespace

// Stacks coloured text lines over the game, the newest at the origin and older ones above it, and
// keeps a CSV row of each accepted text. AddMessage needs the parent node set first and only
// builds a line and queues it at the back of the list. Ageing, stacking and trimming happen in
// Update, which ends by fitting the plate to the lines that remain. The list owns its lines, and
// each one in it has a label, so the loops use m_pLabel without a test.
KaHudLog* g_pKaHudLog = nullptr;

KaHudLog::~KaHudLog()
{
    // The owner normally clears first; a log dropped without it still frees its lines.
    Clear();
}

void KaHudLog::Printf(KaHudLog* log, const eng::Rgb& colour, const char* format, ...)
{
    // Tested before any formatting, so a caller can pass g_pKaHudLog as it stands, even while no
    // log exists.
    if (!log)
        return;
    char text[kMaxText];
    va_list args;
    va_start(args, format);
    const bool ok = RyFormatLine(text, sizeof text, format, args);
    va_end(args);
    if (ok)
        log->AddMessage(text, colour);
}

void KaHudLog::AddMessage(const char* text, const eng::Rgb& colour)
{
    if (!m_pParentNode)
        return;
    if (!text)
        text = "";
    if (m_FontName.empty())
        m_FontName = kDefaultFont;
    // A font that cannot be loaded shows nothing, but the line is still recorded.
    // Wrapped where the scaled line would pass the window's right edge less the left margin.
    const float s = KaUtils::GetScaleY() * m_fLineScale;
    // Keeps the origin's x free on both sides. The room is divided by the scale because labels
    // wrap in unscaled font units: width 1000, origin 20 and scale 0.5 give 960 / 0.5 = 1920. A
    // passed 0 makes CreateLabel use the window width.
    const float room = eng::Director::instance().getWinSize().width - 2.0f * m_fOriginX;
    if (KaLabelBmFont* label = KaLogMessage::CreateLabel(text, m_FontName.c_str(), s > 0.0f && room > 0.0f ? room / s : 0.0f))
    {
        KaLogMessage* message = new KaLogMessage();
        message->m_pLabel = label;
        label->setVisible(m_bVisible);
        if (m_fLineScale != 1.0f)
        {
            // CreateLabel has already applied the screen scale, so the line scale multiplies it
            // instead of replacing it.
            label->setScaleX(label->getScaleX() * m_fLineScale);
            label->setScaleY(label->getScaleY() * m_fLineScale);
        }
        m_pParentNode->addChild(label, kZLine);
        message->m_Colour = colour;
        // Copied into the line, so a later SetMessageTime changes only lines added after it.
        message->m_fHoldTime = m_fMessageTime;
        label->setPosition(m_fOriginX, m_fOriginY);
        m_Messages.PushBack(message);
    }
    m_Csv.AddNewRow();
    m_Csv.AppendStringToLastRow(text);
}

void KaHudLog::Update(float dt)
{
    if (!m_bVisible)
        return;
    const float s = KaUtils::GetScaleY() * m_fLineScale;
    float h = 0.0f;
    // Runs from newest to oldest, h being the height stacked so far. Positions are set afresh on
    // each call, so the raise further down never adds up between frames.
    for (RyList::Node* n = m_Messages.Last(); n != m_Messages.End(); n = n->pPrev)
    {
        KaLogMessage* message = static_cast<KaLogMessage*>(n->pItem);
        message->Update(dt);
        message->m_pLabel->setPosition(m_fOriginX, m_fOriginY + h);
        h += message->m_pLabel->getContentSize().height * s;
    }
    // Lines that would rise above the height the owner allows go first, the newest always stays.
    while (m_fMaxHeight > 0.0f && h > m_fMaxHeight && m_Messages.GetCount() > 1)
    {
        // The oldest line is on top, so dropping it leaves the others in place: three lines of 30
        // under a limit of 70 go from 90 to 60.
        h -= static_cast<KaLogMessage*>(m_Messages.FrontItem())->m_pLabel->getContentSize().height * s;
        DropOldest();
    }
    if (m_fTopAlignHeight > h)
    {
        const float raise = m_fTopAlignHeight - h;
        for (RyList::Node* n = m_Messages.First(); n != m_Messages.End(); n = n->pNext)
        {
            KaLabelBmFont* label = static_cast<KaLogMessage*>(n->pItem)->m_pLabel;
            label->setPosition(label->getPositionX(), label->getPositionY() + raise);
        }
    }
    // A limit of 0 empties the log; a negative one skips the trimming.
    while (m_iMaxLines >= 0 && m_Messages.GetCount() > m_iMaxLines)
        DropOldest();
    PlaceBacking();
}

void KaHudLog::DropOldest()
{
    KaLogMessage* oldest = static_cast<KaLogMessage*>(m_Messages.FrontItem());
    m_Messages.RemoveNode(m_Messages.First());
    DeleteMessage(oldest);
}

void KaHudLog::SetBacking(const char* texturePath, float alpha)
{
    m_BackingPath = texturePath ? texturePath : "";
    m_fBackingAlpha = std::clamp(alpha, 0.0f, 1.0f);
}

eng::Node* KaHudLog::GetBacking() const
{
    return m_pBacking;
}

eng::Rect KaHudLog::GetLinesBox() const
{
    bool any = false;
    float left = 0.0f, bottom = 0.0f, right = 0.0f, top = 0.0f;
    m_Messages.ForEach<KaLogMessage>([&](KaLogMessage* m) {
        const eng::Rect box = m->m_pLabel->getBoundingBox();
        if (box.w <= 0.0f || box.h <= 0.0f)
            return;
        // The first non-empty box seeds the bounds; starting from the zeros would stretch the
        // result to the screen's corner.
        left = any ? std::min(left, box.x) : box.x;
        bottom = any ? std::min(bottom, box.y) : box.y;
        right = any ? std::max(right, box.x + box.w) : box.x + box.w;
        top = any ? std::max(top, box.y + box.h) : box.y + box.h;
        any = true;
    });
    return any ? eng::Rect(left, bottom, right - left, top - bottom) : eng::Rect();
}

void KaHudLog::PlaceBacking()
{
    if (m_BackingPath.empty() || !m_pParentNode)
        return;
    if (!m_pBacking)
    {
        m_pBacking = KaSprite::create(m_BackingPath);
        if (!m_pBacking)
        {
            // Forgetting the path stops a texture that cannot be loaded from being tried again on
            // every update.
            m_BackingPath.clear();
            return;
        }
        m_pBacking->retain();
        m_pBacking->setAnchorPoint(eng::Vec2(0.0f, 0.0f));
        m_pParentNode->addChild(m_pBacking, kZBacking);
    }
    const eng::Rect box = GetLinesBox();
    const eng::Size texture = m_pBacking->getContentSize();
    std::uint8_t brightest = 0;
    m_Messages.ForEach<KaLogMessage>([&](KaLogMessage* m) { brightest = std::max(brightest, m->m_pLabel->getOpacity()); });
    // The texture size is checked here because the scales below divide by it.
    const bool shown = m_bVisible && box.w > 0.0f && texture.width > 0.0f && texture.height > 0.0f;
    m_pBacking->setVisible(shown);
    if (!shown)
        return;
    const float pad = kBackingPad * KaUtils::GetScaleY();
    m_pBacking->setPosition(box.x - pad, box.y - pad);
    m_pBacking->setScaleX((box.w + 2.0f * pad) / texture.width);
    m_pBacking->setScaleY((box.h + 2.0f * pad) / texture.height);
    // At alpha 0.5 a fully bright line gives 127, and lines dimmed to 63 give 31.
    m_pBacking->setOpacity(static_cast<std::uint8_t>(m_fBackingAlpha * static_cast<float>(brightest)));
}

void KaHudLog::SetVisible(bool visible)
{
    m_bVisible = visible;
    // Set here as well, because Update returns early while the log is hidden and would not reach
    // PlaceBacking.
    if (m_pBacking)
        m_pBacking->setVisible(visible && m_Messages.GetCount() > 0);
    m_Messages.ForEach<KaLogMessage>([visible](KaLogMessage* m) { m->m_pLabel->setVisible(visible); });
}

void KaHudLog::Clear()
{
    // The nodes point at deleted lines until the list is emptied, so nothing may read it between
    // these two steps.
    m_Messages.ForEach<KaLogMessage>([this](KaLogMessage* m) { DeleteMessage(m); });
    m_Messages.Clear();
    m_Csv.Clear();
    // The plate goes but its path stays, so the next Update of a visible log makes it again.
    if (m_pBacking)
    {
        if (m_pBacking->getParent())
            m_pBacking->removeFromParentAndCleanup(true);
        m_pBacking->release();
        m_pBacking = nullptr;
    }
}

void KaHudLog::DeleteMessage(KaLogMessage* message)
{
    // The parent holds its own reference to the label; deleting the message alone would leave the
    // text on screen.
    if (message->m_pLabel && message->m_pLabel->getParent())
        message->m_pLabel->removeFromParentAndCleanup(true);
    delete message;
}
