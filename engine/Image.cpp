// RGBA images: decoding through SDL2_image, nearest-neighbour resampling, PNG writing.
#include "Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

namespace eng {

// Holds pixels as one tightly packed RGBA buffer and uses SDL surfaces only at its edges, to
// decode and to write PNGs. Both loaders end in one helper that converts whatever format was
// decoded into this layout. Negative sizes become 0, so resampling and saving can test for an
// empty image first.
Image::Image(int width, int height)
    : m_width(width > 0 ? width : 0), m_height(height > 0 ? height : 0),
      m_data((size_t)m_width * (size_t)m_height * 4, 0) {}

static bool fromSurface(SDL_Surface* loaded, int& w, int& h, std::vector<uint8_t>& data) {
    if (!loaded) return false;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // The helper owns the decoded surface and frees it whether or not the conversion worked.
    SDL_FreeSurface(loaded);
    // The outputs are still untouched here, so a failed load keeps the image's earlier pixels.
    if (!s) return false;
    w = s->w;
    h = s->h;
    data.resize((size_t)w * (size_t)h * 4);
    SDL_LockSurface(s);
    // Rows are copied one by one because a surface's pitch may be longer than w * 4 bytes.
    for (int y = 0; y < h; ++y)
        std::memcpy(&data[(size_t)y * (size_t)w * 4], (const uint8_t*)s->pixels + (size_t)y * (size_t)s->pitch,
                    (size_t)w * 4);
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return true;
}

bool Image::loadFile(const std::string& path) { return fromSurface(IMG_Load(path.c_str()), m_width, m_height, m_data); }

bool Image::loadMemory(const void* data, size_t size) {
    if (!data || size == 0) return false;
    SDL_RWops* rw = SDL_RWFromConstMem(data, (int)size);
    // The 1 makes SDL_image close rw, also when decoding fails.
    return fromSurface(IMG_Load_RW(rw, 1), m_width, m_height, m_data);
}

bool Image::savePng(const std::string& path, bool withAlpha) const {
    if (empty()) return false;
    // The surface borrows m_data without copying it, so freeing the surface leaves the pixels
    // alone.
    SDL_Surface* rgba = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(m_data.data()), m_width, m_height, 32,
                                                           m_width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!rgba) return false;
    int rc;
    if (withAlpha) {
        rc = IMG_SavePNG(rgba, path.c_str());
    } else {
        SDL_Surface* rgb = SDL_ConvertSurfaceFormat(rgba, SDL_PIXELFORMAT_RGB24, 0);
        rc = rgb ? IMG_SavePNG(rgb, path.c_str()) : -1;
        if (rgb) SDL_FreeSurface(rgb);
    }
    SDL_FreeSurface(rgba);
    return rc == 0;
}

Image Image::scaledNearest(int w, int h) const {
    Image out(w, h);
    if (empty() || out.empty()) return out;
    for (int y = 0; y < out.m_height; ++y) {
        // Rounding down keeps sy below m_height: 2 rows scaled to 4 read rows 0, 0, 1, 1. The
        // product is 64-bit so that large sizes do not overflow.
        int sy = (int)((long long)y * m_height / out.m_height);
        for (int x = 0; x < out.m_width; ++x) {
            int sx = (int)((long long)x * m_width / out.m_width);
            std::memcpy(&out.m_data[((size_t)y * out.m_width + x) * 4], &m_data[((size_t)sy * m_width + sx) * 4], 4);
        }
    }
    return out;
}

uint32_t Image::pixel(int x, int y) const {
    // Outside the image the result is 0, the same as a transparent black pixel.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return 0;
    const uint8_t* p = &m_data[((size_t)y * m_width + x) * 4];
    return ((uint32_t)p[0] << 24) | ((uint32_t)p[1] << 16) | ((uint32_t)p[2] << 8) | p[3];
}

}  // namespace eng
