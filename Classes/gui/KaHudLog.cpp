// The HUD log: line stack, ageing, trimming and the CSV record of every line.
#include "KaHudLog.h"

#include "RyString.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "KaLabelBmFont.h"
#include "KaLogMessage.h"
#include "KaUtils.h"
#include "Node.h"

KaHudLog* g_pKaHudLog = nullptr;

KaHudLog::~KaHudLog()
{
    // The owner normally clears first; a log dropped without it still frees its lines.
    Clear();
}

void KaHudLog::Printf(KaHudLog* log, const eng::Rgb& colour, const char* format, ...)
{
    // Lets callers pass g_pKaHudLog without checking that a log exists.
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
    // Without a parent the text is not recorded in the table either.
    if (!m_pParentNode)
        return;
    if (!text)
        text = "";
    if (m_FontName.empty())
        m_FontName = kDefaultFont;
    // A font that cannot be loaded shows nothing, but the line is still recorded.
    if (KaLabelBmFont* label = KaLogMessage::CreateLabel(text, m_FontName.c_str()))
    {
        KaLogMessage* message = new KaLogMessage();
        message->m_pLabel = label;
        label->setVisible(m_bVisible);
        m_pParentNode->addChild(label, kZLine);
        message->m_Colour = colour;
        // Copied when the line is made, so a later SetMessageTime affects new lines and not those
        // already listed.
        message->m_fHoldTime = m_fMessageTime;
        // Just a starting place: the line lies over the previous newest one until Update stacks
        // them.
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
    const float s = KaUtils::GetScaleY();
    float h = 0.0f;
    // Runs from newest to oldest, so the newest line sits at the origin and older ones climb above
    // it. Three lines of 30 pixels get offsets 0, 30 and 60 and leave h at 90.
    for (RyList::Node* n = m_Messages.Last(); n != m_Messages.End(); n = n->pPrev)
    {
        // A message is listed only when its label was made, so m_pLabel is used here without a
        // check.
        KaLogMessage* message = static_cast<KaLogMessage*>(n->pItem);
        message->Update(dt);
        message->m_pLabel->setPosition(m_fOriginX, m_fOriginY + h);
        h += message->m_pLabel->getContentSize().height * s;
    }
    // With a top height of 150 and h at 90, all lines rise by 60 and the oldest one's top reaches
    // 150.
    if (m_fTopAlignHeight > h)
    {
        const float raise = m_fTopAlignHeight - h;
        for (RyList::Node* n = m_Messages.First(); n != m_Messages.End(); n = n->pNext)
        {
            KaLabelBmFont* label = static_cast<KaLogMessage*>(n->pItem)->m_pLabel;
            label->setPosition(label->getPositionX(), label->getPositionY() + raise);
        }
    }
    // A negative limit skips the loop, and 0 drops every line. Lines dropped here were still
    // counted in h, so the top alignment catches up on the next Update.
    while (m_iMaxLines >= 0 && m_Messages.GetCount() > m_iMaxLines)
    {
        // The item is fetched before its node goes, as the node is the way to reach it.
        KaLogMessage* oldest = static_cast<KaLogMessage*>(m_Messages.FrontItem());
        m_Messages.RemoveNode(m_Messages.First());
        DeleteMessage(oldest);
    }
}

void KaHudLog::SetVisible(bool visible)
{
    m_bVisible = visible;
    m_Messages.ForEach<KaLogMessage>([visible](KaLogMessage* m) { m->m_pLabel->setVisible(visible); });
}

void KaHudLog::Clear()
{
    // The list holds dangling pointers from here until it is emptied on the next line.
    m_Messages.ForEach<KaLogMessage>([this](KaLogMessage* m) { DeleteMessage(m); });
    m_Messages.Clear();
    // The recorded rows go too, so whoever wants the table must read it before clearing.
    m_Csv.Clear();
}

void KaHudLog::DeleteMessage(KaLogMessage* message)
{
    if (message->m_pLabel && message->m_pLabel->getParent())
        message->m_pLabel->removeFromParentAndCleanup(true);
    delete message;
}
