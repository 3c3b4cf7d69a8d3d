// Drawing helpers over SDL_RenderGeometry, the clip stack and the statistics font.
#include "Draw.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "DrawState.h"

namespace eng {

namespace {

struct Target {
    SDL_Texture* texture;
    int w, h;
    std::vector<SDL_Rect> clips;  // in target pixels, y down
    bool untouched = false;       // nothing drawn since a clear to clearColor
    SDL_Color clearColor = {0, 0, 0, 0};
};

// One renderer call in the making: draws of one texture and blending, in order.
struct Batch {
    SDL_Texture* texture;
    SDL_BlendMode blend;
    float x0, y0, x1, y1;  // pixels covered by its draws (bounding box, target space)
    std::vector<SDL_Vertex> verts;
    std::vector<int> idx;
    bool quads = true;               // every draw in it is one quad (4 corners, 2 triangles)
    std::vector<uint8_t> quadIsRect;  // per quad while quads: an axis-aligned rectangle of one colour
    int submitted = 0;                // quads asked for (cut pieces are not counted)
};

// At most this many calls wait at once; a draw looks back through them for one to join.
constexpr size_t kMaxOpenBatches = 12;
std::vector<Batch> g_batches;
std::vector<Batch> g_spareBatches;  // kept for their storage
int g_requests = 0;
int g_calls = 0;
bool g_plain = false;
bool g_shrunkAllowed = true;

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

bool overlaps(const Batch& b, float x0, float y0, float x1, float y1) {
    return x0 < b.x1 && b.x0 < x1 && y0 < b.y1 && b.y0 < y1;
}

void flushBatches() {
    for (Batch& b : g_batches) {
        if (b.texture) SDL_SetTextureBlendMode(b.texture, b.blend);
        else SDL_SetRenderDrawBlendMode(g_renderer, b.blend);
        SDL_RenderGeometry(g_renderer, b.texture, b.verts.data(), (int)b.verts.size(), b.idx.data(), (int)b.idx.size());
        ++g_calls;
        b.verts.clear();
        b.idx.clear();
        b.quadIsRect.clear();
        g_spareBatches.push_back(std::move(b));
    }
    g_batches.clear();
}

Batch& newBatch(SDL_Texture* tex, SDL_BlendMode blend) {
    if (g_batches.size() >= kMaxOpenBatches) flushBatches();
    if (!g_spareBatches.empty()) {
        g_batches.push_back(std::move(g_spareBatches.back()));
        g_spareBatches.pop_back();
    } else {
        g_batches.push_back(Batch{});
    }
    Batch& b = g_batches.back();
    b.texture = tex;
    b.blend = blend;
    b.quads = true;
    b.quadIsRect.clear();
    b.submitted = 0;
    b.x0 = b.y0 = 1e30f;
    b.x1 = b.y1 = -1e30f;
    return b;
}

const int kQuadIdx[6] = {0, 1, 2, 0, 2, 3};

// True when the four corners (in quad order) form an axis-aligned rectangle of one colour.
bool isRect(const SDL_Vertex* v) {
    auto same = [](const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; };
    return v[0].position.y == v[1].position.y && v[1].position.x == v[2].position.x &&
           v[2].position.y == v[3].position.y && v[3].position.x == v[0].position.x &&
           v[0].position.x != v[1].position.x && v[0].position.y != v[3].position.y && same(v[0].color, v[1].color) &&
           same(v[0].color, v[2].color) && same(v[0].color, v[3].color);
}

bool isQuadShape(int nv, const int* idx, int ni) {
    if (nv != 4 || ni != 6) return false;
    for (int i = 0; i < 6; ++i)
        if (idx[i] != kQuadIdx[i]) return false;
    return true;
}

// Quads smaller than this (pixels) are dropped when hidden whole but never cut into pieces.
constexpr float kMinCutArea = 4096.0f;

// Takes what an opaque rectangle drawn later hides (it paints over it) out of the batch's
// rectangles: a rectangle hidden whole goes, a large one hidden in part is cut into the pieces
// around the hidden part. The pieces keep the texture mapping, so the pixels left look the same.
void cutOut(Batch& b, float ox0, float oy0, float ox1, float oy1) {
    // Cutting never lets a batch grow past a few times what was asked for.
    const bool mayCut = b.quadIsRect.size() < (size_t)(4 * b.submitted + 64);
    std::vector<SDL_Vertex> out;
    std::vector<uint8_t> outRect;
    bool changed = false;
    for (size_t q = 0; q < b.quadIsRect.size(); ++q) {
        const SDL_Vertex* v = &b.verts[q * 4];
        if (!b.quadIsRect[q]) {
            out.insert(out.end(), v, v + 4);
            outRect.push_back(0);
            continue;
        }
        const float X0 = v[0].position.x, X1 = v[1].position.x, Y0 = v[0].position.y, Y1 = v[3].position.y;
        const float rx0 = std::min(X0, X1), rx1 = std::max(X0, X1), ry0 = std::min(Y0, Y1), ry1 = std::max(Y0, Y1);
        const float cx0 = std::max(rx0, ox0), cx1 = std::min(rx1, ox1), cy0 = std::max(ry0, oy0), cy1 = std::min(ry1, oy1);
        const bool whole = cx0 == rx0 && cx1 == rx1 && cy0 == ry0 && cy1 == ry1;
        if (cx0 >= cx1 || cy0 >= cy1 || (!whole && (!mayCut || (rx1 - rx0) * (ry1 - ry0) < kMinCutArea))) {
            out.insert(out.end(), v, v + 4);
            outRect.push_back(1);
            continue;
        }
        changed = true;
        auto corner = [&](float x, float y) {
            const float fx = (x - X0) / (X1 - X0), fy = (y - Y0) / (Y1 - Y0);
            SDL_Vertex c = v[0];
            c.position.x = x;
            c.position.y = y;
            c.tex_coord.x = v[0].tex_coord.x + fx * (v[1].tex_coord.x - v[0].tex_coord.x) +
                            fy * (v[3].tex_coord.x - v[0].tex_coord.x);
            c.tex_coord.y = v[0].tex_coord.y + fx * (v[1].tex_coord.y - v[0].tex_coord.y) +
                            fy * (v[3].tex_coord.y - v[0].tex_coord.y);
            return c;
        };
        auto piece = [&](float x0, float y0, float x1, float y1) {
            if (x0 >= x1 || y0 >= y1) return;
            out.push_back(corner(x0, y0));
            out.push_back(corner(x1, y0));
            out.push_back(corner(x1, y1));
            out.push_back(corner(x0, y1));
            outRect.push_back(1);
        };
        piece(rx0, ry0, rx1, cy0);
        piece(rx0, cy1, rx1, ry1);
        piece(rx0, cy0, cx0, cy1);
        piece(cx1, cy0, rx1, cy1);
    }
    if (!changed) return;
    b.verts.swap(out);
    b.quadIsRect.swap(outRect);
    b.idx.clear();
    for (size_t q = 0; q < b.verts.size(); q += 4)
        for (int k : kQuadIdx) b.idx.push_back((int)q + k);
}

// Queues triangles of one texture (null: untextured) and blending. The draw joins the latest
// waiting call of the same kind that nothing queued after it overlaps; otherwise it starts a new
// call at the end. Either way every pixel sees its draws in the order they were asked for.
// hides: the target rectangle (x0, y0, x1, y1, pixels, y down) the draw paints opaque, or null.
void submit(SDL_Texture* tex, SDL_BlendMode blend, const SDL_Vertex* v, int nv, const int* idx, int ni,
            const float* hides = nullptr) {
    ++g_requests;
    if (Target* t = top()) t->untouched = false;
    float x0 = v[0].position.x, x1 = x0, y0 = v[0].position.y, y1 = y0;
    for (int i = 1; i < nv; ++i) {
        x0 = std::min(x0, v[i].position.x);
        x1 = std::max(x1, v[i].position.x);
        y0 = std::min(y0, v[i].position.y);
        y1 = std::max(y1, v[i].position.y);
    }
    // A pixel of margin: filtering and edge rounding touch the pixels around a quad.
    x0 -= 1.0f;
    y0 -= 1.0f;
    x1 += 1.0f;
    y1 += 1.0f;
    // What an opaque draw hides need not be drawn; the draw is queued after all that waits.
    if (!g_plain && !g_softwareRenderer && hides && hides[0] < hides[2] && hides[1] < hides[3])
        for (Batch& b : g_batches)
            if (b.quads && overlaps(b, hides[0], hides[1], hides[2], hides[3]))
                cutOut(b, hides[0], hides[1], hides[2], hides[3]);
    Batch* join = nullptr;
    for (size_t i = g_batches.size(); i-- > 0;) {
        Batch& b = g_batches[i];
        if (b.texture == tex && b.blend == blend) {
            join = &b;
            break;
        }
        if (overlaps(b, x0, y0, x1, y1)) break;
    }
    if (!join) join = &newBatch(tex, blend);
    if (join->quads && isQuadShape(nv, idx, ni)) {
        join->quadIsRect.push_back(isRect(v) ? 1 : 0);
        ++join->submitted;
    } else {
        join->quads = false;
        join->quadIsRect.clear();
    }
    int base = (int)join->verts.size();
    join->verts.insert(join->verts.end(), v, v + nv);
    for (int i = 0; i < ni; ++i) join->idx.push_back(base + idx[i]);
    join->x0 = std::min(join->x0, x0);
    join->y0 = std::min(join->y0, y0);
    join->x1 = std::max(join->x1, x1);
    join->y1 = std::max(join->y1, y1);
    // SDL's software renderer maps the triangles of one call as pairs of its own: it gets one
    // piece per call.
    if (g_plain || g_softwareRenderer) flushBatches();
}

void applyClip() {
    Target* t = top();
    if (!g_renderer || !t) return;
    flushBatches();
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
    g_batches.clear();
    g_renderer = nullptr;
    ++g_generation;
    g_targets.clear();
}

unsigned int rendererGeneration() { return g_generation; }

void pushTarget(SDL_Texture* target, int w, int h) {
    if (!g_renderer) return;
    flushBatches();
    SDL_SetRenderTarget(g_renderer, target);
    g_targets.push_back(Target{target, w, h, {}});
    applyClip();
}

void popTarget() {
    if (!g_renderer || g_targets.size() <= 1) return;
    flushBatches();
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
    for (int i = 1; i + 1 < count; ++i) {
        idx[n++] = 0;
        idx[n++] = i;
        idx[n++] = i + 1;
    }
    // Opaque paint of the clear colour over a target nothing has touched since changes nothing.
    Target* t = top();
    if (!g_plain && t && t->untouched && color.a == 255 && t->clearColor.a == 255 && c.r == t->clearColor.r &&
        c.g == t->clearColor.g && c.b == t->clearColor.b) {
        ++g_requests;
        return;
    }
    submit(nullptr, SDL_BLENDMODE_BLEND, v, count, idx, n);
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

// An opaque image drawn fully opaque needs no blending; an off-screen layer is premultiplied.
SDL_BlendMode blendFor(const Texture* tex, const Rgba& color) {
    if (tex->isPremultiplied())
        return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
                                          SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                          SDL_BLENDOPERATION_ADD);
    if (!g_plain && tex->isOpaque() && color.a == 255) return SDL_BLENDMODE_NONE;
    return SDL_BLENDMODE_BLEND;
}

void setPremultiplied(Texture* tex, bool on) {
    if (tex) tex->setPremultiplied(on);
}

void flush() {
    if (g_renderer) flushBatches();
}

void beginFrame() {
    g_requests = 0;
    g_calls = 0;
}

void clearTarget(const Rgba& color) {
    Target* t = top();
    if (!g_renderer || !t) return;
    flushBatches();
    SDL_SetRenderDrawColor(g_renderer, color.r, color.g, color.b, color.a);
    SDL_RenderClear(g_renderer);
    t->untouched = true;
    t->clearColor = SDL_Color{color.r, color.g, color.b, color.a};
}

int requestsThisFrame() { return g_requests; }
int callsThisFrame() { return g_calls; }
void setPlainDrawing(bool plain) {
    flush();
    g_plain = plain;
}
bool plainDrawing() { return g_plain; }
void setShrunkCopiesAllowed(bool allowed) { g_shrunkAllowed = allowed; }
// SDL's software renderer samples the nearest pixel, so a shrunk copy would look different.
bool shrunkCopiesAllowed() { return g_shrunkAllowed && !g_plain && !g_softwareRenderer; }

void texturedRect(Texture* tex, const Rect& src, const Affine& world, const Rect& dest, const Rgba& color) {
    if (!g_renderer || !tex || !tex->sdlTexture() || color.a == 0 || clippedAway()) return;
    float tw = (float)tex->sheetWidth(), tht = (float)tex->sheetHeight();
    if (tw <= 0 || tht <= 0) return;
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
        SDL_Vertex f[5] = {v[0], v[1], v[2], v[3], v[0]};
        f[4].position.x = (v[0].position.x + v[2].position.x) * 0.5f;
        f[4].position.y = (v[0].position.y + v[2].position.y) * 0.5f;
        f[4].tex_coord.x = (u0 + u1) * 0.5f;
        f[4].tex_coord.y = (v0 + v1) * 0.5f;
        static const int kFan[12] = {4, 0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0};
        submit(tex->sdlTexture(), blendFor(tex, color), f, 5, kFan, 12);
        return;
    }
    // An axis-aligned, fully opaque draw of an image with an opaque inside hides what is under it.
    const Rect& in = tex->opaqueInside();
    if (color.a == 255 && !tex->isPremultiplied() && in.w > 0 && world.b == 0.0f && world.c == 0.0f &&
        world.a > 0.0f && world.d > 0.0f && src.w > 0 && src.h > 0) {
        const float ix0 = std::max(src.x, in.x), ix1 = std::min(src.x + src.w, in.x + in.w);
        const float iy0 = std::max(src.y, in.y), iy1 = std::min(src.y + src.h, in.y + in.h);
        if (ix0 < ix1 && iy0 < iy1) {
            // Image pixels (y down) to the node's space (y up), then to the target (y down).
            const Vec2 a = world.apply(Vec2(dest.x + (ix0 - src.x) / src.w * dest.w,
                                            dest.y + dest.h - (iy0 - src.y) / src.h * dest.h));
            const Vec2 b = world.apply(Vec2(dest.x + (ix1 - src.x) / src.w * dest.w,
                                            dest.y + dest.h - (iy1 - src.y) / src.h * dest.h));
            const float hides[4] = {std::min(a.x, b.x), th - std::max(a.y, b.y), std::max(a.x, b.x),
                                    th - std::min(a.y, b.y)};
            submit(tex->sdlTexture(), blendFor(tex, color), v, 4, kQuadIdx, 6, hides);
            return;
        }
    }
    submit(tex->sdlTexture(), blendFor(tex, color), v, 4, kQuadIdx, 6);
}

void texturedRects(Texture* tex, const Rect* src, const Rect* dest, int n, const Affine& world, const Rgba& color) {
    if (!g_renderer || !tex || !tex->sdlTexture() || n <= 0 || color.a == 0 || clippedAway()) return;
    bool axisAligned = world.b == 0.0f && world.c == 0.0f && world.a > 0.0f && world.d > 0.0f;
    if (g_softwareRenderer && !axisAligned) {
        for (int i = 0; i < n; ++i) texturedRect(tex, src[i], world, dest[i], color);
        return;
    }
    float tw = (float)tex->sheetWidth(), tht = (float)tex->sheetHeight();
    if (tw <= 0 || tht <= 0) return;
    float th = (float)targetHeight();
    SDL_Color c = {color.r, color.g, color.b, color.a};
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
        for (int k : kQuadIdx) idx.push_back(base + k);
    }
    submit(tex->sdlTexture(), blendFor(tex, color), verts.data(), (int)verts.size(), idx.data(), (int)idx.size());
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
    flushBatches();
    if (Target* t = top()) t->untouched = false;
    SDL_SetRenderDrawColor(g_renderer, color.r, color.g, color.b, color.a);
    int th = targetHeight();
    float px = x;
    for (const char* p = text; *p; ++p, px += 6.0f * (float)scale) {
        const DebugGlyph* g = nullptr;
        for (const DebugGlyph& d : kDebugFont)
            if (d.ch == *p) g = &d;
        if (!g) continue;
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 5; ++col) {
                if (!(g->rows[row] & (0x10 >> col))) continue;
                SDL_FRect r = {px + (float)(col * scale), (float)th - (y + (float)((7 - row) * scale)), (float)scale,
                               (float)scale};
                SDL_RenderFillRectF(g_renderer, &r);
            }
    }
}

}  // namespace draw
}  // namespace eng
