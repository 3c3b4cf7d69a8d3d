// links: vorstal_memtrack vorstal_core
// Reading large settings files (a third comment lines, the rest keys with values) and freeing a
// memory tracker that holds a million blocks, with the tracker linked as the game links it.
// The time per megabyte stays the same from 1 to 8 MB when reading is linear.
#include "BoConfig.h"
#include "RyMemoryTracker.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
std::string SettingsFile(std::size_t bytes)
{
    static char dir[] = "/tmp/vorstal-bench-settings-XXXXXX";
    static const bool made = ::mkdtemp(dir) != nullptr;
    (void)made;
    const std::string path = std::string(dir) + "/" + std::to_string(bytes) + ".ini";
    if (std::FILE* f = std::fopen(path.c_str(), "wb"))
    {
        std::string text;
        for (int i = 0; text.size() < bytes; ++i)
            text += (i % 3 == 0) ? "// a comment line that explains the next ones\n"
                                 : "fVolumeMusic" + std::to_string(i) + " 0.75 1 two\n";
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    return path;
}

void BM_ReadSettingsFile(benchmark::State& state)
{
    const std::size_t bytes = static_cast<std::size_t>(state.range(0)) << 20;
    const std::string path = SettingsFile(bytes);
    for (auto _ : state)
    {
        BoConfig config;
        benchmark::DoNotOptimize(config.Load(path.c_str()));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    ::unlink(path.c_str());
}
BENCHMARK(BM_ReadSettingsFile)->Arg(1)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);

// A million small blocks live at once, then every one released (only the release is timed).
void BM_FreeTrackerOfAMillionBlocks(benchmark::State& state)
{
    const int blocks = static_cast<int>(state.range(0));
    std::vector<int*> live(static_cast<std::size_t>(blocks));
    for (auto _ : state)
    {
        state.PauseTiming();
        for (int i = 0; i < blocks; ++i)
            live[static_cast<std::size_t>(i)] = new int(i);
        state.ResumeTiming();
        for (int i = 0; i < blocks; ++i)
            delete live[static_cast<std::size_t>(i)];
    }
    state.counters["live_after"] = RyMemoryTracker::GetLiveUnitCount();
}
BENCHMARK(BM_FreeTrackerOfAMillionBlocks)->Arg(1000000)->Unit(benchmark::kMillisecond);
} // namespace
