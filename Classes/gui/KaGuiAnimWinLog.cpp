// The game-log window: line list, layout, trimming, drag and fling.
#include "KaGuiAnimWinLog.h"

#include "RyString.h"

#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "Director.h"
#include "KaClipNode.h"
#include "KaGuiManager.h"
#include "KaHudLog.h"
#include "KaLabelBmFont.h"
#include "KaLogMessage.h"
#include "KaUtils.h"
#include "Touch.h"

// Keeps a list of coloured text lines and scrolls them inside a clipped area. Each update moves
// the scroll offset by the fling velocity, clamps it, stacks the lines upwards from the newest and
// drops the oldest above the limit. A drag changes the offset directly, and its release leaves a
// velocity for the updates to wear down. The height measured while stacking sets the scroll range
// of the next update. Showing and hiding also switch the open flag and the HUD log, which is
// visible only while this window is not open.
KaGuiAnimWinLog* g_pKaGuiAnimWinLog = nullptr;
bool g_bKaGameLogOpen = false;

namespace
{
// In design units; Update scales it and uses it both for the clip rectangle and for the scroll
// range, which have to agree.
constexpr float kAreaHeight = 479.0f;
constexpr float kMinFlingSpeed = 5.0f;

float WindowHeight()
{
    return eng::Director::instance().getWinSize().height;
}
}

KaGuiAnimWinLog::~KaGuiAnimWinLog()
{
    // The owner normally runs Deinit; a window dropped without it still frees its lines.
    ReleaseLines();
}

void KaGuiAnimWinLog::Init(eng::Node* parentNode, KaGuiHost* manager)
{
    InitWindow(parentNode, manager, "GuiWindowBgLarge.png", 0.85f, 0.0f, 0.0f);
    SetImagesColor(eng::Rgb(32, 32, 32));
    SetSize(FromDesignWide(975.0f), m_fHeight);
    m_fTextOriginX = FromDesignWide(-450.0f);
    m_fTextOriginY = FromDesign(-225.0f);

    // Only a real manager makes controls; a stand-in host leaves the window without a close button.
    if (KaGuiManager* guiManager = dynamic_cast<KaGuiManager*>(manager))
    {
        KaGuiAnimButton::SetupParams params;
        params.strUpImage = KaUtils::MakeTexturePath("GuiButtonCloseWindowUp.png");
        params.fX = FromDesignWide(440.0f);
        params.fY = FromDesign(230.0f);
        params.uClickSound = 0x5F1A7F2A;
        params.uPressStyle = 0;
        m_uCloseButtonId = guiManager->CreateAndAddAnimButton(params, this);
    }

    m_pLineClipNode = KaClipNode::create();
    // The window keeps its own reference, balanced by the release in ReleaseLines, so the node
    // stays valid even if its parent lets go of it.
    m_pLineClipNode->retain();
    if (m_pClipNode)
        m_pClipNode->addChild(m_pLineClipNode, kZLabel);
    m_pLineClipNode->SetClippingEnabled(true);

    g_bKaGameLogOpen = false;
    m_iLineLimit = kLineLimit;
}

void KaGuiAnimWinLog::Deinit()
{
    // The lines and their clip node are taken out before the base class tears down the window
    // around them.
    ReleaseLines();
    KaGuiAnimWin::Deinit();
}

void KaGuiAnimWinLog::ReleaseLines()
{
    // Reached from both Deinit and the destructor: the list is empty and the node pointer null on
    // a second pass, so nothing is released twice.
    Clear();
    if (m_pLineClipNode)
    {
        if (m_pLineClipNode->getParent())
            m_pLineClipNode->removeFromParentAndCleanup(true);
        m_pLineClipNode->release();
        m_pLineClipNode = nullptr;
    }
    // Cleared only if it points here, so that another window's registration survives.
    if (g_pKaGuiAnimWinLog == this)
        g_pKaGuiAnimWinLog = nullptr;
}

