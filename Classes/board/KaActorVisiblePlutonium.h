// The seat's disc on the plutonium track of the main board: its place follows the plutonium.
#pragma once

#include "KaActorVisibleTrackDisc.h"

class KaActorVisiblePlutonium : public KaActorVisibleTrackDisc
{
public:
    static constexpr float kTrackX = 747.0f;
    int GetType() const override { return TYPE_ACTOR_VISIBLE_PLUTONIUM; }
    eng::Vec2 GetTargetPosition() const override;

protected:
    int GetSpriteZOrder() const override { return 11000; }
};
