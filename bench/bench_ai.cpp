// Costs of the computer players and the rules: the search copy, an undo snapshot, one search
// iteration, a whole AiEasy game through server, client and transport, and whole random games on
// the bare rules.
// links: vorstal_ai vorstal_net vorstal_rules vorstal_core
//
// One search iteration runs per frame, so its cost is what the search takes from the frame
// budget: the time column is the mean of a run, "max_ms" its worst iteration by the wall clock
// and "max_cpu_ms" by the thread's CPU time (which a busy machine's preemptions do not inflate).
// Positions are turn requests of a seeded all-AiEasy game: its first turn (start), the first
// turn of its middle round (middle) and the first turn of its last round (end).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <vector>

#include "KaGameBitPlayerMctsRandom.h"
#include "KaGameStateMcts.h"
#include "KaMctsTree.h"
#include "ai_games.h"

using aibench::HeadlessGame;
using aibench::Level;

namespace
{
enum Position
{
    Start = 0,
    Middle = 1,
    End = 2,
};

constexpr std::uint32_t kSeed = 7919;
// The computer player's budget and rollout limit.
constexpr int kBudget = 100;
constexpr int kRolloutLimit = 100;

// The seat whose turn request has arrived in the client's state and is not taken yet, or 0.
int SeatAskedForTurn(const KaGameState& s)
{
    for (RyList::Node* n = s.m_Players.First(); n != s.m_Players.End(); n = n->pNext)
    {
        const KaGameBitPlayer& p = *static_cast<const KaGameBitPlayer*>(n->pItem);
        if (p.iPendingState == KaGameBitPlayer::RequestTurn)
            return p.iSeat;
    }
    return 0;
}

std::vector<Level> EasySeats(int seats) { return std::vector<Level>(static_cast<std::size_t>(seats), Level::Easy); }

// Frames after which the game of that many seats stands at each position (found once).
const int* PositionFrames(int seats)
{
    static std::map<int, std::vector<int>> found;
    std::vector<int>& frames = found[seats];
    if (frames.empty())
    {
        std::vector<std::pair<int, int>> turns; // frame, round
        {
            HeadlessGame g(EasySeats(seats), kSeed);
            while (g.Step())
                if (SeatAskedForTurn(g.Client()))
                    turns.emplace_back(g.Frames(), g.Client().m_iRound);
        }
        if (turns.empty())
            return nullptr;
        const int lastRound = turns.back().second;
        auto firstOfRound = [&](int round) {
            for (const auto& t : turns)
                if (t.second >= round)
                    return t.first;
            return turns.back().first;
        };
        frames = {turns.front().first, firstOfRound(std::max(1, lastRound / 2)), firstOfRound(lastRound)};
    }
    return frames.data();
}

const char* const kPositionNames[3] = {"start", "middle", "end"};

// A seeded all-AiEasy game stopped at the benchmark's position (args 0 and 1: seats, position);
// the seat asked for its turn there is the decider.
struct PositionGame
{
    std::unique_ptr<HeadlessGame> game;
    int seat = 0;

