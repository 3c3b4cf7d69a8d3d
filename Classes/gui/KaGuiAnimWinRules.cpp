// The rule book window.
#include "KaGuiAnimWinRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Director.h"
#include "KaClipNode.h"
#include "KaGuiAnimButton.h"
#include "KaGuiHost.h"
#include "KaInputGesture.h"
#include "KaSprite.h"
#include "KaUtils.h"
#include "Touch.h"

namespace
{
// Shows one page image at a time inside a clipped area, and lets the user turn pages, drag, fling
// and zoom. The input handlers do not move the page themselves: they change the offset, the
// velocity and the zoom target, and Update turns these into the sprite's scale and place each
// frame. Button clicks arrive through HandleMessage, where TurnTo swaps the sprite but keeps
// offset and zoom. A last touch point of zero means that no drag is under way, so the handlers
// share it as a flag. Init has to create the clip node before the first page, and Deinit takes
// both down in reverse order.
float Clamp(float v, float lo, float hi) { return std::min(std::max(v, lo), hi); }

float WindowHeight() { return eng::Director::instance().getWinSize().height; }

const eng::Touch* FirstTouch(RyList* touches)
{
    return (touches && !touches->IsEmpty()) ? static_cast<const eng::Touch*>(touches->FrontItem()) : nullptr;
}

float Length(const eng::Vec2& v) { return std::sqrt(v.x * v.x + v.y * v.y); }
} // namespace

const char* KaGuiAnimWinRules::GetPageImageName(int page)
{
    if (page < 1 || page > kPageCount)
        return KaUtils::MakeTexturePath("");
    char name[32];
    std::snprintf(name, sizeof name, "RulesPage%02d.jpg", page);
    return KaUtils::MakeTexturePath(name);
}

void KaGuiAnimWinRules::Init(eng::Node* parentNode, KaGuiHost* manager)
{
    InitWindow(parentNode, manager, "GuiWindowBgLarge.png", 0.5f, 0.0f, 50.0f);
    SetSize(FromDesignWide(922.0f), FromDesign(650.0f));

    // The window keeps its own reference until Deinit, so the pointer stays valid even when there
    // is no outer clip node to hold it.
    m_pPageClipNode = KaClipNode::create();
    m_pPageClipNode->retain();
    if (m_pClipNode)
        m_pClipNode->addChild(m_pPageClipNode, kZLabel);
    m_pPageClipNode->SetClippingEnabled(true);

    const float s = KaUtils::GetScaleY();
    // The book opens at the smallest zoom. With a screen scale of 2 the range is 2.2 to 4.0.
    m_fMinZoom = m_fZoomTarget = kMinZoom * s;
    m_fMaxZoom = kMaxZoom * s;

    m_uBackId = AddWindowButton("GuiButtonBackUp.png", 0.0f, -315.0f);
    m_uPrevId = AddWindowButton("GuiButtonRulesPrevUp.png", -300.0f, -315.0f);
    m_uNextId = AddWindowButton("GuiButtonRulesNextUp.png", 300.0f, -315.0f);

    // This comes after the clip node exists, because CreatePageSprite attaches the page only if it
    // finds one.
    m_pPageSprite = CreatePageSprite(GetPageImageName(m_iPage));
    if (m_pPageSprite)
        m_pPageSprite->setScale(m_fZoomTarget);
    // The first update clamps this to the lowest offset: the top of the page shows first.
    m_fOffsetX = 0.0f;
    m_fOffsetY = -9000.0f;
}

void KaGuiAnimWinRules::Deinit()
{
    // The page goes before its clip node, so it never outlives the node it was drawn in.
    RemovePageSprite(m_pPageSprite);
    m_pPageSprite = nullptr;
    if (m_pPageClipNode)
    {
        m_pPageClipNode->removeFromParentAndCleanup(true);
        m_pPageClipNode->release();
        m_pPageClipNode = nullptr;
    }
    KaGuiAnimWin::Deinit();
}

