// Textures in the SDL renderer.
#include "Texture.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "Draw.h"
#include "DrawState.h"
#include "Image.h"

namespace eng {

namespace {

// The largest rectangle inset equally from every edge that holds only opaque pixels, less one
// pixel on each side (a filtered sample reaches the pixels around it). rgba: RGBA32 pixels.
Rect opaqueInsideOf(SDL_Surface* rgba) {
    const int w = rgba->w, h = rgba->h;
    int inset = 0;
    SDL_LockSurface(rgba);
    for (int y = 0; y < h; ++y) {
        const Uint8* row = (const Uint8*)rgba->pixels + (size_t)y * rgba->pitch;
        const int dy = std::min(y, h - 1 - y);
        for (int x = 0; x < w; ++x) {
            if (row[x * 4 + 3] == 255) continue;
            inset = std::max(inset, std::min(dy, std::min(x, w - 1 - x)) + 1);
        }
    }
    SDL_UnlockSurface(rgba);
    inset += 1;
    if (w - 2 * inset <= 0 || h - 2 * inset <= 0) return Rect();
    return Rect((float)inset, (float)inset, (float)(w - 2 * inset), (float)(h - 2 * inset));
}

}  // namespace

// Wraps SDL textures in counted objects, each with an SDL texture of its own or a region of a
// shared AtlasSheet. Images and surfaces go through createWithSdlTexture, while createInAtlas
// finds or makes a sheet, uploads the padded pixels and retains the sheet. Textures and sheets
// record the renderer generation when made, and the owner destroys the SDL texture only while that
// generation is current. The factories return autoreleased objects, so a caller that keeps one
// must retain it.
Texture* Texture::createWithSdlTexture(SDL_Texture* tex, int width, int height) {
    if (!tex) return nullptr;
    Texture* t = new Texture();
    t->m_tex = tex;
    t->m_width = width;
    t->m_height = height;
    t->m_sheetW = width;
    t->m_sheetH = height;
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
    t->m_opaque = !SDL_ISPIXELFORMAT_ALPHA(surface->format->format) && !surface->format->palette &&
                  !SDL_HasColorKey(surface);
    if (t->m_opaque) {
        t->m_opaqueInside = Rect(0, 0, (float)surface->w, (float)surface->h);
    } else if (SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0)) {
        t->m_opaqueInside = opaqueInsideOf(rgba);
        SDL_FreeSurface(rgba);
    }
    return t;
}

Texture* Texture::createWithImage(const Image& image, bool linearFilter) {
    if (image.empty()) return nullptr;
    // The surface borrows the image's pixels without copying them, so it must not outlive the
    // image. It can be freed below because the texture has its own copy by then.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.data().data()), image.width(),
                                                        image.height(), 32, image.width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    Texture* t = createWithSurface(s, linearFilter);
    SDL_FreeSurface(s);
    return t;
}

Texture::~Texture() {
    if (m_shrunk) m_shrunk->release();
    // Queued draws may still name this texture.
    draw::flush();
    if (m_sheet)
        m_sheet->release();
    else if (m_tex && m_generation == detail::rendererGeneration())
        SDL_DestroyTexture(m_tex);
}

namespace {

// One shared sheet of small images, filled by shelves; lives while a texture in it does.
class AtlasSheet : public RefCounted {
public:
    static constexpr int kSize = 2048;
    // Sheets opened once two are in use take what arrives late (a few images at the end of a
    // game): a quarter of the pixels, so a handful of small images does not cost 16 MB.
    static constexpr int kLateSize = 1024;
    static constexpr int kFullSizeSheets = 2;
    static constexpr int kPad = 2;  // edge pixels repeated around each image, so filtering never bleeds

    static std::vector<AtlasSheet*>& open() {
        static std::vector<AtlasSheet*> sheets;
        return sheets;
    }
    AtlasSheet(SDL_Texture* t, int side) : tex(t), size(side), generation(detail::rendererGeneration()) {
        open().push_back(this);
    }
    ~AtlasSheet() override {
        auto& v = open();
        v.erase(std::remove(v.begin(), v.end(), this), v.end());
        draw::flush();
        if (generation == detail::rendererGeneration()) SDL_DestroyTexture(tex);
    }
    // Finds room for w x h plus padding; false when full.
    bool place(int w, int h, int& x, int& y) {
        int pw = w + 2 * kPad, ph = h + 2 * kPad;
        if (shelfX + pw > size) {
            shelfY += shelfH;
            shelfX = 0;
            shelfH = 0;
        }
        if (shelfY + ph > size || pw > size) return false;
        x = shelfX + kPad;
        y = shelfY + kPad;
        shelfX += pw;
        shelfH = std::max(shelfH, ph);
        return true;
    }
    SDL_Texture* tex;
    int size;
    unsigned int generation;
    int shelfX = 0, shelfY = 0, shelfH = 0;
};

// The image with its border pixels repeated kPad times on every side.
std::vector<Uint32> padded(SDL_Surface* s, int pad) {
    int w = s->w, h = s->h, pw = w + 2 * pad, ph = h + 2 * pad;
    std::vector<Uint32> out((size_t)pw * ph);
    SDL_LockSurface(s);
    for (int y = 0; y < ph; ++y) {
        // Clamping repeats the edge rows: with pad 2 and h 10, y 0 to 2 read row 0 and y 11 to 13
        // read row 9. Columns work the same way.
        int sy = std::min(std::max(y - pad, 0), h - 1);
        // The pitch is in bytes and may be larger than w * 4, so the row is located through a byte
        // pointer.
        const Uint32* row = (const Uint32*)((const Uint8*)s->pixels + (size_t)sy * s->pitch);
        for (int x = 0; x < pw; ++x) out[(size_t)y * pw + x] = row[std::min(std::max(x - pad, 0), w - 1)];
    }
    SDL_UnlockSurface(s);
    return out;
}

}  // namespace

