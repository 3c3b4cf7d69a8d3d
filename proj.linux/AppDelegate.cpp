// The application delegate: starts the root scene and pauses the run while minimised.
#include "AppDelegate.h"

#include <cstdio>

#include "Director.h"
#include "KaSceneMain.h"
#include "KaSoundManager.h"

bool AppDelegate::applicationDidFinishLaunching()
{
    eng::Director& director = eng::Director::instance();
    director.setDisplayStats(true);
    director.setAnimationInterval(1.0 / 60);
    KaSceneMain* scene = KaSceneMain::create();
    // Returning here skips runWithScene, so the director is never handed a null scene.
    if (scene == nullptr)
    {
        std::fprintf(stderr, "vorstal: the root scene failed to initialise; ending the run.\n");
        return false;
    }
    director.runWithScene(scene);
    return true;
}

void AppDelegate::applicationDidEnterBackground()
{
    eng::Director::instance().stopAnimation();
    // The sound manager may be absent when the window is minimised, so both transitions test for
    // it; the frame loop stops either way.
    if (g_pKaSoundManager != nullptr)
        g_pKaSoundManager->PauseMusicTrack(true);
}

// Mirrors applicationDidEnterBackground: false lifts the pause that true set there.
void AppDelegate::applicationWillEnterForeground()
{
    eng::Director::instance().startAnimation();
    if (g_pKaSoundManager != nullptr)
        g_pKaSoundManager->PauseMusicTrack(false);
}
