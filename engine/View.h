// The window: title, frame size, native handle, desktop bounds and window borders.
#pragma once
#include <string>

#include "Types.h"

struct SDL_Window;
struct SDL_Renderer;

namespace eng {

// Sizes of the window frame around the client area, in pixels.
struct WindowBorders {
    int left = 0, right = 0, top = 0, bottom = 0;
    // True when the window manager reported them; false for the fallback values.
    bool known = false;
};

// The one game window and its SDL renderer.
class View {
public:
    // Fallback frame sizes when the window manager reports none (a typical desktop theme).
    static constexpr int kFallbackFrame = 4;
    static constexpr int kFallbackCaption = 24;

    // The process-wide view (the window opens with open()).
    static View& instance();

    // Window title; applied now or when the window opens.
    void setViewName(const std::string& title);
    // Window title.
    const std::string& getViewName() const { return m_title; }
    // Client-area size in points (= pixels); applied now or when the window opens.
    void setFrameSize(float width, float height);
    // Client-area size in points.
    Size getFrameSize() const { return m_frame; }

    // Opens the window and renderer (accelerated when available, else software); hidden for
    // off-screen use. True when open (also when it already was).
    bool open(bool hidden = false);
    // Closes the renderer and window (textures must be gone first).
    void close();
    // True while the window is open.
    bool isOpen() const { return m_window != nullptr; }
    // True when another program destroyed the window (the run then ends).
    bool isWindowLost() const;
    // The SDL window, or null.
    SDL_Window* sdlWindow() const { return m_window; }
    // The SDL renderer, or null.
    SDL_Renderer* sdlRenderer() const { return m_renderer; }
    // Name of the SDL render driver in use ("opengl", "software", ...), or "".
    std::string rendererName() const;

    // The X11 window id of the open window, or 0 (not X11, or no window).
    unsigned long getNativeWindowId() const;
    // The desktop's usable area (SDL_GetDisplayUsableBounds of display 0; honours
    // SDL_DISPLAY_USABLE_BOUNDS); false when unknown.
    static bool getDesktopUsableBounds(int& x, int& y, int& w, int& h);
    // The primary screen's size in pixels (its desktop display mode); false when unknown.
    static bool getDesktopSize(int& w, int& h);
    // The window frame sizes (top includes the title bar); when the window manager reports none,
    // kFallbackFrame on every side plus kFallbackCaption on top.
    WindowBorders getWindowBorders() const;
    // Shows the window and brings it to the front.
    void showWindow();
    // Shows or hides the system cursor.
    static void showCursor(bool show);
    // The on-screen keyboard state: starts or stops SDL text input.
    void setIMEKeyboardState(bool open);

private:
    View() = default;
    std::string m_title = "Vorstal";
    Size m_frame = Size(480, 320);
    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_renderer = nullptr;
};

}  // namespace eng
