// The director: event pump, per-frame updates, drawing of the running scene, statistics display.
#include "Director.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>

#include "Application.h"
#include "BitmapFont.h"
#include "Draw.h"
#include "Input.h"
#include "Keypad.h"
#include "OffscreenLayer.h"
#include "RefCounted.h"
#include "TextInput.h"
#include "TextureCache.h"
#include "Touch.h"
#include "View.h"

namespace eng {

// Drives one frame at a time for the run loop: runFrame reads the SDL events, updates the
// scheduled nodes, draws and presents the scene, then drains the release pool. Events come first,
// so a close or a pause takes effect in the same frame. Nodes enter and leave the update list
// through scheduleNode and unscheduleNode, and the running scene is held by one retain. The end,
// minimised and animating flags are shared with Application::run, which reads them between frames
// and calls shutdown once its loop has ended, before the window closes.
Director& Director::instance() {
    static Director d;
    return d;
}

// The variable's presence alone turns recording on, whatever its value; it is read once, at the
// first call of instance().
Director::Director() : m_keepFrameTimes(SDL_getenv("VORSTAL_FRAME_STATS") != nullptr) {}

// Null and the scene already running are ignored. The new scene is retained and stored before the
// old one exits, so code run from onExit already sees the new scene as the running one.
void Director::runWithScene(Scene* scene) {
    if (!scene || scene == m_scene) return;
    scene->retain();
    Scene* old = m_scene;
    m_scene = scene;
    if (old) {
        old->onExit();
        old->cleanup();
        old->release();
    }
    m_scene->onEnter();
}

Size Director::getWinSize() const { return View::instance().getFrameSize(); }

void Director::setAnimationInterval(double seconds) {
    if (seconds > 0.0) m_interval = seconds;
}

void Director::stopAnimation() { m_animating = false; }

void Director::startAnimation() { m_animating = true; }

void Director::scheduleNode(Node* n) {
    if (std::find(m_scheduled.begin(), m_scheduled.end(), n) == m_scheduled.end()) m_scheduled.push_back(n);
}

// The list holds plain pointers without a retain, so a node must be taken out before it dies.
// Unknown nodes are ignored.
void Director::unscheduleNode(Node* n) {
    auto it = std::find(m_scheduled.begin(), m_scheduled.end(), n);
    if (it != m_scheduled.end()) m_scheduled.erase(it);
}

void Director::updateScheduled(float dt) {
    // A snapshot, each entry retained, so updates may schedule, unschedule or release nodes.
    std::vector<Node*> batch = m_scheduled;
    for (Node* n : batch) n->retain();
    for (Node* n : batch) {
        // Checked again for each node because an earlier update in this batch may have unscheduled
        // or stopped it. Nodes scheduled during the batch wait for the next call.
        if (n->isUpdateScheduled() && n->isRunning()) n->update(dt);
    }
    for (Node* n : batch) n->release();
}

void Director::handleWindowEvent(const SDL_Event& ev) {
    switch (ev.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            TouchDispatcher::instance().cancelAll();
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            TouchDispatcher::instance().cancelAll();
            if (!m_minimised) {
                m_minimised = true;
                if (m_app) m_app->applicationDidEnterBackground();
            }
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            // The flag pairs the callbacks: SHOWN or MAXIMIZED without an earlier minimise calls
            // nothing.
            if (m_minimised) {
                m_minimised = false;
                if (m_app) m_app->applicationWillEnterForeground();
            }
            break;
        case SDL_WINDOWEVENT_CLOSE:
            m_endRequested = true;
            break;
        default:
            break;
    }
}

void Director::pollEvents() {
    SDL_Event ev;
    TouchDispatcher& touch = TouchDispatcher::instance();
    while (SDL_PollEvent(&ev)) {
        InputQueue::instance().pushSdlEvent(ev);
        switch (ev.type) {
            case SDL_QUIT:
                m_endRequested = true;
                break;
            case SDL_WINDOWEVENT:
                handleWindowEvent(ev);
                break;
            case SDL_KEYDOWN:
                if (!ev.key.repeat && ev.key.keysym.sym == SDLK_ESCAPE) KeypadDispatcher::instance().backClicked();
                if (!ev.key.repeat && ev.key.keysym.sym == SDLK_F1) KeypadDispatcher::instance().menuClicked();
                if (TextInput::attached()) {
                    // Key repeats count here, so holding Backspace goes on deleting, while Escape
                    // and F1 above act once per press.
                    if (ev.key.keysym.sym == SDLK_BACKSPACE) TextInput::sendDeleteBackward();
                    if (ev.key.keysym.sym == SDLK_RETURN || ev.key.keysym.sym == SDLK_KP_ENTER)
                        TextInput::sendText("\n", 1);
                }
                break;
            case SDL_TEXTINPUT:
                TextInput::sendText(ev.text.text, SDL_strlen(ev.text.text));
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (ev.button.button == SDL_BUTTON_LEFT) touch.mouseDown(Vec2((float)ev.button.x, (float)ev.button.y));
                break;
            case SDL_MOUSEMOTION:
                if (touch.isTouchDown()) touch.mouseMoved(Vec2((float)ev.motion.x, (float)ev.motion.y));
                break;
            case SDL_MOUSEBUTTONUP:
                if (ev.button.button == SDL_BUTTON_LEFT) touch.mouseUp(Vec2((float)ev.button.x, (float)ev.button.y));
                break;
            default:
                break;
        }
    }
    if (View::instance().isWindowLost()) m_endRequested = true;
}

void Director::drawScene() {
    SDL_Renderer* r = View::instance().sdlRenderer();
    if (!r) return;
    draw::beginFrame();
    OffscreenLayer::prepareAll();
    draw::clearTarget(Rgba(0, 0, 0, 255));
    if (m_scene) m_scene->visit();
    if (m_displayStats) drawStats();
    // Draws wait in batches; without this the last ones would miss the present that follows.
    draw::flush();
}

void Director::drawStats() {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f fps %.2f ms", m_fps, m_frameMs);
    // At scale 2 each character advances 12 pixels and is 14 high, with 4 around: 17 characters
    // give a box of 212 by 22.
    draw::fillRect(Rect(0, 0, 8.0f + 12.0f * (float)SDL_strlen(text), 22), Rgba(0, 0, 0, 160));
    draw::debugText(text, 4, 4, 2, Rgba(255, 255, 255, 255));
}

void Director::runFrame(float dt) {
    Uint64 start = SDL_GetPerformanceCounter();
    pollEvents();
    if (m_animating && !m_endRequested) {
        updateScheduled(dt);
        drawScene();
        // Taken before the present, so the displayed time leaves out any wait for the screen; the
        // recorded times include it.
        Uint64 work = SDL_GetPerformanceCounter() - start;
        m_frameMs = (float)((double)work * 1000.0 / (double)SDL_GetPerformanceFrequency());
        if (SDL_Renderer* r = View::instance().sdlRenderer()) SDL_RenderPresent(r);
        if (m_keepFrameTimes)
            m_frameTimes.push_back(
                (float)((double)(SDL_GetPerformanceCounter() - start) * 1000.0 / (double)SDL_GetPerformanceFrequency()));
        ++m_frames;
        // The rate is averaged over half a second so the digits stay readable.
        m_statTime += dt;
        ++m_statFrames;
        if (m_statTime >= 0.5f) {
            // With dt 1/64, 32 frames add up to 0.5 s and show 64 fps.
            m_fps = (float)m_statFrames / m_statTime;
            m_statTime = 0.0f;
            m_statFrames = 0;
        }
    }
    ReleasePool::instance().drain();
    TextureCache::instance().endOfFrame();
}

void Director::printFrameStats() {
    if (m_frameTimes.empty()) return;
    std::vector<float> t = m_frameTimes;
    std::sort(t.begin(), t.end());
    // Nearest lower rank: for 150 frames, 0.99 * 149 = 147.51 picks index 147.
    auto at = [&t](double q) { return t[(size_t)(q * (double)(t.size() - 1))]; };
    size_t late = (size_t)(t.end() - std::upper_bound(t.begin(), t.end(), 1000.0f / 60.0f));
    std::printf("Frames: %zu, p50 %.2f ms, p99 %.2f ms, max %.2f ms, over 16.7 ms %.2f%%\n", t.size(), at(0.5),
                at(0.99), t.back(), 100.0 * (double)late / (double)t.size());
    std::fflush(stdout);
    m_frameTimes.clear();
}

void Director::shutdown() {
    printFrameStats();
    TouchDispatcher::instance().cancelAll();
    if (m_scene) {
        Scene* s = m_scene;
        // Cleared first, so callbacks during the exit find no running scene.
        m_scene = nullptr;
        s->onExit();
        s->cleanup();
        s->release();
    }
    // Frees objects still waiting in the pool before the caches go; the second drain takes what
    // emptying the caches may add.
    ReleasePool::instance().drain();
    BitmapFont::purgeCache();
    TextureCache::instance().removeAllTextures();
    ReleasePool::instance().drain();
    // Ready for another run.
    m_endRequested = false;
    m_minimised = false;
    m_animating = true;
}

}  // namespace eng
