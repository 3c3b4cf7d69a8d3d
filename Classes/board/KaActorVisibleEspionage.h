// The seat's disc on the espionage track of the main board: its place follows the spies.
#pragma once

#include "KaActorVisibleTrackDisc.h"

class KaActorVisibleEspionage : public KaActorVisibleTrackDisc
{
public:
    int GetType() const override { return TYPE_ACTOR_VISIBLE_ESPIONAGE; }
    eng::Vec2 GetTargetPosition() const override;

protected:
    int GetSpriteZOrder() const override { return 10000; }
};
