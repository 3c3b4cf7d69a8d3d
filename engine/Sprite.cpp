// Sprites: a textured quad with tint and opacity.
#include "Sprite.h"

#include "Draw.h"
#include "TextureCache.h"

#include <cmath>

namespace eng {

namespace {
// Copies of a half and a quarter of the size.
constexpr int kMaxShrinkLevel = 2;
}  // namespace

Sprite* Sprite::create(const std::string& path) {
    Sprite* s = new Sprite();
    if (s->initWithFile(path)) {
        s->autorelease();
        return s;
    }
    delete s;
    return nullptr;
}

Sprite* Sprite::createWithTexture(Texture* tex) {
    Sprite* s = new Sprite();
    if (s->initWithTexture(tex)) {
        s->autorelease();
        return s;
    }
    delete s;
    return nullptr;
}

Sprite* Sprite::createWithTexture(Texture* tex, const Rect& rect) {
    Sprite* s = new Sprite();
    if (s->initWithTexture(tex, rect)) {
        s->autorelease();
        return s;
    }
    delete s;
    return nullptr;
}

Sprite::Sprite() { m_anchor = Vec2(0.5f, 0.5f); }

Sprite::~Sprite() {
    if (m_texture) m_texture->release();
}

bool Sprite::init() { return true; }

bool Sprite::initWithFile(const std::string& path) {
    Texture* t = TextureCache::instance().addImage(path);
    // A failed load leaves the sprite without a texture and makes create delete it and return
    // null.
    return t && initWithTexture(t);
}

bool Sprite::initWithTexture(Texture* tex) {
    if (!tex) return false;
    return initWithTexture(tex, Rect(0, 0, (float)tex->getPixelsWide(), (float)tex->getPixelsHigh()));
}

bool Sprite::initWithTexture(Texture* tex, const Rect& rect) {
    if (!tex || !init()) return false;
    // The order matters: setTexture resets the rectangle to the whole texture, so the requested
    // one has to be set afterwards.
    setTexture(tex);
    setTextureRect(rect);
    return true;
}

void Sprite::setTexture(Texture* tex) {
    if (tex == m_texture) return;
    if (tex) tex->retain();
    if (m_texture) m_texture->release();
    m_texture = tex;
    // With null, the old rectangle and content size stay as they were, and draw does nothing.
    if (tex) setTextureRect(Rect(0, 0, (float)tex->getPixelsWide(), (float)tex->getPixelsHigh()));
}

void Sprite::setTextureRect(const Rect& rect) {
    m_rect = rect;
    setContentSize(Size(rect.w, rect.h));
}

void Sprite::draw() {
    if (!m_texture) return;
    if (m_shrinkWhenSmall && draw::shrunkCopiesAllowed()) {
        const Affine& m = m_worldCache;
        // The square root of the determinant's size is the mean scale on the window, parents
        // included: 0.5 by 0.5 gives 0.5, and so does 1 by 0.25. Rotation does not change it, and
        // fabs covers mirrored transforms, whose determinant is negative.
        float shown = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
        int level = 0;
        // Each level halves the copy while it still has at least as many pixels as are shown. A
        // scale of 0.3 doubles to 0.6 and stops at level 1; 0.2 reaches 0.8 at level 2; 0.1 also
        // stops at 2, the limit.
        for (; level < kMaxShrinkLevel && shown * 2.0f <= 1.0f; ++level) shown *= 2.0f;
        Texture* copy = m_texture->shrunkCopy(level);
        if (copy != m_texture) {
            // The ratios come from the real sizes because halving may round: a 50-pixel copy of a
            // 101-pixel side gives about 0.495. They move the source rectangle into the copy's
            // pixels, while the content size, and so the drawn area, stays the same.
            float fx = (float)copy->getPixelsWide() / (float)m_texture->getPixelsWide();
            float fy = (float)copy->getPixelsHigh() / (float)m_texture->getPixelsHigh();
            draw::texturedQuad(copy, Rect(m_rect.x * fx, m_rect.y * fy, m_rect.w * fx, m_rect.h * fy), m_worldCache,
                               m_contentSize.width, m_contentSize.height,
                               Rgba(m_color.r, m_color.g, m_color.b, m_opacity), m_flipX, m_flipY);
            return;
        }
    }
    draw::texturedQuad(m_texture, m_rect, m_worldCache, m_contentSize.width, m_contentSize.height,
                       Rgba(m_color.r, m_color.g, m_color.b, m_opacity), m_flipX, m_flipY);
}

}  // namespace eng
