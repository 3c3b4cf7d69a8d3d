// The application delegate: starts the root scene and pauses the run while minimised.
#pragma once

#include "Application.h"

class AppDelegate : public eng::Application
{
public:
    AppDelegate() = default;
    ~AppDelegate() override = default;

    // Statistics on, 60 frames per second, and the root scene as the first scene; false (with a
    // line on stderr) when the root scene cannot start.
    bool applicationDidFinishLaunching() override;
    // Stops the frame loop and pauses the music.
    void applicationDidEnterBackground() override;
    // Restarts the frame loop and the music.
    void applicationWillEnterForeground() override;
};
