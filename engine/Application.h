// The application: the launch callbacks and the run loop until the window closes.
#pragma once

namespace eng {

// Derive from it and override the callbacks; one instance lives for the whole run.
class Application {
public:
    Application();
    virtual ~Application();

    // The one application, or null.
    static Application* instance();

    // Called once the window is open; return false to end the run at once.
    virtual bool applicationDidFinishLaunching();
    // The window was minimised (the game stops the frame loop and pauses its music).
    virtual void applicationDidEnterBackground();
    // The window was restored.
    virtual void applicationWillEnterForeground();

    // Opens the window, calls applicationDidFinishLaunching and runs frames until the window
    // closes; releases the running scene and closes the window. 0 on a normal end, 1 when the
    // window cannot open or the launch fails.
    int run();
};

}  // namespace eng
