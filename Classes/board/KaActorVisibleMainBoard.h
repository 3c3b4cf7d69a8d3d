// The main board image at the world origin, under every other piece.
#pragma once

#include "KaActorVisible.h"

class KaActorVisibleMainBoard : public KaActorVisible
{
public:
    static constexpr int kZOrder = 1000;
    static constexpr const char* kTexture = "Textures/ActorVisibleMainBoard.jpg";

    // Full opacity, the image built once, placed at the screen point of the origin.
    void Update(float dt) override;
    // Drops the sprite, then the base body.
    void Deinit() override;
    int GetType() const override { return TYPE_ACTOR_VISIBLE_MAINBOARD; }
};
