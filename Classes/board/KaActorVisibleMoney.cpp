// Coins: ring places around the pile centres, flight above the resting coins.
#include "KaActorVisibleMoney.h"

#include "KaActorVisiblePlayerBoard.h"
#include "KaActorVisibleTrackDisc.h"
#include "KaGameBitPlayer.h"
#include "KaSprite.h"
#include "RyRandomFast.h"

namespace
{
// Moves a coin to a fixed spot in a ring around the pile it belongs to, chosen by its owner and
// bribe flag. Changing those fields is enough to send it flying: Update recomputes the target and
// StepLoosePiece eases towards it, switching the z order at take-off and landing. StepLoosePiece
// and RingPlace are static and take what they need as arguments, so other loose pieces can share
// them.
constexpr float kApproachSpeed = 2.5f;
constexpr float kPileSide = 800.0f;
constexpr float kStartFlightSq = 625.0f;
constexpr float kEndFlightSq = 225.0f;
const eng::Vec2 kBribeCentre(-950.0f, 500.0f);
const eng::Vec2 kMoneyPoolCentre(0.0f, 1700.0f);
} // namespace

eng::Vec2 KaActorVisibleMoney::GetSeatPileCentre(int seat, float y)
{
    const eng::Vec2 board = KaActorVisiblePlayerBoard::GetBoardPosition(seat);
    // Seats 2 and 3 sit on the left, so their piles lie on the outer side of their boards.
    const float side = (seat == 2 || seat == 3) ? -kPileSide : kPileSide;
    return eng::Vec2(board.x + side, board.y + y);
}

eng::Vec2 KaActorVisibleMoney::RingPlace(const eng::Vec2& centre, std::uint32_t guid)
{
    RyRandomFast rng;
    // Seeding with the piece's id gives the same spot on every call, so the target holds still
    // between frames. The direction must be drawn before the radius, or every piece would change
    // its place.
    rng.Seed(guid);
    float x = 0.0f;
    float y = 0.0f;
    RyRandomUnitVector(rng, x, y);
    // A draw of 0.5 gives a radius of 100.
    const float radius = 50.0f + 100.0f * rng.NextFloat();
    return eng::Vec2(centre.x + x * radius, centre.y + y * radius);
}

void KaActorVisibleMoney::StepLoosePiece(KaActorVisible& piece, const eng::Vec2& target, int restZ, int flightZ,
                                         int& flight, float dt)
{
    Approach(piece.vPosition, target, piece.fApproachSpeed, dt);
    const float dx = target.x - piece.vPosition.x;
    const float dy = target.y - piece.vPosition.y;
    const float distSq = dx * dx + dy * dy;
    int z = -1;
    // The limits are squared distances: a resting piece takes off beyond 25 units and a moving one
    // lands within 15. Between them the state holds, so a piece 20 units away does not flicker
    // between layers.
    if (flight == FlightResting && distSq > kStartFlightSq)
    {
        flight = FlightMoving;
        // With creation sequence 7 a coin flies at 13007 and rests at 2507, so the order among
        // coins is kept in both layers.
        z = piece.iCreationSequence + flightZ;
    }
    else if (flight == FlightMoving && distSq < kEndFlightSq)
    {
        flight = FlightResting;
        z = piece.iCreationSequence + restZ;
    }
    if (z >= 0 && piece.pSprite != nullptr)
    {
        piece.iZOrder = z;
        if (piece.pSprite->getParent() != nullptr)
            piece.pSprite->getParent()->reorderChild(piece.pSprite, z);
        else
            piece.pSprite->setZOrder(z);
    }
    if (piece.pSprite != nullptr)
    {
        // The drag offset moves only the drawn sprite; vPosition stays free of it for the next
        // approach step.
        const eng::Vec2 at(piece.vPosition.x + piece.vDragOffset.x, piece.vPosition.y + piece.vDragOffset.y);
        piece.pSprite->setPosition(KaActorVisibleTrackDisc::ScreenPointOf(at));
    }
}

void KaActorVisibleMoney::Init(eng::Node* parent)
{
    KaActorVisible::Init(parent);
    bTouchable = 0;
    fDragThreshold = 0.0f;
    fApproachSpeed = kApproachSpeed;
}

void KaActorVisibleMoney::Deinit()
{
    DestroySprite();
    KaActorVisible::Deinit();
}

eng::Vec2 KaActorVisibleMoney::GetTargetPosition() const
{
    eng::Vec2 centre = kMoneyPoolCentre;
    // A player takes precedence over the bribe flag; a coin with neither belongs to the reserve
    // pool.
    if (pPlayer != nullptr)
        centre = GetSeatPileCentre(pPlayer->iSeat, 0.0f);
    else if (bBribe)
        centre = kBribeCentre;
    return RingPlace(centre, hGuid);
}

void KaActorVisibleMoney::Update(float dt)
{
    SetOpacity(1.0f);
    if (pSprite == nullptr && (iKind == KindFive || iKind == KindOne))
    {
        const char* path = iKind == KindFive ? "Textures/ActorVisibleMoney5.png" : "Textures/ActorVisibleMoney1.png";
        pSprite = KaActorVisibleTrackDisc::BuildPieceSprite(*this, path, iCreationSequence + kRestZ);
        if (pSprite != nullptr)
        {
            iZOrder = iCreationSequence + kRestZ;
            ApplyFreshSpriteScale();
            SetOpacity(1.0f);
            // A coin starts at its target when its sprite is first built, so new coins do not fly
            // in from elsewhere.
            vPosition = GetTargetPosition();
        }
    }
    StepLoosePiece(*this, GetTargetPosition(), kRestZ, kFlightZ, iFlightState, dt);
}
