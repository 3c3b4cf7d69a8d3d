// Drawing helpers for draw() overrides: solid rectangles, polygons, textured quads, scissor.
#pragma once
// Counters of draw requests and renderer calls exist (benchmarks test for this name).
#define ENG_DRAW_COUNTERS 1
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

// Premultiplied-alpha blending for a texture drawn with texturedRect (an off-screen layer that
// was drawn over transparent black); the texture's own blending is used otherwise.
void setPremultiplied(Texture* tex, bool on);

// Hands every queued draw to the renderer. Draws of one texture are merged into one call, and a
// draw may join an earlier call of its texture when it overlaps nothing drawn in between, so the
// picture is the same as drawing them one by one. Call before using the renderer directly.
void flush();
// Starts a frame of the window: the counters below start again and the window counts as cleared
// to opaque black (an opaque fill of the clear colour over an untouched target draws nothing).
void beginFrame();
// Clears the current target to the colour (it then counts as untouched).
void clearTarget(const Rgba& color);
// Draw requests since beginFrame (quads, fills, label runs).
int requestsThisFrame();
// Calls handed to the renderer since beginFrame.
int callsThisFrame();
// Turns off every shortcut (merging, skipped fills, opaque copies, shrunk copies, small layers),
// so tests can compare the picture with and without them. Off by default.
void setPlainDrawing(bool plain);
// True while the shortcuts are off.
bool plainDrawing();
// Allows or forbids drawing from shrunk copies (Sprite::setShrinkWhenSmall) alone; allowed by
// default. Shrunk copies filter a little differently; the other shortcuts keep every pixel.
void setShrunkCopiesAllowed(bool allowed);
// True while shrunk copies may be drawn (and drawing is not plain).
bool shrunkCopiesAllowed();

// Starts clipping to a rectangle in y-up window points, within any clip already active.
void pushScissor(const Rect& rect);
// Ends the innermost clip started by pushScissor.
void popScissor();
// Text in the built-in 5 x 7 pixel font (digits, '.', ' ', and a few letters), y-up origin at
// its lower-left corner, each pixel drawn scale x scale; used by the statistics display.
void debugText(const char* text, float x, float y, int scale, const Rgba& color);

}  // namespace draw
}  // namespace eng
