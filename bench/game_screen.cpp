// Frame time and memory of the game screen during a five-seat game of searching computer players
// (run under Xvfb): the real states, pieces, HUD and drawing, one frame of 1/60 s at a time.
// links: vorstal_flow
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "Engine.h"
#include "KaConfigManager.h"
#include "KaFsmStateMain.h"
#include "KaGameBitPlayerHuman.h"
#include "KaGameGlobals.h"
#include "KaGameServer.h"
#include "KaGameSetup.h"
#include "KaGameState.h"
#include "KaUtils.h"
#include "RyString.h"

namespace
{
constexpr int kWinW = 1024;
constexpr int kWinH = 768;
constexpr float kDt = 1.0f / 60.0f;

// The build's Resources beside the bench folder, unless VORSTAL_RESOURCES names another.
std::string ResourcesFolder()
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
double ProcessCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// Resident memory in MB.
double ResidentMb()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

bool SetUp(std::string& scratch)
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

void BM_GameScreenFiveSearchingSeats(benchmark::State& state)
{
    std::string scratch;
    if (!SetUp(scratch))
    {
        state.SkipWithError("no window");
        return;
    }
    // VORSTAL_BENCH_FRAMES shortens a run for a quick look.
    const char* framesEnv = std::getenv("VORSTAL_BENCH_FRAMES");
    const int frames = framesEnv != nullptr && std::atoi(framesEnv) > 0 ? std::atoi(framesEnv)
                                                                         : static_cast<int>(state.range(0));
    std::vector<double> ms;
    std::vector<double> updateMs;
    std::vector<double> cpuMs;
#ifdef ENG_DRAW_COUNTERS
    double requests = 0.0, calls = 0.0;
#endif
    cpuMs.reserve(static_cast<std::size_t>(frames));
    ms.reserve(static_cast<std::size_t>(frames));
    updateMs.reserve(static_cast<std::size_t>(frames));
    double rssPeak = 0.0;
    int rounds = 0;
    for (auto _ : state)
    {
        g_KaGameSetup.Reset();
        g_KaGameSetup.iGameKind = KaGameSetup::GAME_KIND_OFFLINE;
        const char* seats[] = {"AiMedium", "AiMediumLevel2", "AiMedium", "AiMediumLevel2", "AiMedium"};
        for (int i = 0; i < KaGameSetup::kSeatCount; ++i)
            g_KaGameSetup.aSeatChoices[i] = RyHashString(seats[i]);

        eng::Director& d = eng::Director::instance();
        d.runWithScene(eng::Scene::create());
        KaFsmStateMain screen;
        screen.Init();
        // The board is built and its pieces have settled before the clock runs.
        for (int i = 0; i < 120; ++i)
        {
            screen.Update(kDt);
            d.runFrame(kDt);
        }
        for (int i = 0; i < frames; ++i)
        {
            const double c0 = ProcessCpuMs();
            const auto t0 = std::chrono::steady_clock::now();
            screen.Update(kDt);
            const auto t1 = std::chrono::steady_clock::now();
            d.runFrame(kDt);
            const auto t2 = std::chrono::steady_clock::now();
            cpuMs.push_back(ProcessCpuMs() - c0);
#ifdef ENG_DRAW_COUNTERS
            requests += eng::draw::requestsThisFrame();
            calls += eng::draw::callsThisFrame();
#endif
            updateMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
            ms.push_back(std::chrono::duration<double, std::milli>(t2 - t0).count());
            if (i % 500 == 0)
                rssPeak = std::max(rssPeak, ResidentMb());
        }
        rssPeak = std::max(rssPeak, ResidentMb());
        // VORSTAL_BENCH_SHOT names a PNG for the last frame, for a person to look at.
        if (const char* shot = std::getenv("VORSTAL_BENCH_SHOT"))
        {
            eng::RenderTexture* target = eng::RenderTexture::create(kWinW, kWinH);
            if (target != nullptr)
            {
                target->begin();
                d.getRunningScene()->visit();
                target->end();
                target->saveToFile(shot);
            }
        }
        if (KaGameServer* server = KaGameGlobals::GetServer())
            rounds = server->GetGameState()->m_iRound;
        screen.Deinit();
        d.runWithScene(eng::Scene::create());
        eng::ReleasePool::instance().drain();
    }
    double cpuSum = 0.0;
    for (double c : cpuMs)
        cpuSum += c;
    std::sort(cpuMs.begin(), cpuMs.end());
    std::sort(ms.begin(), ms.end());
    std::sort(updateMs.begin(), updateMs.end());
    auto at = [](const std::vector<double>& v, double q) {
        return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1))];
    };
    state.counters["frames"] = static_cast<double>(ms.size());
    state.counters["p50_ms"] = at(ms, 0.50);
    state.counters["p99_ms"] = at(ms, 0.99);
    state.counters["max_ms"] = ms.back();
    // Process CPU per frame: what the frame costs whatever else the machine runs.
    state.counters["cpu_mean_ms"] = cpuSum / static_cast<double>(cpuMs.size());
    state.counters["cpu_p50_ms"] = at(cpuMs, 0.50);
    state.counters["cpu_p99_ms"] = at(cpuMs, 0.99);
#ifdef ENG_DRAW_COUNTERS
    state.counters["draws"] = requests / static_cast<double>(ms.size());
    state.counters["calls"] = calls / static_cast<double>(ms.size());
#endif
    // The game's own part of the frame (states, pieces, HUD, server, clients, search).
    state.counters["update_p50_ms"] = at(updateMs, 0.50);
    state.counters["update_p99_ms"] = at(updateMs, 0.99);
    state.counters["rss_mb"] = rssPeak;
    state.counters["rounds"] = rounds;
    std::system(("rm -rf '" + scratch + "'").c_str());
}

} // namespace

BENCHMARK(BM_GameScreenFiveSearchingSeats)->Arg(3600)->Iterations(1)->Unit(benchmark::kSecond);
