// Frame time and memory of the game screen during a five-seat game of searching computer players
// (run under Xvfb): the real states, pieces, HUD and drawing, one frame of 1/60 s at a time.
// links: vorstal_flow
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "GameScreenBench.h"
#include "KaFsmStateMain.h"
#include "KaGameGlobals.h"
#include "KaGameServer.h"
#include "KaGameState.h"

namespace
{
using namespace gamescreenbench;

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
        eng::Director& d = eng::Director::instance();
        KaFsmStateMain screen;
        StartGameScreen(screen);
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
        // VORSTAL_BENCH_TEXTURES=1 lists the cached textures at the end.
        if (std::getenv("VORSTAL_BENCH_TEXTURES") != nullptr)
            eng::TextureCache::instance().dumpCachedTextureInfo();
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
        EndGameScreen(screen);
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

// 3600 frames of 1/60 s are one minute of game time. A single iteration is forced because each one
// is a whole game with its own setup and settling.
BENCHMARK(BM_GameScreenFiveSearchingSeats)->Arg(3600)->Iterations(1)->Unit(benchmark::kSecond);