Texture* Texture::createInAtlas(SDL_Surface* surface) {
    SDL_Renderer* r = draw::renderer();
    if (!r || !surface || surface->w <= 0 || surface->h <= 0) return nullptr;
    if (surface->w > kAtlasMaxSide || surface->h > kAtlasMaxSide) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) return nullptr;
    AtlasSheet* sheet = nullptr;
    int x = 0, y = 0;
    for (AtlasSheet* s : AtlasSheet::open())
        if (s->generation == detail::rendererGeneration() && s->place(rgba->w, rgba->h, x, y)) {
            sheet = s;
            break;
        }
    if (!sheet) {
        int current = 0;
        for (AtlasSheet* s : AtlasSheet::open())
            if (s->generation == detail::rendererGeneration()) ++current;
        const int side = current < AtlasSheet::kFullSizeSheets ? AtlasSheet::kSize : AtlasSheet::kLateSize;
        SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, side, side);
        if (!t) {
            SDL_FreeSurface(rgba);
            return nullptr;
        }
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        sheet = new AtlasSheet(t, side);
        sheet->autorelease();  // the textures placed in it hold it
        sheet->place(rgba->w, rgba->h, x, y);
    }
    const int pad = AtlasSheet::kPad;
    std::vector<Uint32> px = padded(rgba, pad);
    SDL_Rect dst = {x - pad, y - pad, rgba->w + 2 * pad, rgba->h + 2 * pad};
    SDL_UpdateTexture(sheet->tex, &dst, px.data(), dst.w * 4);
    Texture* t = new Texture();
    t->m_tex = sheet->tex;
    t->m_sheet = sheet;
    sheet->retain();
    t->m_width = rgba->w;
    t->m_height = rgba->h;
    t->m_sheetX = x;
    t->m_sheetY = y;
    t->m_sheetW = sheet->size;
    t->m_sheetH = sheet->size;
    t->m_generation = detail::rendererGeneration();
    t->m_opaqueInside = opaqueInsideOf(rgba);
    SDL_FreeSurface(rgba);
    t->autorelease();
    return t;
}

void Texture::dumpAtlasSheets() {
    for (const AtlasSheet* s : AtlasSheet::open())
        std::printf("atlas sheet %d x %d: rows filled to %d\n", s->size, s->size, s->shelfY + s->shelfH);
}

Texture* Texture::shrunkCopy(int level) {
    if (level <= 0) return this;
    // Only opaque images: their copies need no blending and keep their edges.
    if (!m_shrunk && m_opaque && !m_sheet && m_width >= 2 && m_height >= 2 &&
        m_generation == detail::rendererGeneration()) {
        SDL_Renderer* r = draw::renderer();
        int w = m_width / 2, h = m_height / 2;
        SDL_Texture* t = r ? SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h) : nullptr;
        if (!t) return this;
        m_shrunk = createWithSdlTexture(t, w, h);
        m_shrunk->retain();
        m_shrunk->m_opaque = true;
        m_shrunk->m_opaqueInside = Rect(0, 0, (float)w, (float)h);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        // Each pixel of the copy samples its 2 x 2 block at the block's centre (their average,
        // with the image's linear filtering).
        detail::pushTarget(t, w, h);
        draw::texturedRect(this, Rect(0, 0, (float)(w * 2), (float)(h * 2)), Affine(), Rect(0, 0, (float)w, (float)h),
                           Rgba(255, 255, 255, 255));
        detail::popTarget();
    }
    return m_shrunk ? m_shrunk->shrunkCopy(level - 1) : this;
}

void Texture::setLinearFilter(bool linear) {
    // An atlas sheet is shared: one image cannot change the filtering of its neighbours.
    if (m_tex && !m_sheet) SDL_SetTextureScaleMode(m_tex, linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
}

}  // namespace eng