// Returns null when the image gives no sprite. Otherwise the caller owns one reference, which
// RemovePageSprite gives back.
KaSprite* KaGuiAnimWinRules::CreatePageSprite(const char* path)
{
    KaSprite* sprite = KaSprite::create(path ? path : "");
    if (!sprite)
        return nullptr;
    const float s = KaUtils::GetScaleY();
    sprite->setScaleX(s);
    sprite->setScaleY(s);
    sprite->retain();
    sprite->setPosition(m_fAbsX + m_fOffsetX, m_fAbsY + m_fOffsetY);
    if (m_pPageClipNode)
        m_pPageClipNode->addChild(sprite, kZClipNode);
    // Stays hidden until Update finds the window shown; TurnTo shows its new page at once.
    sprite->setVisible(false);
    m_Images.PushBack(sprite);
    return sprite;
}

void KaGuiAnimWinRules::RemovePageSprite(KaSprite* sprite)
{
    if (!sprite)
        return;
    // Leaves the list before the release, so m_Images never keeps a pointer to a freed sprite.
    m_Images.Remove(sprite);
    sprite->removeFromParentAndCleanup(true);
    sprite->release();
}

void KaGuiAnimWinRules::Update(float dt)
{
    KaGuiAnimWin::Update(dt);
    const float s = KaUtils::GetScaleY();
    const float w = KaUtils::GetScaleX();
    // Set anew each frame because it follows the window's position. With both factors at 1 it
    // spans -431 to 434 across and -287.5 to 290.5 upward from that point.
    if (m_pPageClipNode)
        m_pPageClipNode->SetClipRect(m_fAbsX - 431.0f * w, m_fAbsY - 287.5f * s, kPageAreaWidth * w,
                                     kPageAreaHeight * s);

    if (m_uVisibility == kShown)
    {
        if (m_pPageSprite)
            m_pPageSprite->setVisible(true);
    }
    else
    {
        if (m_pPageSprite)
            m_pPageSprite->setVisible(false);
        // Drops leftover momentum, so the page does not drift when the window is shown again.
        m_fVelocityX = m_fVelocityY = 0.0f;
        m_fLastTouchX = m_fLastTouchY = 0.0f;
    }
    if (!m_pPageSprite)
        return;

    // The blend grows by the elapsed time and stops at 1, where the scale equals the target. At
    // 0.1, a scale of 1.1 heading for 1.6 becomes 1.15 in this frame.
    m_fZoomBlend = Clamp(m_fZoomBlend + dt, 0.0f, 1.0f);
    const float current = m_pPageSprite->getScaleX();
    const float scale = current + (m_fZoomTarget - current) * m_fZoomBlend;

    m_fOffsetX += m_fVelocityX;
    m_fOffsetY += m_fVelocityY;
    m_fVelocityX -= m_fVelocityX * kFriction * dt;
    m_fVelocityY -= m_fVelocityY * kFriction * dt;

    // The page may move as far as it overhangs the page area on each side, so a page that fits
    // stays centred and a larger one shows its every edge (a 784 x 1036 page gives 0..350
    // sideways and 280..750 up and down between the two zoom ends).
    const eng::Size page = m_pPageSprite->getContentSize();
    // Without the zero floor, a page smaller than the area would give a negative overhang and turn
    // the clamp range inside out.
    const float bx = std::max(0.0f, (page.width * scale - kPageAreaWidth * w) / 2.0f);
    const float by = std::max(0.0f, (page.height * scale - kPageAreaHeight * s) / 2.0f);
    m_fOffsetX = Clamp(m_fOffsetX, -bx, bx);
    // The vertical range lies around -50 design units. With a scale factor of 1 and an overhang of
    // 280.8 it runs from -330.8 to 230.8, so Init's -9000 lands on -330.8.
    m_fOffsetY = Clamp(m_fOffsetY, -50.0f * s - by, -50.0f * s + by);

    // The page fades with the background at twice its opacity: 100 gives 200, and from 128 upward
    // the page is opaque.
    if (m_pBackground)
        m_pPageSprite->setOpacity(static_cast<std::uint8_t>(std::min(255, 2 * m_pBackground->getOpacity())));
    // The next frame reads this scale back as its starting point for the easing.
    m_pPageSprite->setScale(scale);
    m_pPageSprite->setPosition(m_fAbsX + m_fLocalX + m_fOffsetX, m_fAbsY + m_fLocalY + m_fOffsetY);
}

