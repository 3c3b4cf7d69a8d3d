// Track pieces: build once the player is known, then ease toward the place of its counter.
#include "KaActorVisibleTrackDisc.h"

#include "KaCamera.h"
#include "KaCameraManager.h"
#include "KaGameBitPlayer.h"
#include "KaPlayerColours.h"
#include "KaSprite.h"

// Shows one counter of a player as a piece that glides along a track. The first Update with a
// player whose seat has a colour builds the sprite and puts the piece straight on its place; later
// ones ease vPosition toward GetTargetPosition and pass it through the current camera to the
// sprite. Subclasses supply the target and the z order, and may replace BuildSprites and
// PlaceSprites. BuildSprites reads pPlayer unchecked, so it must not be called before the player
// is set.
eng::Vec2 KaActorVisibleTrackDisc::ScreenPointOf(const eng::Vec2& world)
{
    const KaCamera* camera = g_pKaCameraManager ? g_pKaCameraManager->GetCurrentCamera() : nullptr;
    return camera ? camera->WorldToScreen(world) : eng::Vec2(0.0f, 0.0f);
}

float KaActorVisibleTrackDisc::SeatOffsetX(int seat)
{
    return (seat >= 1 && seat <= KaPlayerColours::kSeatCount) ? 20.0f * (seat - 3) : 0.0f;
}

std::string KaActorVisibleTrackDisc::SeatTexturePath(int seat, const char* prefix, const char* suffix)
{
    const char* word = KaPlayerColours::GetColourWord(KaPlayerColours::GetSeatColourIndex(seat));
    // The empty string is the sign for BuildSprites to give up without asking for an image.
    if (word == nullptr)
        return std::string();
    return std::string("Textures/") + prefix + word + suffix;
}

eng::Vec2 KaActorVisibleTrackDisc::ReactorTrackPlace(float x, int seat, int count)
{
    static constexpr int kRows = 9;
    static constexpr float kY[kRows] = {-575.0f, -490.0f, -410.0f, -330.0f, -245.0f,
                                        -165.0f, -85.0f,  -5.0f,   75.0f};
    const float offset = SeatOffsetX(seat);
    if (count < 0 || count >= kRows)
        return eng::Vec2(offset, 0.0f);
    // The rows are not evenly spaced, hence the table: count 2 of seat 4 in column 747 gives (767,
    // -410).
    return eng::Vec2(x + offset, kY[count]);
}

void KaActorVisibleTrackDisc::Init(eng::Node* parent)
{
    KaActorVisible::Init(parent);
    fApproachSpeed = kApproachSpeed;
}

void KaActorVisibleTrackDisc::Deinit()
{
    DestroySprite();
    KaActorVisible::Deinit();
}

void KaActorVisibleTrackDisc::Update(float dt)
{
    SetOpacity(1.0f);
    if (pSprite == nullptr && pPlayer != nullptr && BuildSprites())
    {
        SetOpacity(1.0f);
        // No easing on the first frame: the piece appears where its counter says.
        vPosition = GetTargetPosition();
    }
    // The target is read again on each frame, so a counter that changes during a glide simply
    // bends the path.
    Approach(vPosition, GetTargetPosition(), fApproachSpeed, dt);
    PlaceSprites();
}

bool KaActorVisibleTrackDisc::BuildSprites()
{
    const std::string path = SeatTexturePath(pPlayer->iSeat, GetTexturePrefix(), ".png");
    if (path.empty())
        return false;
    pSprite = BuildPieceSprite(*this, path, GetSpriteZOrder());
    if (pSprite == nullptr)
        return false;
    iZOrder = GetSpriteZOrder();
    ApplyFreshSpriteScale();
    return true;
}

void KaActorVisibleTrackDisc::PlaceSprites()
{
    if (pSprite != nullptr)
        pSprite->setPosition(ScreenPointOf(vPosition));
}

KaSprite* KaActorVisibleTrackDisc::BuildPieceSprite(const KaActor& owner, const std::string& path, int z)
{
    KaSprite* sprite = owner.CreateSprite(owner.pParentNode, path);
    if (sprite == nullptr)
        return nullptr;
    // With a parent the z order goes through reorderChild, so the parent's drawing order follows
    // it; a sprite without a parent just stores the value.
    if (sprite->getParent() != nullptr)
        sprite->getParent()->reorderChild(sprite, z);
    else
        sprite->setZOrder(z);
    sprite->setVisible(true);
    return sprite;
}
