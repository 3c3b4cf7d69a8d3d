// Emptying the texture caches so every piece rebuilds its sprites, and rescaled textures.
#include "KaTextureUtils.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "FileUtils.h"
#include "Image.h"
#include "RyMemoryTracker.h"
#include "Texture.h"
#include "TextureCache.h"

// Loads images at a chosen scale into the engine's texture cache, and empties that cache on
// request. AddUiImageScaled asks the cache first and calls ScaleImage only on a miss, then uploads
// the pixels and frees them.
bool g_bKaTextureFilter = false;

namespace
{
KaTextureUtils::ActorSpriteDestroyer s_pActorSpriteDestroyer = nullptr;
}

namespace KaTextureUtils
{
void SetActorSpriteDestroyer(ActorSpriteDestroyer destroyer)
{
    s_pActorSpriteDestroyer = destroyer;
}

void PurgeCachesAndDestroyActorSprites()
{
    // The engine keeps no separate sprite-frame cache: the texture cache is the only one.
    eng::TextureCache::instance().removeAllTextures();
    // Without a bound destroyer only the cache is emptied.
    if (s_pActorSpriteDestroyer)
        s_pActorSpriteDestroyer();
}

eng::Texture* AddUiImageScaled(const std::string& path, float factor)
{
    eng::TextureCache& cache = eng::TextureCache::instance();
    const std::string fullPath = eng::FileUtils::instance().fullPathForFilename(path);
    // The key is the path without the factor, so a hit returns the texture at whatever scale it
    // was stored with.
    if (eng::Texture* cached = cache.textureForKey(fullPath))
        return cached;

    eng::Image* image = ScaleImage(path, factor);
    if (!image)
        return nullptr;
    // SDL textures clamp to the edge, so only the filter needs choosing.
    RY_MEM_OWNER("KaTextureUtils::AddUiImageScaled");
    // The filter flag is read here, when the texture is made; a cache hit never gets this far.
    eng::Texture* texture = eng::Texture::createWithImage(*image, g_bKaTextureFilter);
    delete image;
    if (texture)
        cache.addTexture(fullPath, texture);
    return texture;
}

eng::Image* ScaleImage(const std::string& path, float factor)
{
    std::vector<std::uint8_t> bytes;
    if (!eng::FileUtils::instance().getFileData(path, bytes))
        return nullptr;
    RY_MEM_OWNER("KaTextureUtils::ScaleImage");
    eng::Image* decoded = new eng::Image();
    if (!decoded->loadMemory(bytes.data(), bytes.size()))
    {
        delete decoded;
        return nullptr;
    }
    if (factor == 1.0f)
        return decoded;

    // Rounds down: 33 pixels at factor 0.5 become 16, and 50 at 0.01 become 0, which leaves the
    // result null.
    const int width = (int)std::floor(decoded->width() * factor);
    const int height = (int)std::floor(decoded->height() * factor);
    eng::Image* scaled = nullptr;
    if (width > 0 && height > 0)
    {
        RY_MEM_OWNER("KaTextureUtils::ScaleImage");
        scaled = new eng::Image(decoded->scaledNearest(width, height));
    }
    // The decoded original is freed whether or not a scaled copy was made; only the factor 1 path
    // hands it to the caller.
    delete decoded;
    return scaled;
}
} // namespace KaTextureUtils
