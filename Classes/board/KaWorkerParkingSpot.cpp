// The worker parking spot: indicator pulse and placement, anchor, parked workers and taps.
#include "KaWorkerParkingSpot.h"

#include <cmath>

#include "KaActorVisible.h"
#include "KaActorVisibleCardBomb.h"
#include "KaActorVisibleCardBuilding.h"
#include "KaCamera.h"
#include "KaCameraGameplay.h"
#include "KaCameraManager.h"
#include "KaGameBitBoardLocation.h"
#include "KaInputTouch.h"
#include "KaSprite.h"
#include "KaUtils.h"
#include "Node.h"
#include "Touch.h"

// Draws a pulsing indicator over a world position and turns touches on it into a tap flag. Init
// must come first to build the sprite; Update then animates it and maps GetWorldPosition to the
// screen. HitTest uses the same world position, so drawing and touch share one anchor. HandleInput
// moves between idle and pressed and leaves the result in bTapped. The parked workers are a plain
// list of pointers that the drawing and tap code do not read.
KaWorkerParkingSpot::~KaWorkerParkingSpot()
{
    if (m_pParent != nullptr && m_pSprite != nullptr)
    {
        m_pParent->removeChild(m_pSprite, true);
        m_pSprite->release();
    }
    else if (m_pSprite != nullptr)
        m_pSprite->release();
    m_pSprite = nullptr;
    m_ParkedWorkers.Clear();
}

void KaWorkerParkingSpot::Init(eng::Node* parent)
{
    m_pParent = parent;
    m_pSprite = KaUtils::CreateSprite(parent, kTexture);
    if (m_pSprite != nullptr)
    {
        m_pSprite->setVisible(true);
        m_pSprite->setOpacity(0);
        if (parent != nullptr)
            parent->reorderChild(m_pSprite, kZOrder);
        else
            m_pSprite->setZOrder(kZOrder);
    }
    bTapped = false;
}

void KaWorkerParkingSpot::Update(float dt)
{
    if (m_pSprite == nullptr)
        return;
    const float scale = KaUtils::GetScaleY() * g_fKaGlobalZoom;
    m_pSprite->setScaleX(scale);
    m_pSprite->setScaleY(scale);
    m_fPulseTime += dt;
    // The sine runs from -1 to 1, so wave runs from 0 to 1 and the opacity from half to full, 127
    // to 255. At pulse time 0 the sine is 0, wave is 0.5 and the opacity is 191.
    const float wave = (std::sin(kPulseRate * m_fPulseTime) + 1.0f) / 2.0f;
    m_pSprite->setOpacity(static_cast<std::uint8_t>((wave * 0.5f + 0.5f) * 255.0f));
    const KaCamera* camera = g_pKaCameraManager != nullptr ? g_pKaCameraManager->GetCurrentCamera() : nullptr;
    if (camera != nullptr)
        m_pSprite->setPosition(camera->WorldToScreen(GetWorldPosition()));
}

eng::Vec2 KaWorkerParkingSpot::GetWorldPosition() const
{
    if (pBoardLocation != nullptr)
    {
        const KaGameBitBoardLocation::Position p = KaGameBitBoardLocation::GetBoardPosition(pBoardLocation->iLocationType);
        return eng::Vec2(p.x, p.y);
    }
    // The building card goes before the bomb card. Both arms are cast to the base class because a
    // conditional needs one common type, and a null bomb card stays null for the check below.
    const KaActorVisible* card = pBuildingCard != nullptr ? static_cast<const KaActorVisible*>(pBuildingCard)
                                                           : static_cast<const KaActorVisible*>(pBombCard);
    if (card != nullptr)
        return eng::Vec2(card->vPosition.x + card->vDragOffset.x, card->vPosition.y + card->vDragOffset.y);
    return eng::Vec2();
}

void KaWorkerParkingSpot::AddParkedWorker(KaGameBitWorker* worker)
{
    if (worker != nullptr && !m_ParkedWorkers.Contains(worker))
        m_ParkedWorkers.PushBack(worker);
}

void KaWorkerParkingSpot::RemoveParkedWorker(KaGameBitWorker* worker)
{
    m_ParkedWorkers.Remove(worker);
}

bool KaWorkerParkingSpot::HitTest(const eng::Vec2& world) const
{
    return m_pSprite != nullptr && HitTestSprite(world, m_pSprite);
}

bool KaWorkerParkingSpot::HitTestSprite(const eng::Vec2& world, const KaSprite* sprite) const
{
    if (sprite == nullptr)
        return false;
    const float hw = sprite->getContentSize().width * 0.5f;
    const float hh = sprite->getContentSize().height * 0.5f;
    const eng::Vec2 c = GetWorldPosition();
    // Strict comparisons leave the border out: a 100 by 60 texture at (200, 100) takes x between
    // 150 and 250 and y between 70 and 130.
    return c.x - hw < world.x && world.x < c.x + hw && c.y - hh < world.y && world.y < c.y + hh;
}

eng::Vec2 KaWorkerParkingSpot::ScreenPointOf(const RyList* touches)
{
    if (touches == nullptr || touches->IsEmpty())
        return eng::Vec2();
    return KaInputTouch::ConvertToGl(static_cast<const eng::Touch*>(touches->FrontItem())->getLocationInView());
}

eng::Vec2 KaWorkerParkingSpot::WorldPointOf(const eng::Vec2& screen)
{
    KaCameraGameplay* camera = g_pKaCameraManager != nullptr ? g_pKaCameraManager->FindGameplayCamera() : nullptr;
    return camera != nullptr ? static_cast<KaCamera*>(camera)->ScreenToWorld(screen) : screen;
}

bool KaWorkerParkingSpot::HandleInput(const KaInputDispatcher::InputPacket& packet)
{
    if (m_iTapState == kTapIdle)
    {
        if (packet.pTouchesBegan != nullptr)
        {
            const eng::Vec2 screen = ScreenPointOf(packet.pTouchesBegan);
            if (HitTest(WorldPointOf(screen)))
            {
                // Kept in screen pixels, like the moved point it is compared with, so the drift
                // limit does not change with the camera's zoom.
                m_vPressPoint = screen;
                m_iTapState = kTapPressed;
            }
        }
    }
    else if (m_iTapState == kTapPressed)
    {
        if (packet.pTouchesMoved != nullptr)
        {
            const eng::Vec2 q = ScreenPointOf(packet.pTouchesMoved);
            const float dx = q.x - m_vPressPoint.x;
            const float dy = q.y - m_vPressPoint.y;
            // Squares spare a root: a move of (12, 16) gives 144 + 256 = 400 and is still a tap,
            // while (15, 15) gives 450 and ends the press.
            if (dx * dx + dy * dy > kTapCancelDistanceSq)
            {
                m_vPressPoint = eng::Vec2();
                m_iTapState = kTapIdle;
            }
        }
        else if (packet.pTouchesEnded != nullptr)
        {
            if (HitTest(WorldPointOf(ScreenPointOf(packet.pTouchesEnded))))
                bTapped = true;
            m_vPressPoint = eng::Vec2();
            m_iTapState = kTapIdle;
        }
    }
    // Read after the change of state, so the packet that starts a press returns true and the one
    // that ends it returns false, even when it sets bTapped.
    return m_iTapState == kTapPressed;
}
