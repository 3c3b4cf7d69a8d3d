// The shared body of the pieces that show one counter of a player on a track: they read the
// player every frame and ease toward the track place of the current value.
#pragma once

#include <string>

#include "KaActorVisible.h"

class KaGameBitPlayer;

class KaActorVisibleTrackDisc : public KaActorVisible
{
public:
    static constexpr float kApproachSpeed = 2.5f;

    // The screen point of a world point through the current camera; (0, 0) without one.
    static eng::Vec2 ScreenPointOf(const eng::Vec2& world);
    // The x offset that sets the discs of different seats side by side: seat 1 -40 .. seat 5 +40,
    // 0 for any other seat.
    static float SeatOffsetX(int seat);
    // "Textures/" + prefix + the seat's colour word + suffix; empty for a seat without colour.
    static std::string SeatTexturePath(int seat, const char* prefix, const char* suffix);
    // A place on the uranium or plutonium track (column x): the row of the count 0..8; a count
    // outside the track gives (seat offset, 0).
    static eng::Vec2 ReactorTrackPlace(float x, int seat, int count);
    // A visible sprite of the path at the absolute z order under the owner's parent node; null
    // when the image is missing.
    static KaSprite* BuildPieceSprite(const KaActor& owner, const std::string& path, int z);

    // The base init, then the track approach speed.
    void Init(eng::Node* parent) override;
    // Drops the sprite, then the base body.
    void Deinit() override;
    // Opacity, the first build (placing the piece at once), the approach step, the sprite's place.
    void Update(float dt) override;

    // The track place of the player's current value.
    virtual eng::Vec2 GetTargetPosition() const = 0;

    KaGameBitPlayer* pPlayer = nullptr;

protected:
    // Builds the piece's sprites; false when the seat has no colour (nothing is built).
    virtual bool BuildSprites();
    // Moves the sprites to the screen point of the position.
    virtual void PlaceSprites();
    virtual const char* GetTexturePrefix() const { return "PlayerDisc"; }
    virtual int GetSpriteZOrder() const = 0;
};
