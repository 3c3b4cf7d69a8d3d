// A texture in the renderer, with its pixel size.
#pragma once
#include <string>

#include "RefCounted.h"

struct SDL_Texture;
struct SDL_Surface;

namespace eng {

class Image;

// A texture owned by the renderer.
class Texture : public RefCounted {
public:
    // A texture from an SDL surface (any format); null without a renderer. Autoreleased.
    static Texture* createWithSurface(SDL_Surface* surface, bool linearFilter = true);
    // A texture from an RGBA image; null without a renderer. Autoreleased.
    static Texture* createWithImage(const Image& image, bool linearFilter = true);
    // Takes ownership of an SDL texture. Autoreleased.
    static Texture* createWithSdlTexture(SDL_Texture* tex, int width, int height);
    ~Texture() override;

    // Width in pixels.
    int getPixelsWide() const { return m_width; }
    // Height in pixels.
    int getPixelsHigh() const { return m_height; }
    // Linear (true) or nearest (false) filtering when scaled.
    void setLinearFilter(bool linear);
    // The SDL texture.
    SDL_Texture* sdlTexture() const { return m_tex; }
    // The cache key (full path) or empty.
    const std::string& key() const { return m_key; }
    // Sets the cache key.
    void setKey(const std::string& k) { m_key = k; }

private:
    SDL_Texture* m_tex = nullptr;
    int m_width = 0;
    int m_height = 0;
    // Textures of a closed renderer were freed with it; the generation tells them apart.
    unsigned int m_generation = 0;
    std::string m_key;
};

}  // namespace eng
