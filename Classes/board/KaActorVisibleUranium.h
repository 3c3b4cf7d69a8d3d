// The seat's disc on the uranium track of the main board: its place follows the uranium.
#pragma once

#include "KaActorVisibleTrackDisc.h"

class KaActorVisibleUranium : public KaActorVisibleTrackDisc
{
public:
    static constexpr float kTrackX = 930.0f;
    int GetType() const override { return TYPE_ACTOR_VISIBLE_URANIUM; }
    eng::Vec2 GetTargetPosition() const override;

protected:
    int GetSpriteZOrder() const override { return 12000; }
};
