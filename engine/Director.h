// The director: running scene, frame interval, per-frame updates, drawing, statistics display.
#pragma once
#include <vector>

#include "Scene.h"
#include "Types.h"

union SDL_Event;

namespace eng {

class Application;

// Runs one scene: each frame pumps SDL events, updates scheduled nodes, draws, drains the pool.
class Director {
public:
    // The process-wide director.
    static Director& instance();

    // Makes the scene the running one (retained); an old scene leaves and is released.
    void runWithScene(Scene* scene);
    // Same as runWithScene.
    void replaceScene(Scene* scene) { runWithScene(scene); }
    // The running scene, or null.
    Scene* getRunningScene() const { return m_scene; }
    // Window size in points.
    Size getWinSize() const;

    // Seconds between frames (default 1/60).
    void setAnimationInterval(double seconds);
    // Seconds between frames.
    double getAnimationInterval() const { return m_interval; }
    // Stops the frame loop's updates and drawing (events are still read).
    void stopAnimation();
    // Restarts the frame loop.
    void startAnimation();
    // True while frames are updated and drawn.
    bool isAnimating() const { return m_animating; }
    // Draws frame rate and frame time in the lower-left corner when on.
    void setDisplayStats(bool on) { m_displayStats = on; }
    // True when the statistics display is on.
    bool isDisplayStats() const { return m_displayStats; }
    // Kept for callers that ask for a 2-D projection: drawing is always 2-D.
    void setProjection2D() {}
    // Ends the run at the end of this frame.
    void end() { m_endRequested = true; }
    // True once the run is to end (window closed or end called).
    bool isEndRequested() const { return m_endRequested; }

    // Reads pending SDL events: window, touch, keypad, text and the game's input queue.
    void pollEvents();
    // One frame with the given dt: events, updates, drawing, present, pool drain.
    void runFrame(float dt);
    // Updates every scheduled running node once (the update step of runFrame).
    void updateScheduled(float dt);
    // Draws the running scene into the current target (no present).
    void drawScene();
    // Releases the running scene, purges the texture cache, drains the pool and resets the
    // end and pause flags (end of run).
    void shutdown();

    // Frames drawn since start.
    unsigned long getTotalFrames() const { return m_frames; }
    // Frame rate shown by the statistics display.
    float getFrameRate() const { return m_fps; }

    // Registers a node for per-frame updates (Node::scheduleUpdate does this).
    void scheduleNode(class Node* n);
    // Unregisters a node (Node::unscheduleUpdate and the node's destructor do this).
    void unscheduleNode(class Node* n);
    // Tells the director which application gets background/foreground callbacks.
    void setApplication(Application* app) { m_app = app; }

private:
    Director();
    void handleWindowEvent(const SDL_Event& ev);
    void drawStats();

    Scene* m_scene = nullptr;
    Application* m_app = nullptr;
    double m_interval = 1.0 / 60.0;
    bool m_animating = true;
    bool m_displayStats = false;
    bool m_endRequested = false;
    bool m_minimised = false;
    unsigned long m_frames = 0;
    float m_fps = 0.0f;
    float m_frameMs = 0.0f;
    // Whole frame times (events to present), kept when VORSTAL_FRAME_STATS is set; summed up at
    // the end of the run.
    std::vector<float> m_frameTimes;
    bool m_keepFrameTimes = false;
    void printFrameStats();
    float m_statTime = 0.0f;
    int m_statFrames = 0;
    std::vector<class Node*> m_scheduled;
};

}  // namespace eng
