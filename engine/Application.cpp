// The application run loop: launch, frames paced to the interval, end when the window closes.
#include "Application.h"

#include <SDL.h>
#include <SDL_image.h>

#include "Director.h"
#include "View.h"

namespace eng {

namespace {
Application* g_app = nullptr;
}

Application::Application() { g_app = this; }

Application::~Application() {
    if (g_app == this) g_app = nullptr;
}

Application* Application::instance() { return g_app; }

bool Application::applicationDidFinishLaunching() { return true; }
void Application::applicationDidEnterBackground() {}
void Application::applicationWillEnterForeground() {}

int Application::run() {
    View& view = View::instance();
    Director& director = Director::instance();
    if (!view.open(false)) return 1;
    director.setApplication(this);
    int result = 0;
    if (!applicationDidFinishLaunching()) {
        result = 1;
    } else {
        const double freq = (double)SDL_GetPerformanceFrequency();
        Uint64 last = SDL_GetPerformanceCounter();
        double next = 0.0;  // seconds after `last` when the next frame is due
        bool wasAnimating = director.isAnimating();
        while (!director.isEndRequested()) {
            if (!director.isAnimating()) {
                // Minimised: wait for events without burning the processor.
                SDL_WaitEventTimeout(nullptr, 100);
                director.runFrame(0.0f);
                wasAnimating = false;
                continue;
            }
            Uint64 now = SDL_GetPerformanceCounter();
            if (!wasAnimating) {
                // After a restart the first frame gets dt 0, not the time spent stopped.
                last = now;
                next = director.getAnimationInterval();
                wasAnimating = true;
                director.runFrame(0.0f);
                continue;
            }
            double elapsed = (double)(now - last) / freq;
            if (elapsed >= next) {
                // Frames are due on a fixed grid, so the rate holds at the interval on average;
                // a frame that ran late by more than an interval restarts the grid.
                double interval = director.getAnimationInterval();
                next = elapsed - next > interval ? interval : next - elapsed + interval;
                last = now;
                director.runFrame((float)elapsed);
            } else {
                double waitMs = (next - elapsed) * 1000.0;
                SDL_Delay(waitMs > 2.0 ? (Uint32)(waitMs - 1.0) : 0);
            }
        }
    }
    director.shutdown();
    director.setApplication(nullptr);
    view.close();
    IMG_Quit();
    SDL_Quit();
    return result;
}

}  // namespace eng
