// Resident memory of the game screen over a long five-seat game of searching computer players
// (run under Xvfb): one line a minute of game time (3600 frames of 1/60 s), ten minutes unless
// VORSTAL_BENCH_MINUTES says otherwise. A heap that keeps growing shows as a rising line.
// links: vorstal_flow
#include <benchmark/benchmark.h>

#include <malloc.h>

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

constexpr int kFramesPerMinute = 3600;

void BM_GameScreenMemoryEachMinute(benchmark::State& state)
{
    std::string scratch;
    if (!SetUp(scratch))
    {
        state.SkipWithError("no window");
        return;
    }
    const char* minutesEnv = std::getenv("VORSTAL_BENCH_MINUTES");
    const int minutes = minutesEnv != nullptr && std::atoi(minutesEnv) > 0 ? std::atoi(minutesEnv) : 10;
    for (auto _ : state)
    {
        eng::Director& d = eng::Director::instance();
        KaFsmStateMain screen;
        StartGameScreen(screen);
        const auto start = std::chrono::steady_clock::now();
        std::vector<double> rss;
        for (int minute = 1; minute <= minutes; ++minute)
        {
            for (int i = 0; i < kFramesPerMinute; ++i)
            {
                screen.Update(kDt);
                d.runFrame(kDt);
            }
            rss.push_back(ResidentMb());
            const struct mallinfo2 heap = mallinfo2();
            KaGameServer* server = KaGameGlobals::GetServer();
            const int round = server != nullptr ? server->GetGameState()->m_iRound : 0;
            const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            std::printf("minute %2d: resident %.1f MB, heap in use %.1f MB, round %d, winner %d, %.0f s of wall time\n",
                        minute, rss.back(), static_cast<double>(heap.uordblks) / (1024.0 * 1024.0), round,
                        server != nullptr ? server->GetGameState()->m_iWinner : -1, wall);
            std::fflush(stdout);
            state.counters["rss_min" + std::to_string(minute)] = rss.back();
        }
        // VORSTAL_BENCH_KEEP=1 ends the process here, so a heap profiler lists all that lives.
        if (std::getenv("VORSTAL_BENCH_KEEP") != nullptr)
            std::_Exit(0);
        // Growth from the end of the first minute to the end of the run, per minute.
        if (rss.size() > 1)
            state.counters["growth_mb_per_min"] = (rss.back() - rss.front()) / static_cast<double>(rss.size() - 1);
        EndGameScreen(screen);
    }
    std::system(("rm -rf '" + scratch + "'").c_str());
}

} // namespace

BENCHMARK(BM_GameScreenMemoryEachMinute)->Iterations(1)->Unit(benchmark::kSecond);
