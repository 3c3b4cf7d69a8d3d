// Internal drawing state shared by the view, textures and render textures (not for game code).
#pragma once
#include <SDL.h>

namespace eng {
namespace detail {

// The renderer opened with a window of w x h pixels.
void rendererOpened(SDL_Renderer* r, int w, int h);
// The renderer is about to be destroyed: textures made before must not be destroyed again.
void rendererClosing();
// Counts renderers opened; a texture made under another generation is already gone.
unsigned int rendererGeneration();
// Drawing goes into a w x h target (the window or a texture) with a fresh clip stack.
void pushTarget(SDL_Texture* target, int w, int h);
// Drawing goes back to the previous target and its clip.
void popTarget();

}  // namespace detail
}  // namespace eng
