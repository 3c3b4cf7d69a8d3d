// Drawing helpers over SDL_RenderGeometry, the clip stack and the statistics font.
#include "Draw.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "DrawState.h"

namespace eng {

namespace {

// Draws solid and textured shapes by turning y-up coordinates into SDL's y-down vertices and
// submitting triangles. State lives in a stack of targets, the window at the bottom and render
// textures above it, each with its own stack of clip rectangles. The flip uses the height of the
// top target, so the same calls work on both. The helpers do nothing until rendererOpened has set
// the renderer, and pushes and pops of targets and clips must be balanced.
struct Target {
    SDL_Texture* texture;
    int w, h;
    std::vector<SDL_Rect> clips;  // in target pixels, y down
};

SDL_Renderer* g_renderer = nullptr;
bool g_softwareRenderer = false;
// Goes up on both opening and closing, so a number saved earlier no longer matches once the
// renderer has changed.
unsigned int g_generation = 0;
std::vector<Target> g_targets;

// The pointer goes into the vector, so it must not be kept across a push or pop of a target.
Target* top() { return g_targets.empty() ? nullptr : &g_targets.back(); }

// An empty clip means nothing may show. applyClip switches SDL's clipping off in that case, so the
// drawing helpers must ask here first or they would draw unclipped.
bool clippedAway() {
    Target* t = top();
    return t && !t->clips.empty() && (t->clips.back().w <= 0 || t->clips.back().h <= 0);
}

void applyClip() {
    Target* t = top();
    if (!g_renderer || !t) return;
    if (t->clips.empty() || t->clips.back().w <= 0 || t->clips.back().h <= 0)
        SDL_RenderSetClipRect(g_renderer, nullptr);
    else
        SDL_RenderSetClipRect(g_renderer, &t->clips.back());
}

inline SDL_Vertex vertex(const Affine& m, float x, float y, float th, const SDL_Color& c, float u, float v) {
    Vec2 p = m.apply(Vec2(x, y));
    SDL_Vertex out;
    out.position.x = p.x;
    // With a target 600 high, a point at y = 10 lands at 590.
    out.position.y = th - p.y;
    out.color = c;
    out.tex_coord.x = u;
    out.tex_coord.y = v;
    return out;
}

// Two triangles that share the diagonal from corner 0 to corner 2; corners must therefore be
// listed around the outline.
const int kQuadIndices[6] = {0, 1, 2, 0, 2, 3};

}  // namespace

namespace detail {

void rendererOpened(SDL_Renderer* r, int w, int h) {
    g_renderer = r;
    SDL_RendererInfo info;
    // Remembered because the textured helpers choose a different triangle layout for the software
    // renderer.
    g_softwareRenderer = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    ++g_generation;
    g_targets.clear();
    // The null texture stands for the window, which is also what SDL_SetRenderTarget takes to
    // return to it.
    g_targets.push_back(Target{nullptr, w, h, {}});
}

void rendererClosing() {
    g_renderer = nullptr;
    ++g_generation;
    g_targets.clear();
}

unsigned int rendererGeneration() { return g_generation; }

void pushTarget(SDL_Texture* target, int w, int h) {
    if (!g_renderer) return;
    SDL_SetRenderTarget(g_renderer, target);
    // The new target starts with no clips, so a scissor active on the outer target does not cut
    // drawing into this one.
    g_targets.push_back(Target{target, w, h, {}});
    applyClip();
}

void popTarget() {
    // The bottom entry is the window and is never popped.
    if (!g_renderer || g_targets.size() <= 1) return;
    g_targets.pop_back();
    SDL_SetRenderTarget(g_renderer, g_targets.back().texture);
    applyClip();
}

}  // namespace detail

namespace draw {

SDL_Renderer* renderer() { return g_renderer; }
int targetHeight() { return top() ? top()->h : 0; }
int targetWidth() { return top() ? top()->w : 0; }

void fillPolygon(const Vec2* corners, int count, const Rgba& color) {
    if (!g_renderer || count < 3 || count > 8 || color.a == 0 || clippedAway()) return;
    float th = (float)targetHeight();
    SDL_Color c = {color.r, color.g, color.b, color.a};
    SDL_Vertex v[8];
    for (int i = 0; i < count; ++i) v[i] = vertex(Affine(), corners[i].x, corners[i].y, th, c, 0, 0);
    int idx[18];
    int n = 0;
    // A fan from corner 0, correct only for convex shapes: 5 corners give 0-1-2, 0-2-3 and 0-3-4.
    // The limit of 8 corners gives 6 triangles, which fills the 18 indices exactly.
    for (int i = 1; i + 1 < count; ++i) {
        idx[n++] = 0;
        idx[n++] = i;
        idx[n++] = i + 1;
    }
    SDL_RenderGeometry(g_renderer, nullptr, v, count, idx, n);
}

void fillLocalRect(const Affine& world, float w, float h, const Rgba& color) {
    // The corners are transformed here, so a rotated node gives a rotated quad; fillPolygon then
    // applies no further transform.
    Vec2 c[4] = {world.apply(Vec2(0, 0)), world.apply(Vec2(w, 0)), world.apply(Vec2(w, h)), world.apply(Vec2(0, h))};
    fillPolygon(c, 4, color);
}

void fillRect(const Rect& r, const Rgba& color) {
    Vec2 c[4] = {Vec2(r.x, r.y), Vec2(r.x + r.w, r.y), Vec2(r.x + r.w, r.y + r.h), Vec2(r.x, r.y + r.h)};
    fillPolygon(c, 4, color);
}

void fillWindow(const Rgba& color) { fillRect(Rect(0, 0, (float)targetWidth(), (float)targetHeight()), color); }

void texturedRect(Texture* tex, const Rect& src, const Affine& world, const Rect& dest, const Rgba& color) {
    if (!g_renderer || !tex || !tex->sdlTexture() || color.a == 0 || clippedAway()) return;
    float tw = (float)tex->sheetWidth(), tht = (float)tex->sheetHeight();
    if (tw <= 0 || tht <= 0) return;
    // src is relative to the texture's own place in its sheet. With sheetX 64, src.x 0, src.w 32
    // and a sheet 256 wide, u runs from 0.25 to 0.375.
    float sx = (float)tex->sheetX() + src.x, sy = (float)tex->sheetY() + src.y;
    float u0 = sx / tw, u1 = (sx + src.w) / tw;
    float v0 = sy / tht, v1 = (sy + src.h) / tht;
    float th = (float)targetHeight();
    SDL_Color c = {color.r, color.g, color.b, color.a};
    // Texture rows run top-down, local y runs up: the top of the image sits at dest.y + dest.h.
    SDL_Vertex v[4] = {vertex(world, dest.x, dest.y, th, c, u0, v1), vertex(world, dest.x + dest.w, dest.y, th, c, u1, v1),
                       vertex(world, dest.x + dest.w, dest.y + dest.h, th, c, u1, v0),
                       vertex(world, dest.x, dest.y + dest.h, th, c, u0, v0)};
    // SDL's software renderer turns a two-triangle rectangle into a blit and loses a rotation by
    // a quarter turn or a mirror on the way; a fan around the centre keeps the mapping exact.
    if (g_softwareRenderer && !(world.b == 0.0f && world.c == 0.0f && world.a > 0.0f && world.d > 0.0f)) {
        // The fifth vertex starts as a copy of corner 0 for its colour, then moves to the middle
        // of the 0-2 diagonal. An affine transform keeps midpoints, so the averaged texture
        // coordinates belong exactly there.
        SDL_Vertex f[5] = {v[0], v[1], v[2], v[3], v[0]};
        f[4].position.x = (v[0].position.x + v[2].position.x) * 0.5f;
        f[4].position.y = (v[0].position.y + v[2].position.y) * 0.5f;
        f[4].tex_coord.x = (u0 + u1) * 0.5f;
        f[4].tex_coord.y = (v0 + v1) * 0.5f;
        static const int kFan[12] = {4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0};
        SDL_RenderGeometry(g_renderer, tex->sdlTexture(), f, 5, kFan, 12);
        return;
    }
    SDL_RenderGeometry(g_renderer, tex->sdlTexture(), v, 4, kQuadIndices, 6);
}

void texturedRects(Texture* tex, const Rect* src, const Rect* dest, int n, const Affine& world, const Rgba& color) {
    if (!g_renderer || !tex || !tex->sdlTexture() || n <= 0 || color.a == 0 || clippedAway()) return;
    bool axisAligned = world.b == 0.0f && world.c == 0.0f && world.a > 0.0f && world.d > 0.0f;
    // Takes the one-by-one path so that texturedRect can apply its fan; otherwise all the quads go
    // out in a single call.
    if (g_softwareRenderer && !axisAligned) {
        for (int i = 0; i < n; ++i) texturedRect(tex, src[i], world, dest[i], color);
        return;
    }
    float tw = (float)tex->sheetWidth(), tht = (float)tex->sheetHeight();
    if (tw <= 0 || tht <= 0) return;
    float th = (float)targetHeight();
    SDL_Color c = {color.r, color.g, color.b, color.a};
    // Static so the buffers keep their capacity between calls; they are shared, so the function
    // must not run on two threads at once.
    static std::vector<SDL_Vertex> verts;
    static std::vector<int> idx;
    verts.clear();
    idx.clear();
    for (int i = 0; i < n; ++i) {
        float sx = (float)tex->sheetX() + src[i].x, sy = (float)tex->sheetY() + src[i].y;
        float u0 = sx / tw, u1 = (sx + src[i].w) / tw, v0 = sy / tht, v1 = (sy + src[i].h) / tht;
        const Rect& d = dest[i];
        int base = (int)verts.size();
        verts.push_back(vertex(world, d.x, d.y, th, c, u0, v1));
        verts.push_back(vertex(world, d.x + d.w, d.y, th, c, u1, v1));
        verts.push_back(vertex(world, d.x + d.w, d.y + d.h, th, c, u1, v0));
        verts.push_back(vertex(world, d.x, d.y + d.h, th, c, u0, v0));
        // Shifts the quad's indices to its own vertices: the third quad has base 8 and uses 8, 9,
        // 10, 8, 10, 11.
        for (int k : kQuadIndices) idx.push_back(base + k);
    }
    SDL_RenderGeometry(g_renderer, tex->sdlTexture(), verts.data(), (int)verts.size(), idx.data(), (int)idx.size());
}

void texturedQuad(Texture* tex, const Rect& src, const Affine& world, float w, float h, const Rgba& color, bool flipX,
                  bool flipY) {
    if (!flipX && !flipY) {
        texturedRect(tex, src, world, Rect(0, 0, w, h), color);
        return;
    }
    // A mirrored image is the same quad drawn through a mirrored local transform.
    Affine m;
    // Maps x to w - x, so with w = 100 the point 30 goes to 70 and the image stays within its
    // rectangle. The y flip does the same with h.
    if (flipX) {
        m.a = -1;
        m.tx = w;
    }
    if (flipY) {
        m.d = -1;
        m.ty = h;
    }
    texturedRect(tex, src, world * m, Rect(0, 0, w, h), color);
}

void pushScissor(const Rect& rect) {
    Target* t = top();
    if (!t) return;
    // Edges are rounded rather than sizes, so rectangles that share an edge also meet in pixels.
    // On a target 600 high, y = 100 with height 50 becomes rows 450 to 500.
    int x0 = (int)std::lround(rect.x);
    int x1 = (int)std::lround(rect.x + rect.w);
    int y0 = t->h - (int)std::lround(rect.y + rect.h);
    int y1 = t->h - (int)std::lround(rect.y);
    if (!t->clips.empty()) {
        const SDL_Rect& o = t->clips.back();
        x0 = std::max(x0, o.x);
        y0 = std::max(y0, o.y);
        x1 = std::min(x1, o.x + o.w);
        y1 = std::min(y1, o.y + o.h);
    }
    // Rectangles that don't overlap would give a negative size, clamped here to 0. The empty
    // result is still pushed, so the matching popScissor removes the right entry.
    SDL_Rect r = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    t->clips.push_back(r);
    applyClip();
}

void popScissor() {
    Target* t = top();
    if (!t || t->clips.empty()) return;
    t->clips.pop_back();
    applyClip();
}

namespace {
// 5 x 7 glyphs, one byte per row, bit 4 is the leftmost column.
struct DebugGlyph {
    char ch;
    uint8_t rows[7];
};
// A character that is not listed draws as a blank, so new statistics text needs its letters added
// here.
const DebugGlyph kDebugFont[] = {
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}}, {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}}, {'3', {0x1F, 0x02, 0x04, 0x02, 0x01, 0x11, 0x0E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}}, {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}}, {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}}, {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}}, {'f', {0x06, 0x09, 0x08, 0x1C, 0x08, 0x08, 0x08}},
    {'p', {0x00, 0x00, 0x1E, 0x11, 0x1E, 0x10, 0x10}}, {'s', {0x00, 0x00, 0x0E, 0x10, 0x0E, 0x01, 0x1E}},
    {'m', {0x00, 0x00, 0x1A, 0x15, 0x15, 0x11, 0x11}}, {'-', {0x00, 0x00, 0x00, 0x1F, 0x00, 0x00, 0x00}},
};
}  // namespace

void debugText(const char* text, float x, float y, int scale, const Rgba& color) {
    if (!g_renderer || !text || clippedAway()) return;
    SDL_SetRenderDrawColor(g_renderer, color.r, color.g, color.b, color.a);
    int th = targetHeight();
    float px = x;
    // The advance is 5 columns plus one of spacing, and it also applies to characters without a
    // glyph, which is how a space works.
    for (const char* p = text; *p; ++p, px += 6.0f * (float)scale) {
        const DebugGlyph* g = nullptr;
        for (const DebugGlyph& d : kDebugFont)
            if (d.ch == *p) g = &d;
        if (!g) continue;
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 5; ++col) {
                if (!(g->rows[row] & (0x10 >> col))) continue;
                // Row 0 is the top of the glyph. With th 600, y 4 and scale 2, row 0 starts at 582
                // and row 6 at 594, ending at 596, which is 4 above the bottom edge.
                SDL_FRect r = {px + (float)(col * scale), (float)th - (y + (float)((7 - row) * scale)), (float)scale,
                               (float)scale};
                SDL_RenderFillRectF(g_renderer, &r);
            }
    }
}

}  // namespace draw
}  // namespace eng