void KaGuiAnimWinLog::AddMessage(const char* text, const eng::Rgb& colour)
{
    // Without a clip node, before Init or after Deinit, messages are dropped.
    if (!m_pLineClipNode)
        return;
    KaLabelBmFont* label = KaLogMessage::CreateLabel(text ? text : "", kFont);
    if (!label)
        return;
    KaLogMessage* message = new KaLogMessage();
    message->m_pLabel = label;
    label->setWidth(FromDesignWide(915.0f));
    label->setVisible(true);
    m_pLineClipNode->addChild(label, kZLine);
    message->m_Colour = colour;
    // Fades in, then stays bright for good.
    message->m_fHoldTime = -1.0f;
    m_Messages.PushBack(message);
}

void KaGuiAnimWinLog::AddMessageF(KaGuiAnimWinLog* window, const eng::Rgb& colour, const char* format, ...)
{
    // The window is a parameter so that callers can pass a pointer that may be null; the message
    // is then dropped.
    if (!window)
        return;
    char text[kMaxText];
    va_list args;
    va_start(args, format);
    const bool ok = RyFormatLine(text, sizeof text, format, args);
    va_end(args);
    if (ok)
        window->AddMessage(text, colour);
}

void KaGuiAnimWinLog::Clear()
{
    // The messages are deleted while the list still leads to them; only then are its nodes
    // dropped.
    m_Messages.ForEach<KaLogMessage>([this](KaLogMessage* m) { DeleteMessage(m); });
    m_Messages.Clear();
}

void KaGuiAnimWinLog::DeleteMessage(KaLogMessage* message)
{
    if (message->m_pLabel && message->m_pLabel->getParent())
        message->m_pLabel->removeFromParentAndCleanup(true);
    delete message;
}

void KaGuiAnimWinLog::SetLinesVisible(bool visible)
{
    m_bShown = visible;
    m_Messages.ForEach<KaLogMessage>([visible](KaLogMessage* m) { m->m_pLabel->setVisible(visible); });
}

void KaGuiAnimWinLog::Update(float dt)
{
    KaGuiAnimWin::Update(dt);
    const float s = KaUtils::GetScaleY();
    const float area = kAreaHeight * s;
    if (m_pLineClipNode)
        m_pLineClipNode->SetClipRect(m_fAbsX - FromDesignWide(458.0f), m_fAbsY - FromDesign(238.0f),
                                     FromDesignWide(910.0f), area);

    // The offset runs from this value up to 0, where the newest line sits at the bottom. At scale
    // 1, 700 units of lines in an area of 479 give -(700 - 479) - 15 = -236; lines that fit give
    // 0, so nothing scrolls.
    const float lowest = m_fContentHeight <= area ? 0.0f : -(m_fContentHeight - area) - FromDesign(15.0f);
    // Velocity is a distance per update; only its damping below is scaled by dt.
    m_fOffsetX += m_fVelocityX;
    m_fOffsetY += m_fVelocityY;
    m_fVelocityX -= m_fVelocityX * m_fFriction * dt;
    m_fVelocityY -= m_fVelocityY * m_fFriction * dt;
    // Lines scroll only vertically, so sideways movement from a drag or fling is discarded here.
    m_fOffsetX = 0.0f;
    if (m_fOffsetY < lowest)
        m_fOffsetY = lowest;
    if (m_fOffsetY > 0.0f)
        m_fOffsetY = 0.0f;

    // While hidden, the lines are not updated and the last measured height is kept.
    if (m_bShown)
    {
        m_fContentHeight = 0.0f;
        // Walks from newest to oldest, adding up heights as wrapped lines can be taller. At scale
        // 1, heights of 30, 60 and 30 put the lines at 0, 30 and 90 above the origin and leave a
        // content height of 120.
        for (RyList::Node* n = m_Messages.Last(); n != m_Messages.End(); n = n->pPrev)
        {
            KaLogMessage* message = static_cast<KaLogMessage*>(n->pItem);
            message->Update(dt);
            message->m_pLabel->setPosition(m_fAbsX + m_fTextOriginX,
                                           m_fAbsY + m_fTextOriginY + m_fContentHeight + m_fOffsetY);
            m_fContentHeight += message->m_pLabel->getContentSize().height * s;
        }
    }

    while (m_iLineLimit > 0 && m_Messages.GetCount() > kLineLimit)
    {
        // New lines join at the back, so the front is the oldest. The message is fetched before
        // its node goes, as the node is the only way to it.
        KaLogMessage* oldest = static_cast<KaLogMessage*>(m_Messages.FrontItem());
        m_Messages.RemoveNode(m_Messages.First());
        DeleteMessage(oldest);
    }
}

