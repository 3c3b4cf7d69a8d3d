// The seat's fighter token on the fighter row of its player board, with a drop shadow.
#pragma once

#include "KaActorVisibleTrackDisc.h"

class KaActorVisibleFighter : public KaActorVisibleTrackDisc
{
public:
    static constexpr float kRowY = 384.0f;
    static constexpr int kZOrder = 9000;
    static constexpr const char* kShadowTexture = "Textures/ActorVisibleDropShadowSmallSquare.png";

    // The row place of a count on a seat's board: board + (-515 + 103 count, rowY).
    static eng::Vec2 RowPlace(int seat, int count, float rowY);

    ~KaActorVisibleFighter() override;

    int GetType() const override { return TYPE_ACTOR_VISIBLE_FIGHTER; }
    eng::Vec2 GetTargetPosition() const override;
    // Both sprites.
    void Deinit() override;
    void SetScale(const eng::Vec2& s) override;
    void DestroySprite() override;

    KaSprite* pShadowSprite = nullptr;

protected:
    bool BuildSprites() override;
    void PlaceSprites() override;
    const char* GetTexturePrefix() const override { return "ActorVisibleFighter"; }
    int GetSpriteZOrder() const override { return kZOrder; }
    virtual int GetCount() const;
    virtual float GetRowY() const { return kRowY; }

private:
    void DropShadow();
};
