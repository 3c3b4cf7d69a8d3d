// Drawing helpers for draw() overrides: solid rectangles, polygons, textured quads, scissor.
#pragma once
#include "Texture.h"
#include "Types.h"

struct SDL_Renderer;

namespace eng {
namespace draw {

// The SDL renderer in use, or null before the window exists.
SDL_Renderer* renderer();
// Height in pixels of the current target (the window or a render texture).
int targetHeight();
// Width in pixels of the current target.
int targetWidth();

// Fills a rectangle given in y-up window points (no node transform), blended by the alpha.
void fillRect(const Rect& rect, const Rgba& color);
// Fills the whole current target with the colour, blended by its alpha (screen faders).
void fillWindow(const Rgba& color);
// Fills a convex polygon of up to 8 corners in y-up window points, blended by the alpha.
void fillPolygon(const Vec2* corners, int count, const Rgba& color);
// Fills the rectangle (0,0)-(w,h) of a node's space through its world transform.
void fillLocalRect(const Affine& world, float w, float h, const Rgba& color);
// Draws a texture rectangle (pixels, y down) onto the local rectangle (0,0)-(w,h) through
// the world transform, tinted and faded by color (alpha = opacity).
void texturedQuad(Texture* tex, const Rect& src, const Affine& world, float w, float h, const Rgba& color,
                  bool flipX = false, bool flipY = false);
// Draws a texture rectangle onto a rectangle of a node's space (x, y, w, h) through the world transform.
void texturedRect(Texture* tex, const Rect& src, const Affine& world, const Rect& dest, const Rgba& color);
// Draws n rectangles of one texture in one call (label glyphs): src[i] onto dest[i] in a node's space.
void texturedRects(Texture* tex, const Rect* src, const Rect* dest, int n, const Affine& world, const Rgba& color);

// Starts clipping to a rectangle in y-up window points, within any clip already active.
void pushScissor(const Rect& rect);
// Ends the innermost clip started by pushScissor.
void popScissor();
// Text in the built-in 5 x 7 pixel font (digits, '.', ' ', and a few letters), y-up origin at
// its lower-left corner, each pixel drawn scale x scale; used by the statistics display.
void debugText(const char* text, float x, float y, int scale, const Rgba& color);

}  // namespace draw
}  // namespace eng