void KaGuiAnimWinLog::HandleMessage(const KaGuiMessage& message)
{
    switch (message.GetKind())
    {
    case KaGuiMessage::kButtonDown:
    case KaGuiMessage::kButtonReleasedOutside:
        return;
    case KaGuiMessage::kButtonClicked:
        // The id stays 0 when no close button was made, and must not match a sender of 0.
        if (m_uCloseButtonId != 0 && message.GetSender() == m_uCloseButtonId)
            RaiseEvent(kEventCloseWindow, {}, kToParent);
        return;
    case KaGuiMessage::kShow:
        if (!AcceptsShowHide(message))
            return;
        // Each opening starts at the newest line, without a fling left over from last time.
        m_fVelocityX = m_fVelocityY = 0.0f;
        m_fOffsetX = m_fOffsetY = 0.0f;
        KaGuiAnim::HandleMessage(message);
        SetLinesVisible(true);
        g_bKaGameLogOpen = true;
        if (g_pKaHudLog)
            g_pKaHudLog->SetVisible(false);
        return;
    case KaGuiMessage::kHide:
        if (!AcceptsShowHide(message))
            return;
        KaGuiAnim::HandleMessage(message);
        SetLinesVisible(false);
        g_bKaGameLogOpen = false;
        if (g_pKaHudLog)
            g_pKaHudLog->SetVisible(true);
        return;
    default:
        ForwardMessageToChildren(message);
        return;
    }
}

bool KaGuiAnimWinLog::OnTouchesDown(RyList*)
{
    if (m_uVisibility != kShown)
        return false;
    // Zero marks that no drag has happened yet; OnTouchesUp then starts no fling, so a plain tap
    // does not scroll.
    m_fLastTouchX = m_fLastTouchY = 0.0f;
    return true;
}

bool KaGuiAnimWinLog::OnTouchesMoved(RyList* touches)
{
    if (m_uVisibility != kShown)
        return false;
    // A moving finger takes over from a running fling.
    m_fVelocityX = m_fVelocityY = 0.0f;
    if (touches && touches->GetCount() == 1)
    {
        const eng::Touch* touch = static_cast<const eng::Touch*>(touches->FrontItem());
        const eng::Vec2 now = touch->getLocationInView();
        const eng::Vec2 before = touch->getPreviousLocationInView();
        // View y runs down; the lines' offset runs up.
        m_fOffsetX += now.x - before.x;
        // The window height cancels out: a finger going from view y 300 to 280 adds 20 and moves
        // the lines up. Update does the clamping.
        m_fOffsetY += (WindowHeight() - now.y) - (WindowHeight() - before.y);
        // The position before this move is kept, not the current one, so that the release measures
        // the last stretch of the drag even if the finger lifts where it last moved.
        m_fLastTouchX = before.x;
        m_fLastTouchY = before.y;
    }
    return true;
}

bool KaGuiAnimWinLog::OnTouchesUp(RyList* touches)
{
    if (m_uVisibility != kShown)
        return false;
    if (!touches || touches->GetCount() == 0 || m_fLastTouchX == 0.0f || m_fLastTouchY == 0.0f)
        return true;
    const eng::Touch* touch = static_cast<const eng::Touch*>(touches->FrontItem());
    const eng::Vec2 now = touch->getLocationInView();
    m_fVelocityX += now.x - m_fLastTouchX;
    m_fVelocityY += (WindowHeight() - now.y) - (WindowHeight() - m_fLastTouchY);
    const float speed = std::sqrt(m_fVelocityX * m_fVelocityX + m_fVelocityY * m_fVelocityY);
    if (speed > m_fMaxFlingSpeed)
    {
        // Both parts shrink by the same factor, which keeps the direction: (30, 40) has speed 50,
        // and a limit of 25 makes it (15, 20).
        m_fVelocityX *= m_fMaxFlingSpeed / speed;
        m_fVelocityY *= m_fMaxFlingSpeed / speed;
    }
    else if (speed < kMinFlingSpeed)
    {
        // So slow a release counts as letting go, and the lines stay where they are.
        m_fVelocityX = m_fVelocityY = 0.0f;
    }
    return true;
}
