// Renders the interface's bitmap fonts from DejaVu TrueType files into AngelCode text .fnt files
// with PNG pages. Usage: vorstal_fontgen <ttf folder> <output folder>
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The fonts the interface asks for, the face each is drawn from, and its point size.
struct FontSpec {
    const char* name;  // file name without ".fnt"
    // File name inside the TTF folder from the command line; writeFont joins the two with a slash.
    const char* ttf;
    // Opens the face and is written as the size in the .fnt info line; the shadow's offset and
    // outline are scaled from it too.
    int points;
    bool shadow;  // "thick drop shadow": an outlined shadow down-right of each glyph
};

// The window and caption faces are condensed and drawn a little under their nominal size, so that
// captions the windows place side by side (slider captions, seat labels beside their combos) keep
// clear of each other.
const FontSpec kFonts[] = {
    {"StringLiteral_Str437_32pt", "DejaVuSansMono.ttf", 32, false},
    {"StringLiteral_Str437_12pt", "DejaVuSansMono.ttf", 12, false},
    {"NeutraText-Demi_30_thick_drop_shadow", "DejaVuSans-Bold.ttf", 30, true},
    {"old_sans_black_20", "DejaVuSans-Bold.ttf", 20, false},
    {"NeutraDisplay-Titling_20_thick_drop_shadow", "DejaVuSansCondensed-Bold.ttf", 20, true},
    {"NeutraDisplay-Titling_30_thick_drop_shadow", "DejaVuSansCondensed-Bold.ttf", 30, true},
    {"old_sans_black_30", "DejaVuSansCondensed-Bold.ttf", 26, false},
    {"old_sans_black_40", "DejaVuSansCondensed-Bold.ttf", 34, false},
    {"old_sans_black_48", "DejaVuSansCondensed-Bold.ttf", 41, false},
};

// pack breaks shelves against this width and keeps kSpacing free at both edges, so a glyph may be
// at most 508 pixels wide.
constexpr int kPageWidth = 512;
constexpr int kMaxPageHeight = 512;
constexpr int kSpacing = 2;  // empty pixels between glyphs, so linear filtering never bleeds

// Printable ASCII and Latin-1.
std::vector<Uint32> charset() {
    // 95 ASCII and 96 Latin-1 code points, 191 in all, in ascending order. 127 to 159 are control
    // codes and left out.
    std::vector<Uint32> cs;
    for (Uint32 c = 32; c < 127; ++c) cs.push_back(c);
    for (Uint32 c = 160; c < 256; ++c) cs.push_back(c);
    return cs;
}

// A straight-alpha RGBA bitmap.
struct Bitmap {
    int w = 0, h = 0;
    // Four bytes a pixel in R, G, B, A order, rows without padding. The constructor zeroes them,
    // so a new bitmap is fully transparent.
    std::vector<Uint8> px;
    Bitmap(int aw, int ah) : w(aw), h(ah), px((size_t)aw * ah * 4, 0) {}
    // Does no bounds check, so callers clip the position or skip empty bitmaps first.
    Uint8* at(int x, int y) { return &px[((size_t)y * w + x) * 4]; }
};

// Draws a rendered glyph surface over the bitmap at (ox, oy), "over" compositing.
void blitOver(Bitmap& dst, SDL_Surface* src, int ox, int oy) {
    // RGBA32 puts the bytes in R, G, B, A order on any machine, which the indexes below rely on.
    // The result is a new surface; src stays with the caller to free.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGBA32, 0);
    if (!s) return;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            int dx = x + ox, dy = y + oy;
            if (dx < 0 || dy < 0 || dx >= dst.w || dy >= dst.h) continue;
            const Uint8* p = (const Uint8*)s->pixels + (size_t)y * s->pitch + (size_t)x * 4;
            Uint8* d = dst.at(dx, dy);
            float sa = p[3] / 255.0f, da = d[3] / 255.0f;
            // Worked example: white at alpha 128 over black at alpha 178 gives oa = 0.502 + 0.698
            // * 0.498 = 0.850. The colour becomes 128 / 0.850, stored as 151, and the alpha is
            // stored as 217.
            float oa = sa + da * (1.0f - sa);
            for (int k = 0; k < 3; ++k) {
                // Colours are not premultiplied, so the sum is divided by the new alpha; where
                // both layers are transparent that would divide by zero.
                float c = oa > 0 ? (p[k] * sa + d[k] * da * (1.0f - sa)) / oa : 0.0f;
                d[k] = (Uint8)(c + 0.5f);
            }
            d[3] = (Uint8)(oa * 255.0f + 0.5f);
        }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
}