void KaGuiAnimWinRules::TurnTo(int page)
{
    const int previous = m_iPage;
    // Clamp works in floats, which hold these small page numbers exactly, so nothing is lost on
    // the way back to int.
    m_iPage = Clamp(page, 1, kPageCount);
    if (m_iPage != previous)
    {
        // A plain line for whoever watches the run: nothing else tells which page is up.
        std::printf("Rule book: page %d\n", m_iPage);
        std::fflush(stdout);
    }
    RemovePageSprite(m_pPageSprite);
    // If this fails the pointer is null and Update skips the page, but the buttons below still
    // follow the page number.
    m_pPageSprite = CreatePageSprite(GetPageImageName(m_iPage));
    if (m_pPageSprite)
    {
        m_pPageSprite->setScale(0.9f);
        m_pPageSprite->setVisible(true);
        m_pPageSprite->setPosition(m_fAbsX, m_fAbsY);
    }
    SetButtonEnabled(m_uPrevId, m_iPage > 1);
    SetButtonEnabled(m_uNextId, m_iPage < kPageCount);
}

void KaGuiAnimWinRules::HandleMessage(const KaGuiMessage& message)
{
    // Every message stops the page, and clearing the last touch keeps a following release from
    // starting a fling.
    m_fVelocityX = m_fVelocityY = 0.0f;
    m_fLastTouchX = m_fLastTouchY = 0.0f;
    switch (message.GetKind())
    {
    case KaGuiMessage::kButtonDown:
    case KaGuiMessage::kButtonReleasedOutside:
        return;
    case KaGuiMessage::kButtonClicked:
        // An id of 0 stands for a button that was not added, so it must not match a sender of 0.
        if (m_uBackId != 0 && message.GetSender() == m_uBackId)
            SendBack();
        else if (m_uNextId != 0 && message.GetSender() == m_uNextId)
            TurnTo(std::min(kPageCount, m_iPage + 1));
        else if (m_uPrevId != 0 && message.GetSender() == m_uPrevId)
            TurnTo(std::max(1, m_iPage - 1));
        return;
    case KaGuiMessage::kShow:
        if (AcceptsShowHide(message))
            KaGuiAnimWin::HandleMessage(message);
        // Done after the base class has handled the show, so Prev ends up disabled on page 1.
        if (m_iPage <= 1)
            SetButtonEnabled(m_uPrevId, false);
        return;
    case KaGuiMessage::kHide:
        if (AcceptsShowHide(message))
            KaGuiAnimWin::HandleMessage(message);
        if (m_pPageSprite)
            m_pPageSprite->setVisible(false);
        return;
    default:
        ForwardMessageToChildren(message);
        return;
    }
}

void KaGuiAnimWinRules::SendBack()
{
    RaiseEvent(kEventBack, {}, kToBoth);
}

bool KaGuiAnimWinRules::OnTouchesDown(RyList*)
{
    if (m_uVisibility != kShown)
        return false;
    // A tap without movement thus reaches OnTouchesUp with no drag recorded.
    m_fLastTouchX = m_fLastTouchY = 0.0f;
    return true;
}

