// The seat's bomber token on the bomber row of its player board, with a drop shadow.
#pragma once

#include "KaActorVisibleFighter.h"

class KaActorVisibleBomber : public KaActorVisibleFighter
{
public:
    static constexpr float kRowY = 278.0f;
    static constexpr int kZOrder = 8000;

    int GetType() const override { return TYPE_ACTOR_VISIBLE_BOMBER; }

protected:
    const char* GetTexturePrefix() const override { return "ActorVisibleBomber"; }
    int GetSpriteZOrder() const override { return kZOrder; }
    int GetCount() const override;
    float GetRowY() const override { return kRowY; }
};