struct Glyph {
    Uint32 id;
    Bitmap bmp;
    // Offsets run from the pen and the line top to the bitmap's top left corner. The advance is
    // the face's own and is not widened for the shadow.
    int xoffset, yoffset, xadvance;
    // Filled in by pack; blank glyphs stay at zero.
    int x = 0, y = 0, page = 0;
};

// The glyph cut to its inked pixels; offsets relative to the pen and the line top.
bool renderGlyph(TTF_Font* font, TTF_Font* outlineFont, Uint32 ch, int shadowOffset, int outline, Glyph& out) {
    // Only failing metrics return false, and writeFont then leaves the character out. A glyph
    // without ink still succeeds with an empty bitmap, since its advance is needed.
    int minx, maxx, miny, maxy, advance;
    if (TTF_GlyphMetrics32(font, ch, &minx, &maxx, &miny, &maxy, &advance) != 0) return false;
    out.id = ch;
    out.xadvance = advance;
    SDL_Color white = {255, 255, 255, 255}, black = {0, 0, 0, 255};
    SDL_Surface* main = TTF_RenderGlyph32_Blended(font, ch, white);
    if (!main) {
        // Blank glyphs (the space) render nothing but still advance.
        out.bmp = Bitmap(0, 0);
        out.xoffset = out.yoffset = 0;
        return true;
    }
    // Room on each side for the shadow. At 30 points the offset is 3 and the outline 2, so pad is
    // 5; without a shadow it is 0.
    int pad = outline + shadowOffset;
    Bitmap canvas(main->w + 2 * pad + 2, main->h + 2 * pad + 2);
    if (outlineFont) {
        // The outlined surface is larger by the outline on every side.
        if (SDL_Surface* sh = TTF_RenderGlyph32_Blended(outlineFont, ch, black)) {
            SDL_Surface* s = SDL_ConvertSurfaceFormat(sh, SDL_PIXELFORMAT_RGBA32, 0);
            if (s) {
                SDL_LockSurface(s);
                // A softer shadow: 70 % of the outline's coverage.
                for (int y = 0; y < s->h; ++y)
                    for (int x = 0; x < s->w; ++x) {
                        Uint8* p = (Uint8*)s->pixels + (size_t)y * s->pitch + (size_t)x * 4;
                        // Integer arithmetic, rounding down: full coverage of 255 becomes 178.
                        p[3] = (Uint8)(p[3] * 7 / 10);
                    }
                SDL_UnlockSurface(s);
                // Stepping back by the outline lines the larger surface up with the glyph, then
                // the offset moves it down-right. At 30 points that is 5 - 2 + 3 = 6, against 5
                // for the glyph itself.
                blitOver(canvas, s, pad - outline + shadowOffset, pad - outline + shadowOffset);
                SDL_FreeSurface(s);
            }
            SDL_FreeSurface(sh);
        }
    }
    // Drawn after the shadow so that the glyph lies on top of it.
    blitOver(canvas, main, pad, pad);
    int surfW = main->w;
    (void)surfW;
    SDL_FreeSurface(main);
    // Crop to the inked box.
    int x0 = canvas.w, y0 = canvas.h, x1 = -1, y1 = -1;
    for (int y = 0; y < canvas.h; ++y)
        for (int x = 0; x < canvas.w; ++x)
            if (canvas.at(x, y)[3]) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    // x1 is still -1 when no pixel had any alpha, so there is no box to cut out.
    if (x1 < 0) {
        out.bmp = Bitmap(0, 0);
        out.xoffset = out.yoffset = 0;
        return true;
    }
    // Both ends of the box are inclusive, hence the + 1.
    out.bmp = Bitmap(x1 - x0 + 1, y1 - y0 + 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const Uint8* p = canvas.at(x, y);
            std::copy(p, p + 4, out.bmp.at(x - x0, y - y0));
        }
    // The rendered surface starts at pen x = min(0, minx) and at the line top.
    out.xoffset = x0 - pad + std::min(0, minx);
    // Takes the padding out again: ink first found on canvas row 14 with a pad of 5 lies 9 pixels
    // below the line top.
    out.yoffset = y0 - pad;
    return true;
}

