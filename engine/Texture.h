// A texture in the renderer, with its pixel size.
#pragma once
#include <string>

#include "RefCounted.h"
#include "Types.h"

struct SDL_Texture;
struct SDL_Surface;

namespace eng {

class Image;

// A texture owned by the renderer.
class Texture : public RefCounted {
public:
    // Images up to this size in both directions go into shared atlas sheets.
    static constexpr int kAtlasMaxSide = 512;

    // A texture from an SDL surface (any format); null without a renderer. Autoreleased.
    static Texture* createWithSurface(SDL_Surface* surface, bool linearFilter = true);
    // A texture from an RGBA image; null without a renderer. Autoreleased.
    static Texture* createWithImage(const Image& image, bool linearFilter = true);
    // Takes ownership of an SDL texture. Autoreleased.
    static Texture* createWithSdlTexture(SDL_Texture* tex, int width, int height);
    // A texture placed in a shared atlas sheet (small images drawn together without texture
    // switches); null when it does not fit or there is no renderer. Autoreleased.
    static Texture* createInAtlas(SDL_Surface* surface);
    ~Texture() override;

    // Width in pixels.
    int getPixelsWide() const { return m_width; }
    // Height in pixels.
    int getPixelsHigh() const { return m_height; }
    // Prints the atlas sheets in use and how full each is to standard output.
    static void dumpAtlasSheets();
    // Linear (true) or nearest (false) filtering when scaled; atlas textures stay linear.
    void setLinearFilter(bool linear);
    // The SDL texture (for an atlas texture, the shared sheet).
    SDL_Texture* sdlTexture() const { return m_tex; }
    // Where the image starts in the SDL texture, in pixels (0, 0 unless in an atlas).
    int sheetX() const { return m_sheetX; }
    // Where the image starts in the SDL texture, in pixels.
    int sheetY() const { return m_sheetY; }
    // Size of the whole SDL texture in pixels (the sheet's for an atlas texture).
    int sheetWidth() const { return m_sheetW; }
    // Size of the whole SDL texture in pixels.
    int sheetHeight() const { return m_sheetH; }
    // True when the image lives in a shared atlas sheet.
    bool isInAtlas() const { return m_sheet != nullptr; }
    // True when every pixel is opaque (an image without alpha), so it is drawn without blending.
    bool isOpaque() const { return m_opaque; }
    // A rectangle of the image (pixels, y down) whose every pixel, and every pixel next to one, is
    // opaque: what a draw of it hides for sure. Empty when there is none.
    const Rect& opaqueInside() const { return m_opaqueInside; }
    // Marks the pixels as premultiplied by their alpha (an off-screen layer).
    void setPremultiplied(bool on) { m_premultiplied = on; }
    // True when the pixels are premultiplied by their alpha.
    bool isPremultiplied() const { return m_premultiplied; }
    // A copy shrunk by 2^level on both sides (box-filtered from the one above), made on first
    // use and kept; the texture itself for level 0, or when no copy can be made.
    Texture* shrunkCopy(int level);
    // The cache key (full path) or empty.
    const std::string& key() const { return m_key; }
    // Sets the cache key.
    void setKey(const std::string& k) { m_key = k; }

private:
    SDL_Texture* m_tex = nullptr;
    RefCounted* m_sheet = nullptr;  // the atlas sheet that owns m_tex, retained
    int m_sheetX = 0, m_sheetY = 0, m_sheetW = 0, m_sheetH = 0;
    int m_width = 0;
    int m_height = 0;
    // Textures of a closed renderer were freed with it; the generation tells them apart.
    unsigned int m_generation = 0;
    std::string m_key;
    bool m_opaque = false;
    Rect m_opaqueInside;
    bool m_premultiplied = false;
    Texture* m_shrunk = nullptr;  // the copy of half the size, owned
};

}  // namespace eng
