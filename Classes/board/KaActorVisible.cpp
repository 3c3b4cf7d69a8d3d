// The drawing actor: approach step, touch dragging, hit test and the sprite's appearance.
#include "KaActorVisible.h"

#include <algorithm>
#include <cmath>

#include "KaSprite.h"
#include "KaStartup.h"
#include "KaUtils.h"
#include "RyList.h"
#include "Touch.h"

// Holds the state and behaviour that drawn pieces share: a world position that eases toward a
// target, a drag offset on top of it, and one sprite that may be absent. Dragging collects in the
// offset and is folded into the position on release, and the hit test uses their sum. The
// appearance setters act on the sprite alone, so what they set is lost when DestroySprite drops
// it.
float g_fKaGlobalZoom = 1.0f;
std::int32_t KaActorVisible::s_iCreationCounter = 0;

// With speed 5, a frame of 0.016 s gives 0.08 and one of 0.5 s is cut to 0.1 s, giving 0.5. Speed
// 20 at the cap would give 2 and is limited to 1, which lands exactly on the target.
float KaActorVisible::ApproachFraction(float speed, float dt)
{
    const float t = speed * std::min(dt, kMaxApproachDt);
    return std::max(0.0f, std::min(t, 1.0f));
}

// The step is a share of what remains, so the motion slows as it nears: at 0.08 a gap of 100
// becomes 92, then 84.64.
void KaActorVisible::Approach(eng::Vec2& point, const eng::Vec2& target, float speed, float dt)
{
    const float t = ApproachFraction(speed, dt);
    point.x += (target.x - point.x) * t;
    point.y += (target.y - point.y) * t;
}

// A virtual call made from a destructor runs this class's own DestroySprite, so a derived class
// must release its additional sprites itself.
KaActorVisible::~KaActorVisible()
{
    // A piece that was never deinitialised must not leave its sprite in the scene.
    DestroySprite();
}

void KaActorVisible::Init(eng::Node* parent)
{
    KaActor::Init(parent);
    iCreationSequence = s_iCreationCounter++;
}

void KaActorVisible::Update(float)
{
    SetOpacity(1.0f);
}

void KaActorVisible::HandleTouch(const KaInputDispatcher::InputPacket& packet)
{
    if (packet.pTouchesBegan != nullptr)
    {
        iDragging = 1;
        return;
    }
    if (packet.pTouchesMoved != nullptr)
    {
        if (packet.pTouchesMoved->IsEmpty())
            return;
        // Only the first moved touch drags the piece.
        const eng::Touch* touch = static_cast<const eng::Touch*>(packet.pTouchesMoved->FrontItem());
        const eng::Vec2 now = touch->getLocationInView();
        const eng::Vec2 before = touch->getPreviousLocationInView();
        const float s = KaUtils::GetScaleY();
        // View y grows downward, world y upward.
        vDragOffset.x += (now.x - before.x) / g_fKaGlobalZoom / s;
        // Dividing by zoom and screen scale turns view units into world units: at zoom 2 and scale
        // 1, moving 20 down the view lowers the offset by 10.
        vDragOffset.y += -(now.y - before.y) / g_fKaGlobalZoom / s;
        return;
    }
    if (packet.pTouchesEnded != nullptr)
    {
        iDragging = 0;
        const float length = std::sqrt(vDragOffset.x * vDragOffset.x + vDragOffset.y * vDragOffset.y);
        if (length > fDragThreshold)
        {
            // Position takes over the offset as the offset is zeroed, so their sum, and with it
            // the place on screen, does not jump.
            vPosition.x += vDragOffset.x;
            vPosition.y += vDragOffset.y;
            vDragOffset = eng::Vec2();
        }
    }
}

bool KaActorVisible::HitTest(const eng::Vec2& world) const
{
    if (pSprite == nullptr)
        return false;
    const float cx = vPosition.x + vDragOffset.x + vExtraOffset.x;
    const float cy = vPosition.y + vDragOffset.y + vExtraOffset.y;
    const float hw = pSprite->getContentSize().width * 0.5f;
    const float hh = pSprite->getContentSize().height * 0.5f;
    return world.x > cx - hw && world.x < cx + hw && world.y > cy - hh && world.y < cy + hh;
}

void KaActorVisible::SetScale(const eng::Vec2& s)
{
    if (pSprite == nullptr)
        return;
    pSprite->setScaleX(s.x * KaUtils::GetScaleY());
    pSprite->setScaleY(s.y * KaUtils::GetScaleY());
}

float KaActorVisible::GetOpacity() const
{
    return pSprite != nullptr ? pSprite->getOpacity() / 255.0f : 0.0f;
}

void KaActorVisible::SetOpacity(float opacity)
{
    if (pSprite == nullptr)
        return;
    // Limited first: a value outside 0..1 must not wrap around the byte.
    const float clamped = std::max(0.0f, std::min(opacity, 1.0f));
    // The cast truncates: 0.5 becomes 127, which GetOpacity reads back as about 0.498.
    pSprite->setOpacity(static_cast<std::uint8_t>(clamped * 255.0f));
}

eng::Rgb KaActorVisible::GetColor() const
{
    return pSprite != nullptr ? pSprite->getColor() : eng::Rgb(255, 255, 255);
}

void KaActorVisible::SetColor(const eng::Rgb& colour)
{
    if (pSprite != nullptr)
        pSprite->setColor(colour);
}

int KaActorVisible::GetZOrder() const
{
    return pSprite != nullptr ? pSprite->getZOrder() : 0;
}

void KaActorVisible::DestroySprite()
{
    if (pSprite == nullptr)
        return;
    if (pSprite->getParent() != nullptr)
        pSprite->removeFromParentAndCleanup(true);
    pSprite->release();
    // Null marks the sprite as gone, which makes a repeated call do nothing and tells pieces to
    // build a new one.
    pSprite = nullptr;
}

void KaActorVisible::ApplyFreshSpriteScale()
{
    // At zoom 1 and texture scaler 2 this gives 0.5. SetScale is virtual, so pieces with several
    // sprites resize them all.
    const float s = g_fKaGlobalZoom / g_fKaTextureScaler;
    SetScale(eng::Vec2(s, s));
}
