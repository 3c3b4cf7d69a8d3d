// The SDL window and renderer, desktop bounds and window borders.
#include "View.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_syswm.h>

#include <cstdio>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

#include "DrawState.h"

namespace eng {

namespace {
// Set by the X error handler and read through isWindowLost(); it sits at file scope because Xlib
// calls a plain function that gets no View.
bool g_windowLost = false;

#if defined(SDL_VIDEO_DRIVER_X11)
unsigned long g_x11Window = 0;
// The handler that was in place before ours. Non-null also means that ours is installed.
XErrorHandler g_previousHandler = nullptr;

// Another client destroying our window (xdotool windowclose, a crashed window manager) makes
// every later call on it fail with BadWindow; Xlib's default handler would end the process
// without the teardown. The run ends normally instead.
int onX11Error(Display* d, XErrorEvent* e) {
    // Only BadWindow on our own window id is absorbed. The handler just sets a flag, since an Xlib
    // error handler must not make requests on the display; other errors go to the previous
    // handler.
    if (e->error_code == BadWindow && g_x11Window != 0 && e->resourceid == g_x11Window) {
        g_windowLost = true;
        return 0;
    }
    return g_previousHandler ? g_previousHandler(d, e) : 0;
}
#endif
}  // namespace

View& View::instance() {
    static View v;
    return v;
}

void View::setViewName(const std::string& title) {
    m_title = title;
    if (m_window) SDL_SetWindowTitle(m_window, m_title.c_str());
}

void View::setFrameSize(float width, float height) {
    m_frame = Size(width, height);
    if (m_window) SDL_SetWindowSize(m_window, (int)width, (int)height);
}

// Lets the desktop queries work before the window opens; once video is up, further calls do
// nothing.
static bool ensureVideo() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        std::fprintf(stderr, "SDL video init failed: %s\n", SDL_GetError());
        return false;
    }
    return true;
}

bool View::open(bool hidden) {
    if (m_window) return true;
    if (!ensureVideo()) return false;
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    // SDL reads this hint when a renderer is created, so it must come before SDL_CreateRenderer.
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    Uint32 flags = hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    m_window = SDL_CreateWindow(m_title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, (int)m_frame.width,
                                (int)m_frame.height, flags);
    if (!m_window) {
        std::fprintf(stderr, "SDL window creation failed: %s\n", SDL_GetError());
        return false;
    }
    // Render targets are needed for screenshots; a driver without them is not taken.
    m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!m_renderer) m_renderer = SDL_CreateRenderer(m_window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!m_renderer) {
        std::fprintf(stderr, "SDL renderer creation failed: %s\n", SDL_GetError());
        // Without this, m_window would stay set and the next open() would return true with no
        // renderer.
        SDL_DestroyWindow(m_window);
        m_window = nullptr;
        return false;
    }
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    // SDL starts text input by itself; text must reach only an attached receiver.
    SDL_StopTextInput();
    detail::rendererOpened(m_renderer, (int)m_frame.width, (int)m_frame.height);
    g_windowLost = false;
#if defined(SDL_VIDEO_DRIVER_X11)
    g_x11Window = getNativeWindowId();
    // Installed once per process. A second XSetErrorHandler would return onX11Error itself as the
    // previous handler, and passing on a foreign error would then recurse without end.
    if (g_x11Window != 0 && !g_previousHandler) g_previousHandler = XSetErrorHandler(onX11Error);
#endif
    return true;
}

// Takes things down in the reverse order of open(): the drawing state is told while the renderer
// still exists, and the renderer goes before its window. The cleared pointers turn a second call
// into a no-op and let open() start afresh.
void View::close() {
    if (m_renderer) {
        detail::rendererClosing();
        SDL_DestroyRenderer(m_renderer);
        m_renderer = nullptr;
    }
    if (m_window) {
        SDL_DestroyWindow(m_window);
        m_window = nullptr;
    }
}

std::string View::rendererName() const {
    SDL_RendererInfo info;
    if (!m_renderer || SDL_GetRendererInfo(m_renderer, &info) != 0) return "";
    return info.name ? info.name : "";
}

unsigned long View::getNativeWindowId() const {
    if (!m_window) return 0;
    SDL_SysWMinfo info;
    // SDL checks this version to know which layout of info the caller was built with; the query
    // fails if it is not filled in.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(m_window, &info)) return 0;
#if defined(SDL_VIDEO_DRIVER_X11)
    // A build with X11 support may still run on another video driver, where the union holds no X11
    // window.
    if (info.subsystem == SDL_SYSWM_X11) return (unsigned long)info.info.x11.window;
#endif
    return 0;
}

bool View::getDesktopUsableBounds(int& x, int& y, int& w, int& h) {
    if (!ensureVideo()) return false;
    SDL_Rect r;
    if (SDL_GetDisplayUsableBounds(0, &r) != 0) return false;
    x = r.x;
    y = r.y;
    w = r.w;
    h = r.h;
    return true;
}

bool View::getDesktopSize(int& w, int& h) {
    if (!ensureVideo()) return false;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return false;
    w = mode.w;
    h = mode.h;
    return true;
}

WindowBorders View::getWindowBorders() const {
    WindowBorders b;
    int top = 0, left = 0, bottom = 0, right = 0;
    // Many window managers (and none under Xvfb) report nothing: then a typical frame is assumed.
    if (m_window && SDL_GetWindowBordersSize(m_window, &top, &left, &bottom, &right) == 0 &&
        (top | left | bottom | right) != 0) {
        b.top = top;
        b.left = left;
        b.bottom = bottom;
        b.right = right;
        b.known = true;
        return b;
    }
    // The known flag stays false here. With 4 and 24 the top is 28, so a usable area of 1920 x
    // 1080 leaves 1912 x 1048 for the client.
    b.left = b.right = b.bottom = kFallbackFrame;
    b.top = kFallbackFrame + kFallbackCaption;
    return b;
}

bool View::isWindowLost() const { return g_windowLost; }

void View::showWindow() {
    if (!m_window) return;
    SDL_ShowWindow(m_window);
    SDL_RaiseWindow(m_window);
}

void View::showCursor(bool show) { SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE); }

void View::setIMEKeyboardState(bool open) {
    if (open)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

}  // namespace eng
