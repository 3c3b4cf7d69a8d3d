// Emptying the texture caches so every piece rebuilds its sprites, and rescaled textures.
#pragma once

#include <string>

namespace eng
{
class Image;
class Texture;
} // namespace eng

// Linear (true) or nearest (false) filtering of rescaled textures; the console sets it.
extern bool g_bKaTextureFilter;

namespace KaTextureUtils
{
// Destroys the sprite of every visible actor; the actor manager binds it while it exists.
using ActorSpriteDestroyer = void (*)();
void SetActorSpriteDestroyer(ActorSpriteDestroyer destroyer);

// Empties the engine's texture cache, then makes every visible actor drop its sprite, so the
// pieces rebuild them from fresh textures on their next update.
void PurgeCachesAndDestroyActorSprites();

// The texture of the image at the data path scaled by the factor: the cached texture of the
// file's full path when there is one, else a new one stored there. Null when the file cannot
// be read or the scaled size is empty.
eng::Texture* AddUiImageScaled(const std::string& path, float factor);

// The image at the data path, decoded, and resampled by nearest neighbour to
// floor(size x factor) unless the factor is 1. The caller deletes it. Null when the file cannot
// be read or decoded, or the scaled size is empty.
eng::Image* ScaleImage(const std::string& path, float factor);
} // namespace KaTextureUtils