// Shelf packing into pages kPageWidth wide; returns the page heights used.
std::vector<int> pack(std::vector<Glyph>& glyphs) {
    // Sorts indexes rather than the glyphs, so the vector keeps its code point order for the char
    // and kerning lines.
    std::vector<size_t> order(glyphs.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Tallest first packs tighter; ties by code point keep the output stable.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (glyphs[a].bmp.h != glyphs[b].bmp.h) return glyphs[a].bmp.h > glyphs[b].bmp.h;
        return glyphs[a].id < glyphs[b].id;
    });
    // Page 0 exists even if every glyph is blank; writeFont reads heights[0] without a check.
    std::vector<int> heights{0};
    int x = kSpacing, y = kSpacing, shelf = 0, page = 0;
    for (size_t i : order) {
        Glyph& g = glyphs[i];
        if (g.bmp.w == 0) {
            g.x = g.y = 0;
            g.page = 0;
            continue;
        }
        // Example: at x = 480 a glyph 31 wide would need 480 + 31 + 2 = 513 pixels, so it opens a
        // new shelf below the current one.
        if (x + g.bmp.w + kSpacing > kPageWidth) {
            x = kSpacing;
            y += shelf + kSpacing;
            shelf = 0;
        }
        // Tested after the shelf break because that moves y. Glyphs come tallest first, so none
        // outgrows the shelf it joins and only a new shelf can overflow the page.
        if (y + g.bmp.h + kSpacing > kMaxPageHeight) {
            ++page;
            heights.push_back(0);
            x = y = kSpacing;
            shelf = 0;
        }
        g.x = x;
        g.y = y;
        g.page = page;
        x += g.bmp.w + kSpacing;
        shelf = std::max(shelf, g.bmp.h);
        // Counts the empty border below the shelf as well.
        heights[(size_t)page] = std::max(heights[(size_t)page], y + shelf + kSpacing);
    }
    // Power-of-two page heights suit every renderer.
    for (int& h : heights) {
        // Doubles from 16 until the content fits: 130 rows become 256, and a page with no glyphs
        // becomes 16.
        int p = 16;
        while (p < h) p *= 2;
        h = p;
    }
    return heights;
}