bool KaGuiAnimWinRules::OnTouchesMoved(RyList* touches)
{
    if (m_uVisibility != kShown)
        return false;
    if (m_bPinching)
        return true;
    m_fVelocityX = m_fVelocityY = 0.0f;
    if (touches && touches->GetCount() == 1)
    {
        const eng::Touch* touch = FirstTouch(touches);
        const eng::Vec2 now = touch->getLocationInView();
        const eng::Vec2 before = touch->getPreviousLocationInView();
        // View y runs downward; the page moves in y-up window points.
        m_fOffsetX += now.x - before.x;
        m_fOffsetY += before.y - now.y;
        // Keeps the point before this step, not the current one, so that a release has a distance
        // to turn into speed. A last step from 100 to 112, released at 112, gives 12.
        m_fLastTouchX = before.x;
        m_fLastTouchY = before.y;
    }
    return true;
}

bool KaGuiAnimWinRules::OnTouchesUp(RyList* touches)
{
    if (m_uVisibility != kShown)
        return false;
    const eng::Touch* touch = FirstTouch(touches);
    if (!touch)
        return true;
    // No drag was recorded, so nothing is flung; this is also where a pinch ends and dragging
    // becomes possible again.
    if (m_fLastTouchX == 0.0f || m_fLastTouchY == 0.0f)
    {
        m_bPinching = false;
        return true;
    }
    const eng::Vec2 now = touch->getLocationInView();
    const float h = WindowHeight();
    m_fVelocityX += now.x - m_fLastTouchX;
    // Flips y to run upward; the height cancels out, so a finger going from 300 to 280 gives +20.
    m_fVelocityY += (h - now.y) - (h - m_fLastTouchY);
    const float speed = Length(eng::Vec2(m_fVelocityX, m_fVelocityY));
    if (speed > kMaxFlingSpeed)
    {
        // Scales both parts alike to keep the direction: (60, 80) has speed 100 and becomes (30,
        // 40).
        m_fVelocityX *= kMaxFlingSpeed / speed;
        m_fVelocityY *= kMaxFlingSpeed / speed;
    }
    else if (speed < kMinFlingSpeed)
        m_fVelocityX = m_fVelocityY = 0.0f;
    return true;
}

bool KaGuiAnimWinRules::OnGestureMoved(KaGesture* gesture)
{
    if (!gesture || (gesture->iKind != KaGesture::kPinchClosing && gesture->iKind != KaGesture::kPinchOpening))
        return false;
    m_bPinching = true;
    m_fVelocityX = m_fVelocityY = 0.0f;
    m_fLastTouchX = m_fLastTouchY = 0.0f;
    // Averages the last steps of both fingers: lengths 10 and 30 change the zoom target by 0.1.
    // The blend is not restarted, so once it has reached 1 the page follows the fingers directly.
    float d = (Length(gesture->aLastStep[0]) + Length(gesture->aLastStep[1])) / 2.0f * 0.005f;
    if (gesture->iKind == KaGesture::kPinchClosing)
        d = -d;
    // The same range as the wheel: the lower end scales with the screen like the upper one.
    m_fZoomTarget = Clamp(m_fZoomTarget + d, m_fMinZoom, m_fMaxZoom);
    return true;
}

bool KaGuiAnimWinRules::OnMouseMoved(const OIS::MouseEvent& event)
{
    if (m_uVisibility != kShown)
        return false;
    // Only the sign counts, so a large wheel movement zooms one step like a small one.
    const int wheel = event.state.Z.rel;
    if (wheel == 0)
        return true;
    const float step = kWheelStep * KaUtils::GetScaleY();
    // At a screen scale of 1, two steps up go from 1.1 to 1.6 and then to 2.0, where the range
    // cuts off 2.1.
    m_fZoomTarget = Clamp(m_fZoomTarget + (wheel > 0 ? step : -step), m_fMinZoom, m_fMaxZoom);
    // Restarts the easing, so the page glides to the new zoom instead of jumping.
    m_fZoomBlend = 0.0f;
    m_fVelocityX = m_fVelocityY = 0.0f;
    m_fLastTouchX = m_fLastTouchY = 0.0f;
    return true;
}

bool KaGuiAnimWinRules::OnKeyBack()
{
    if (m_uVisibility == kShown)
        SendBack();
    return true;
}
