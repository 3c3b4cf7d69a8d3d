// Textures in the SDL renderer.
#include "Texture.h"

#include <SDL.h>

#include "Draw.h"
#include "DrawState.h"
#include "Image.h"

namespace eng {

Texture* Texture::createWithSdlTexture(SDL_Texture* tex, int width, int height) {
    if (!tex) return nullptr;
    Texture* t = new Texture();
    t->m_tex = tex;
    t->m_width = width;
    t->m_height = height;
    t->m_generation = detail::rendererGeneration();
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    t->autorelease();
    return t;
}

Texture* Texture::createWithSurface(SDL_Surface* surface, bool linearFilter) {
    SDL_Renderer* r = draw::renderer();
    if (!r || !surface) return nullptr;
    SDL_Texture* tex = SDL_CreateTextureFromSurface(r, surface);
    if (!tex) return nullptr;
    Texture* t = createWithSdlTexture(tex, surface->w, surface->h);
    t->setLinearFilter(linearFilter);
    return t;
}

Texture* Texture::createWithImage(const Image& image, bool linearFilter) {
    if (image.empty()) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.data().data()), image.width(),
                                                        image.height(), 32, image.width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    Texture* t = createWithSurface(s, linearFilter);
    SDL_FreeSurface(s);
    return t;
}

Texture::~Texture() {
    if (m_tex && m_generation == detail::rendererGeneration()) SDL_DestroyTexture(m_tex);
}

void Texture::setLinearFilter(bool linear) {
    if (m_tex) SDL_SetTextureScaleMode(m_tex, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

}  // namespace eng