    // False (and the run marked failed) when the position is not reached.
    bool Reach(benchmark::State& state)
    {
        const int seats = static_cast<int>(state.range(0));
        const int position = static_cast<int>(state.range(1));
        if (const int* frames = PositionFrames(seats))
        {
            game = std::make_unique<HeadlessGame>(EasySeats(seats), kSeed);
            while (game->Frames() < frames[position] && game->Step())
            {
            }
            seat = SeatAskedForTurn(game->Client());
        }
        if (seat == 0)
        {
            state.SkipWithError("position not reached");
            return false;
        }
        char label[64];
        std::snprintf(label, sizeof label, "%s, round %d", kPositionNames[position], game->Client().m_iRound);
        state.SetLabel(label);
        return true;
    }
};

double Seconds(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Args: seats, position.
void BM_MakeCopy(benchmark::State& state)
{
    PositionGame pg;
    if (!pg.Reach(state))
        return;
    for (auto _ : state)
    {
        KaGameStateMcts copy;
        copy.MakeCopy(pg.game->Client(), KaGameStateMcts::PlayoutRandom);
        benchmark::DoNotOptimize(copy.m_afSeatScores);
    }
}

// Args: seats, position. One undo snapshot of the client's state, taken and dropped as a turn
// takes and drops them (every state of a game takes one before each move of the seat to act).
void BM_UndoSnapshot(benchmark::State& state)
{
    PositionGame pg;
    if (!pg.Reach(state))
        return;
    KaGameState& real = pg.game->Client();
    for (auto _ : state)
    {
        real.CaptureUndoState();
        benchmark::DoNotOptimize(real.GetUndoCount());
        real.DeleteUndoStack();
    }
}

// Args: seats, position, playout mode (0 random, 1 heuristic), iterations per tree (1: every
// iteration on a fresh tree; 100: whole decisions, so later iterations descend the tree).
void BM_SearchIteration(benchmark::State& state)
{
    const int perTree = static_cast<int>(state.range(3));
    PositionGame pg;
    if (!pg.Reach(state))
        return;
    // RunIteration only reads the seat and the playout mode of the deciding player.
    KaGameBitPlayerMctsRandom decider;
    decider.iSeat = pg.seat;
    decider.iPlayoutMode = static_cast<int>(state.range(2));
    KaGameState& real = pg.game->Client();

    std::unique_ptr<KaMctsTree> tree;
    int used = 0;
    double worst = 0.0, worstCpu = 0.0;
    std::vector<double> times;
    for (auto _ : state)
    {
        if (!tree || used == perTree)
        {
            tree = std::make_unique<KaMctsTree>(kBudget, kRolloutLimit);
            used = 0;
        }
        const double c0 = aibench::ThreadCpuSeconds();
        const auto t0 = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(tree->RunIteration(decider, real, KaGameState::PhaseWaitTurnMove));
        const double s = Seconds(t0);
        worstCpu = std::max(worstCpu, aibench::ThreadCpuSeconds() - c0);
        ++used;
        state.SetIterationTime(s);
        worst = std::max(worst, s);
        times.push_back(s);
    }
    if (!times.empty())
    {
        const std::size_t at = times.size() * 99 / 100;
        std::nth_element(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(at), times.end());
        state.counters["p99_ms"] = times[at] * 1000.0;
    }
    state.counters["max_ms"] = worst * 1000.0;
    state.counters["max_cpu_ms"] = worstCpu * 1000.0;
}

// A search copy that counts the messages its server applies and forwards.
class CountingCopy : public KaGameStateMcts
{
public:
    void SendMessageToAllClients(KaGameMessage& msg) override
    {
        ++applied;
        KaGameStateMcts::SendMessageToAllClients(msg);
    }
    long applied = 0;
};

// Far beyond any random game's length in copy steps.
constexpr int kMaxCopySteps = 400000;

// Args: seats, position. Every run plays the position to its winner on a search copy whose
// seats are all random playout players, with the next of many seeds: the bare rules (server
// sequencer, handlers and queries) with no transport or client, as the search's playouts run.
void BM_BareRulesGame(benchmark::State& state)
{
    PositionGame pg;
    if (!pg.Reach(state))
        return;
    KaGameState& real = pg.game->Client();
    double applied = 0.0;
    int stalls = 0;
    std::uint32_t game = 0;
    for (auto _ : state)
    {
        CountingCopy copy;
        copy.MakeCopy(real, KaGameStateMcts::PlayoutRandom);
        copy.m_iPhase = KaGameState::PhaseWaitTurnMove;
        copy.m_uMasterSeed = kSeed + 31u * ++game;
        copy.m_Rng.Seed(copy.m_uMasterSeed);
        int steps = 0;
        while (!copy.GetWinner() && steps < kMaxCopySteps)
        {
            copy.Simulate();
            ++steps;
        }
        stalls += copy.GetWinner() ? 0 : 1;
        applied += static_cast<double>(copy.applied);
    }
    if (stalls)
        state.SkipWithError("a game reached no winner");
    state.counters["games_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["msgs_per_s"] = benchmark::Counter(applied, benchmark::Counter::kIsRate);
    state.counters["msgs"] = benchmark::Counter(applied, benchmark::Counter::kAvgIterations);
}

// Args: seats. Every run plays the next of 16 master seeds, from the server's creation to its
// winner.
void BM_AiEasyGame(benchmark::State& state)
{
    const int seats = static_cast<int>(state.range(0));
    std::uint32_t game = 0;
    double worst = 0.0, worstCpu = 0.0, rounds = 0.0, frames = 0.0;
    int stalls = 0;
    for (auto _ : state)
    {
        const double c0 = aibench::ThreadCpuSeconds();
        const auto t0 = std::chrono::steady_clock::now();
        {
            HeadlessGame g(EasySeats(seats), kSeed * (game % 16 + 1));
            g.PlayToEnd();
            stalls += g.Won() ? 0 : 1;
            rounds += g.Server().m_iRound;
            frames += g.Frames();
        }
        const double s = Seconds(t0);
        worstCpu = std::max(worstCpu, aibench::ThreadCpuSeconds() - c0);
        state.SetIterationTime(s);
        worst = std::max(worst, s);
        ++game;
    }
    if (stalls)
        state.SkipWithError("a game reached no winner");
    state.counters["max_ms"] = worst * 1000.0;
    state.counters["max_cpu_ms"] = worstCpu * 1000.0;
    state.counters["rounds"] = benchmark::Counter(rounds, benchmark::Counter::kAvgIterations);
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
} // namespace

BENCHMARK(BM_MakeCopy)->ArgNames({"seats", "pos"})->ArgsProduct({{2, 3, 4, 5}, {Start, Middle, End}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UndoSnapshot)->ArgNames({"seats", "pos"})->ArgsProduct({{2, 5}, {Middle}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchIteration)
    ->ArgNames({"seats", "pos", "heur", "pertree"})
    ->ArgsProduct({{2, 3, 4, 5}, {Start, Middle, End}, {0, 1}, {1, kBudget}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AiEasyGame)->ArgName("seats")->DenseRange(2, 5)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareRulesGame)->ArgNames({"seats", "pos"})->ArgsProduct({{2, 5}, {Start}})->Unit(benchmark::kMillisecond);