bool writeFont(const FontSpec& spec, const std::string& ttfDir, const std::string& outDir) {
    std::string ttfPath = ttfDir + "/" + spec.ttf;
    TTF_Font* font = TTF_OpenFont(ttfPath.c_str(), spec.points);
    if (!font) {
        std::fprintf(stderr, "fontgen: cannot open %s: %s\n", ttfPath.c_str(), TTF_GetError());
        return false;
    }
    TTF_SetFontHinting(font, TTF_HINTING_NORMAL);
    // Integer steps: 20 points give an offset of 2 and an outline of 1, 30 points give 3 and 2.
    int shadowOffset = spec.shadow ? std::max(2, (spec.points + 5) / 10) : 0;
    int outline = spec.shadow ? std::max(1, spec.points / 15) : 0;
    TTF_Font* outlineFont = nullptr;
    if (spec.shadow) {
        // The outline is a setting of the font handle, so the shadow needs a second one; otherwise
        // the plain glyphs and their metrics would change too. If opening fails, the pointer stays
        // null and renderGlyph draws no shadow.
        outlineFont = TTF_OpenFont(ttfPath.c_str(), spec.points);
        if (outlineFont) {
            TTF_SetFontHinting(outlineFont, TTF_HINTING_NORMAL);
            TTF_SetFontOutline(outlineFont, outline);
        }
    }
    std::vector<Glyph> glyphs;
    for (Uint32 ch : charset()) {
        // Without this test the face's missing-glyph shape would be drawn for the character.
        if (!TTF_GlyphIsProvided32(font, ch)) continue;
        Glyph g{ch, Bitmap(0, 0), 0, 0, 0};
        if (renderGlyph(font, outlineFont, ch, shadowOffset, outline, g)) glyphs.push_back(std::move(g));
    }
    std::vector<int> heights = pack(glyphs);

    bool ok = true;
    std::vector<std::string> pageNames;
    for (size_t p = 0; p < heights.size(); ++p) {
        std::string pageName = std::string(spec.name) + "_" + std::to_string(p) + ".png";
        pageNames.push_back(pageName);
        // Same byte order as Bitmap, so whole rows can be copied as they are. The page's pitch may
        // exceed its width, so rows are addressed through it.
        SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, kPageWidth, heights[p], 32, SDL_PIXELFORMAT_RGBA32);
        if (!page) return false;
        SDL_FillRect(page, nullptr, 0);
        SDL_LockSurface(page);
        for (Glyph& g : glyphs) {
            if (g.page != (int)p || g.bmp.w == 0) continue;
            for (int y = 0; y < g.bmp.h; ++y)
                std::copy(g.bmp.at(0, y), g.bmp.at(0, y) + (size_t)g.bmp.w * 4,
                          (Uint8*)page->pixels + (size_t)(g.y + y) * page->pitch + (size_t)g.x * 4);
        }
        SDL_UnlockSurface(page);
        // A failed page marks the font as failed, but the remaining pages and the .fnt file are
        // still written.
        if (IMG_SavePNG(page, (outDir + "/" + pageName).c_str()) != 0) {
            std::fprintf(stderr, "fontgen: cannot write %s: %s\n", pageName.c_str(), IMG_GetError());
            ok = false;
        }
        SDL_FreeSurface(page);
    }

    std::string fntPath = outDir + "/" + spec.name + ".fnt";
    FILE* f = std::fopen(fntPath.c_str(), "w");
    if (!f) {
        std::fprintf(stderr, "fontgen: cannot write %s\n", fntPath.c_str());
        ok = false;
    } else {
        // The name belongs to the open font, so it must be used before TTF_CloseFont.
        const char* family = TTF_FontFaceFamilyName(font);
        std::fprintf(f,
                     "info face=\"%s\" size=%d bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 "
                     "padding=0,0,0,0 spacing=%d,%d\n",
                     family ? family : "DejaVu", spec.points, kSpacing, kSpacing);
        // The line height grows by the shadow offset to give the shadow room above the next line.
        std::fprintf(f, "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=%zu packed=0\n",
                     TTF_FontLineSkip(font) + shadowOffset, TTF_FontAscent(font), kPageWidth, heights[0],
                     heights.size());
        for (size_t p = 0; p < pageNames.size(); ++p) std::fprintf(f, "page id=%zu file=\"%s\"\n", p, pageNames[p].c_str());
        std::fprintf(f, "chars count=%zu\n", glyphs.size());
        for (const Glyph& g : glyphs)
            std::fprintf(f,
                         "char id=%u x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d page=%d "
                         "chnl=15\n",
                         (unsigned)g.id, g.x, g.y, g.bmp.w, g.bmp.h, g.xoffset, g.yoffset, g.xadvance, g.page);
        // Collected first because the count line must come before the pairs. Each ordered pair is
        // asked for, up to 191 * 191 = 36481, and zero amounts are dropped.
        std::vector<std::string> kerns;
        for (const Glyph& a : glyphs)
            for (const Glyph& b : glyphs) {
                int k = TTF_GetFontKerningSizeGlyphs32(font, a.id, b.id);
                if (k != 0)
                    kerns.push_back("kerning first=" + std::to_string(a.id) + " second=" + std::to_string(b.id) +
                                    " amount=" + std::to_string(k) + "\n");
            }
        std::fprintf(f, "kernings count=%zu\n", kerns.size());
        for (const std::string& k : kerns) std::fputs(k.c_str(), f);
        // fclose comes first in the expression, so the file is closed even when ok is already
        // false. It also reports buffered data that could not be written.
        ok = std::fclose(f) == 0 && ok;
    }
    if (outlineFont) TTF_CloseFont(outlineFont);
    TTF_CloseFont(font);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <ttf folder> <output folder>\n", argv[0]);
        return 2;
    }
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "fontgen: %s\n", TTF_GetError());
        return 1;
    }
    int failures = 0;
    // One failing font does not stop the others; it only turns the exit code into 1.
    for (const FontSpec& spec : kFonts)
        if (!writeFont(spec, argv[1], argv[2])) ++failures;
    TTF_Quit();
    return failures ? 1 : 0;
}
