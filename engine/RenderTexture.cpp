// Render textures: off-screen drawing with pixel read-back.
#include "RenderTexture.h"

#include <SDL.h>

#include "Draw.h"
#include "DrawState.h"

namespace eng {

RenderTexture* RenderTexture::create(int w, int h) {
    RenderTexture* r = new RenderTexture();
    if (r->initWithSize(w, h)) {
        r->autorelease();
        return r;
    }
    delete r;
    return nullptr;
}

RenderTexture::~RenderTexture() {
    // Ending first pops the target pushed by beginWithClear, so drawing no longer points at this
    // texture when its reference is dropped.
    if (m_active) end();
    if (m_texture) m_texture->release();
}

bool RenderTexture::initWithSize(int w, int h) {
    SDL_Renderer* r = draw::renderer();
    // Bad sizes fail before anything is allocated. On any failure m_texture stays null, which the
    // destructor accepts when create deletes the object.
    if (!r || w <= 0 || h <= 0 || !init()) return false;
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!t) return false;
    m_texture = Texture::createWithSdlTexture(t, w, h);
    // This is the reference the destructor drops.
    m_texture->retain();
    m_anchor = Vec2(0.5f, 0.5f);
    setContentSize(Size((float)w, (float)h));
    return true;
}

void RenderTexture::begin() { beginWithClear(Rgba(0, 0, 0, 0)); }

void RenderTexture::beginWithClear(const Rgba& color) {
    SDL_Renderer* r = draw::renderer();
    // A second begin before end is ignored, its colour included, so one push is matched by the one
    // pop in end.
    if (!r || m_active) return;
    detail::pushTarget(m_texture->sdlTexture(), m_texture->getPixelsWide(), m_texture->getPixelsHigh());
    m_active = true;
    draw::clearTarget(color);
}

void RenderTexture::end() {
    if (!m_active) return;
    m_active = false;
    detail::popTarget();
}

Image RenderTexture::newImage() const {
    SDL_Renderer* r = draw::renderer();
    if (!r) return Image();
    draw::flush();
    Image img(m_texture->getPixelsWide(), m_texture->getPixelsHigh());
    SDL_Texture* previous = SDL_GetRenderTarget(r);
    // SDL reads pixels from the current render target, so the texture is made current unless it
    // already is. The same test after the read keeps push and pop paired.
    if (previous != m_texture->sdlTexture()) detail::pushTarget(m_texture->sdlTexture(), img.width(), img.height());
    // RGBA32 takes four bytes a pixel, so a row of a 100-pixel-wide image is 400 bytes.
    int rc = SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, img.data().data(), img.width() * 4);
    if (previous != m_texture->sdlTexture()) detail::popTarget();
    return rc == 0 ? img : Image();
}

bool RenderTexture::saveToFile(const std::string& path, bool withAlpha) const {
    Image img = newImage();
    return !img.empty() && img.savePng(path, withAlpha);
}

void RenderTexture::draw() {
    // While active, the texture is itself the render target, and a texture cannot be drawn into
    // itself.
    if (m_active) return;
    draw::texturedQuad(m_texture, Rect(0, 0, m_contentSize.width, m_contentSize.height), m_worldCache,
                       m_contentSize.width, m_contentSize.height, Rgba(m_color.r, m_color.g, m_color.b, m_opacity));
}

}  // namespace eng
