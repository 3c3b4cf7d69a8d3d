// Fighter token: a coloured token and its shadow, placed by the count on the seat's board.
#include "KaActorVisibleFighter.h"

#include "KaActorVisiblePlayerBoard.h"
#include "KaGameBitPlayer.h"
#include "KaSprite.h"
#include "KaUtils.h"

namespace
{
// Places a seat's token along a row of its player board according to a count, and keeps a shadow
// beside it. The track disc base drives the token; the overrides here extend its building,
// placing, scaling and teardown to the shadow. GetCount and GetRowY are virtual, so a subclass can
// use the same row logic for another count or height.
constexpr float kRowStartX = -515.0f;
constexpr float kRowStepX = 103.0f;
const eng::Vec2 kShadowOffset(7.5f, -7.5f);
} // namespace

eng::Vec2 KaActorVisibleFighter::RowPlace(int seat, int count, float rowY)
{
    const eng::Vec2 board = KaActorVisiblePlayerBoard::GetBoardPosition(seat);
    // Count 0 lies 515 left of the board's centre line, count 5 exactly on it (-515 + 5 * 103 = 0)
    // and count 10 lies 515 right. The count is not clamped.
    return eng::Vec2(board.x + kRowStartX + kRowStepX * count, board.y + rowY);
}

int KaActorVisibleFighter::GetCount() const
{
    return pPlayer != nullptr ? pPlayer->iFighters : 0;
}

eng::Vec2 KaActorVisibleFighter::GetTargetPosition() const
{
    if (pPlayer == nullptr)
        return eng::Vec2(0.0f, 0.0f);
    return RowPlace(pPlayer->iSeat, GetCount(), GetRowY());
}

KaActorVisibleFighter::~KaActorVisibleFighter()
{
    // A base destructor cannot reach this class's overrides, so the shadow has to go here.
    DropShadow();
}

void KaActorVisibleFighter::DropShadow()
{
    if (pShadowSprite == nullptr)
        return;
    if (pShadowSprite->getParent() != nullptr)
        pShadowSprite->removeFromParentAndCleanup(true);
    pShadowSprite->release();
    // The null makes repeated calls harmless: DestroySprite, Deinit and the destructor all come
    // through here.
    pShadowSprite = nullptr;
}

void KaActorVisibleFighter::DestroySprite()
{
    DropShadow();
    KaActorVisibleTrackDisc::DestroySprite();
}

void KaActorVisibleFighter::Deinit()
{
    DropShadow();
    KaActorVisibleTrackDisc::Deinit();
}

void KaActorVisibleFighter::SetScale(const eng::Vec2& s)
{
    KaActorVisibleTrackDisc::SetScale(s);
    if (pShadowSprite == nullptr)
        return;
    pShadowSprite->setScaleX(s.x * KaUtils::GetScaleY());
    pShadowSprite->setScaleY(s.y * KaUtils::GetScaleY());
}

// Reads pPlayer without a null check, so a player must be set before this is called.
bool KaActorVisibleFighter::BuildSprites()
{
    // A seat without colour gets neither sprite.
    if (SeatTexturePath(pPlayer->iSeat, GetTexturePrefix(), ".png").empty())
        return false;
    // The shadow first, so the fresh scale below reaches both sprites.
    if (pShadowSprite == nullptr)
        pShadowSprite = BuildPieceSprite(*this, kShadowTexture, GetSpriteZOrder());
    return KaActorVisibleTrackDisc::BuildSprites();
}

void KaActorVisibleFighter::PlaceSprites()
{
    KaActorVisibleTrackDisc::PlaceSprites();
    // The offset is added in board units before the conversion, so it goes through the same view
    // mapping as the token.
    if (pShadowSprite != nullptr)
        pShadowSprite->setPosition(
            ScreenPointOf(eng::Vec2(vPosition.x + kShadowOffset.x, vPosition.y + kShadowOffset.y)));
}
