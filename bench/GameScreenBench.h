// Shared by the game-screen benchmarks: the window, the build's data with a Save folder of the
// run's own, the five searching seats, and the process's CPU time and resident memory.
#pragma once

#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "Engine.h"
#include "KaConfigManager.h"
#include "KaFsmStateMain.h"
#include "KaGameBitPlayerHuman.h"
#include "KaGameSetup.h"
#include "KaUtils.h"
#include "RyString.h"

namespace gamescreenbench
{
constexpr int kWinW = 1024;
constexpr int kWinH = 768;
constexpr float kDt = 1.0f / 60.0f;

// The build's Resources beside the bench folder, unless VORSTAL_RESOURCES names another.
inline std::string ResourcesFolder()
{
    if (const char* env = std::getenv("VORSTAL_RESOURCES"))
        return env;
    char exe[4096] = {};
    const ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
    std::string path = n > 0 ? std::string(exe, static_cast<std::size_t>(n)) : std::string("./x");
    path = path.substr(0, path.rfind('/'));
    return path.substr(0, path.rfind('/')) + "/Resources";
}

// CPU time of the whole process (the renderer's threads too) in ms: robust to a busy machine.
inline double ProcessCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// Resident memory in MB.
inline double ResidentMb()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

inline bool SetUp(std::string& scratch)
{
    eng::View& v = eng::View::instance();
    v.setFrameSize(static_cast<float>(kWinW), static_cast<float>(kWinH));
    if (!v.open(false))
        return false;
#ifdef ENG_DRAW_COUNTERS
    // VORSTAL_BENCH_PLAIN=1 draws without the drawing layer's shortcuts, for comparison.
    if (std::getenv("VORSTAL_BENCH_PLAIN") != nullptr)
        eng::draw::setPlainDrawing(true);
#endif
    std::printf("renderer: %s\n", v.rendererName().c_str());
    const std::string resources = ResourcesFolder();
    eng::FileUtils::instance().setSearchRoot(resources);
    KaUtils::SetScaleFactors(static_cast<float>(kWinW), static_cast<float>(kWinH));
    // The game's data, with a Save folder of the bench's own.
    char tmpl[] = "/tmp/vorstal-bench-screen-XXXXXX";
    const char* made = mkdtemp(tmpl);
    if (made == nullptr)
        return false;
    scratch = made;
    const std::string links = "for f in '" + resources + "'/*; do ln -s \"$f\" '" + scratch + "/'; done; rm -f '" +
                              scratch + "/Save'; mkdir -p '" + scratch + "/Save'";
    if (std::system(links.c_str()) != 0)
        return false;
    KaUtils::SetDataRoot(scratch.c_str());
    KaConfigManager::CreateInstance();
    KaGameBitPlayerHuman::RegisterMaker();
    return true;
}

// Starts the game screen in a new scene on a new offline game of five searching computer seats.
inline void StartGameScreen(KaFsmStateMain& screen)
{
    g_KaGameSetup.Reset();
    g_KaGameSetup.iGameKind = KaGameSetup::GAME_KIND_OFFLINE;
    const char* seats[] = {"AiMedium", "AiMediumLevel2", "AiMedium", "AiMediumLevel2", "AiMedium"};
    for (int i = 0; i < KaGameSetup::kSeatCount; ++i)
        g_KaGameSetup.aSeatChoices[i] = RyHashString(seats[i]);
    eng::Director::instance().runWithScene(eng::Scene::create());
    screen.Init();
}

// Leaves the game screen and lets go of its scene.
inline void EndGameScreen(KaFsmStateMain& screen)
{
    screen.Deinit();
    eng::Director::instance().runWithScene(eng::Scene::create());
    eng::ReleasePool::instance().drain();
}

} // namespace gamescreenbench
