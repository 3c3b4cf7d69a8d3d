// Yellowcake cubes: the coins' ring places and flight, with the cubes' own piles and z orders.
#include "KaActorVisibleYellowCake.h"

#include "KaActorVisibleMoney.h"
#include "KaActorVisibleTrackDisc.h"
#include "KaGameBitPlayer.h"

namespace
{
constexpr float kPileY = -250.0f;
const eng::Vec2 kPoolCentre(500.0f, 1700.0f);
} // namespace

void KaActorVisibleYellowCake::Init(eng::Node* parent)
{
    KaActorVisible::Init(parent);
    bTouchable = 0;
    fDragThreshold = 0.0f;
    fApproachSpeed = 2.5f;
}

void KaActorVisibleYellowCake::Deinit()
{
    DestroySprite();
    KaActorVisible::Deinit();
}

eng::Vec2 KaActorVisibleYellowCake::GetTargetPosition() const
{
    // The player pointer alone decides where a cube belongs: null means the reserve pool,
    // otherwise the pile of that seat. The guid is the only other input that differs between cubes
    // sharing a centre.
    const eng::Vec2 centre =
        pPlayer != nullptr ? KaActorVisibleMoney::GetSeatPileCentre(pPlayer->iSeat, kPileY) : kPoolCentre;
    return KaActorVisibleMoney::RingPlace(centre, hGuid);
}

void KaActorVisibleYellowCake::Update(float dt)
{
    SetOpacity(1.0f);
    // The sprite is built on the first update, and tried again each frame while it is still null.
    // A fresh cube starts at its target, so it does not fly in from elsewhere.
    if (pSprite == nullptr)
    {
        pSprite = KaActorVisibleTrackDisc::BuildPieceSprite(*this, "Textures/ActorVisibleYellowCake.png",
                                                            iCreationSequence + kRestZ);
        if (pSprite != nullptr)
        {
            iZOrder = iCreationSequence + kRestZ;
            ApplyFreshSpriteScale();
            SetOpacity(1.0f);
            vPosition = GetTargetPosition();
        }
    }
    // The target is worked out anew each frame, so changing pPlayer is enough to redirect the
    // cube.
    KaActorVisibleMoney::StepLoosePiece(*this, GetTargetPosition(), kRestZ, kFlightZ, iFlightState, dt);
}
