// Main board: one sprite that follows the camera's view of the world origin.
#include "KaActorVisibleMainBoard.h"

#include "KaActorVisibleTrackDisc.h"
#include "KaSprite.h"

void KaActorVisibleMainBoard::Update(float)
{
    SetOpacity(1.0f);
    if (pSprite == nullptr)
    {
        pSprite = KaActorVisibleTrackDisc::BuildPieceSprite(*this, kTexture, kZOrder);
        if (pSprite != nullptr)
        {
            // Most zoom levels show the board at a fraction of its size.
            pSprite->setShrinkWhenSmall(true);
            iZOrder = kZOrder;
            ApplyFreshSpriteScale();
            SetOpacity(1.0f);
        }
    }
    vPosition = eng::Vec2(0.0f, 0.0f);
    if (pSprite != nullptr)
        pSprite->setPosition(KaActorVisibleTrackDisc::ScreenPointOf(vPosition));
}

void KaActorVisibleMainBoard::Deinit()
{
    DestroySprite();
    KaActorVisible::Deinit();
}
