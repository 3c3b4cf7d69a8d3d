// Plays seeded all-computer games headless between given levels and prints each level's wins and
// the mean game length. Not part of the game; a plain program with its own main.
// links: vorstal_ai vorstal_net vorstal_rules vorstal_core
//
//   bench_match_runner [-s FIRST_SEED] [-j JOBS] [-v] GAMES LINEUP
//   LINEUP: levels joined by commas, e.g. "Medium,Easy" or "Level2,Medium,Easy"
//           (Easy = "AiEasy", Medium = "AiMedium", Level2 = "AiMediumLevel2", OldCopy =
//           "AiMediumOldCopy": AiMedium with the search copy that waited on no repair or design picker).
// Game g plays with master seed FIRST_SEED + 7919 * g (FIRST_SEED 1 unless given) and the
// lineup rotated left by g, so no level always takes the first seat. JOBS child processes share
// the games (the game globals are process-wide, so games run one per process). -v prints a
// line per game.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ai_games.h"

using aibench::Level;

namespace
{
struct GameResult
{
    int game = 0;
    int winnerLevel = -1; // a Level, or -1 when the game stalled
    int rounds = 0;
    int moves = 0;
    int frames = 0;
    double seconds = 0.0;
    double frameMs = 0.0;      // thread CPU time of all frames
    double worstFrameMs = 0.0; // and of the dearest one
    int worstFrame = 0;        // which frame that was (1 = the first)
};

bool ParseLevel(const std::string& word, Level& out)
{
    if (word == "Easy" || word == "AiEasy")
        out = Level::Easy;
    else if (word == "Medium" || word == "AiMedium")
        out = Level::Medium;
    else if (word == "Level2" || word == "AiMediumLevel2")
        out = Level::Level2;
    else if (word == "OldCopy" || word == "AiMediumOldCopy")
        out = Level::MediumOldCopy;
    else
        return false;
    return true;
}

bool ParseLineup(const char* text, std::vector<Level>& out)
{
    std::stringstream in(text);
    std::string word;
    while (std::getline(in, word, ','))
    {
        Level l;
        if (!ParseLevel(word, l))
            return false;
        out.push_back(l);
    }
    return out.size() >= 2 && out.size() <= 5;
}

std::vector<Level> Rotated(const std::vector<Level>& lineup, int by)
{
    std::vector<Level> seats;
    for (std::size_t i = 0; i < lineup.size(); ++i)
        seats.push_back(lineup[(i + static_cast<std::size_t>(by)) % lineup.size()]);
    return seats;
}

// Where a game that reached no winner stands, on stderr: enough to replay and look into it.
void ReportStall(const aibench::HeadlessGame& g, int game)
{
    const KaGameState& server = g.Server();
    const KaGameState& client = g.Client();
    std::fprintf(stderr, "game %d: no winner after %d frames; server phase %d round %d seat %d; client phase %d seat %d\n", game,
                 g.Frames(), server.m_iPhase, server.m_iRound, server.m_iCurrentSeat, client.m_iPhase, client.m_iCurrentSeat);
    for (RyList::Node* n = client.m_Players.First(); n != client.m_Players.End(); n = n->pNext)
    {
        const KaGameBitPlayer& p = *static_cast<const KaGameBitPlayer*>(n->pItem);
        std::fprintf(stderr, "  seat %d type %d state %d pending %d score %d\n", p.iSeat, p.GetType(), p.iState, p.iPendingState,
                     p.iScore);
    }
}

GameResult PlayOne(const std::vector<Level>& lineup, int game, std::uint32_t firstSeed)
{
    const std::vector<Level> seats = Rotated(lineup, game);
    const auto t0 = std::chrono::steady_clock::now();
    aibench::HeadlessGame g(seats, firstSeed + 7919u * static_cast<std::uint32_t>(game));
    GameResult r;
    for (;;)
    {
        const double c0 = aibench::ThreadCpuSeconds();
        if (!g.Step())
            break;
        const double ms = 1000.0 * (aibench::ThreadCpuSeconds() - c0);
        r.frameMs += ms;
        if (ms > r.worstFrameMs)
        {
            r.worstFrameMs = ms;
            r.worstFrame = g.Frames();
        }
    }
    r.game = game;
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    r.rounds = g.Server().m_iRound;
    r.moves = g.Moves();
    r.frames = g.Frames();
    if (!g.Won())
        ReportStall(g, game);
    if (g.Won())
    {
        Level l;
        if (g.LevelOfSeat(g.Server().m_iWinner, l))
            r.winnerLevel = static_cast<int>(l);
    }
    return r;
}

// The child's side: one line per game on the pipe.
void RunShare(const std::vector<Level>& lineup, int games, std::uint32_t firstSeed, int job, int jobs, int fd)
{
    for (int game = job; game < games; game += jobs)
    {
        const GameResult r = PlayOne(lineup, game, firstSeed);
        char line[160];
        const int n = std::snprintf(line, sizeof line, "%d %d %d %d %d %.3f %.3f %.3f %d\n", r.game, r.winnerLevel,
                                    r.rounds, r.moves, r.frames, r.seconds, r.frameMs, r.worstFrameMs, r.worstFrame);
        if (write(fd, line, static_cast<std::size_t>(n)) != n)
            return;
    }
}

int Usage()
{
    std::fprintf(stderr, "usage: bench_match_runner [-s FIRST_SEED] [-j JOBS] [-v] GAMES LINEUP\n"
                         "  LINEUP: 2 to 5 of Easy, Medium, Level2, OldCopy joined by commas, e.g. Medium,Easy\n");
    return 2;
}
} // namespace

int main(int argc, char** argv)
{
    std::uint32_t firstSeed = 1;
    int jobs = 1;
    bool verbose = false;
    char* end = nullptr;
    for (int opt; (opt = getopt(argc, argv, "s:j:v")) != -1;)
    {
        if (opt == 's')
        {
            const unsigned long s = std::strtoul(optarg, &end, 0);
            if (*end || !*optarg)
                return Usage();
            firstSeed = static_cast<std::uint32_t>(s);
        }
        else if (opt == 'j')
        {
            const long j = std::strtol(optarg, &end, 10);
            if (*end || j < 1 || j > 64)
                return Usage();
            jobs = static_cast<int>(j);
        }
        else if (opt == 'v')
            verbose = true;
        else
            return Usage();
    }
    if (argc - optind != 2)
        return Usage();
    const long games = std::strtol(argv[optind], &end, 10);
    if (*end || games < 1 || games > 100000)
        return Usage();
    std::vector<Level> lineup;
    if (!ParseLineup(argv[optind + 1], lineup))
        return Usage();
    const char* lineupText = argv[optind + 1];

    std::vector<pid_t> children;
    std::vector<FILE*> pipes;
    for (int job = 0; job < jobs; ++job)
    {
        int fds[2];
        if (pipe(fds) != 0)
            return 1;
        const pid_t pid = fork();
        if (pid < 0)
            return 1;
        if (pid == 0)
        {
            close(fds[0]);
            RunShare(lineup, static_cast<int>(games), firstSeed, job, jobs, fds[1]);
            close(fds[1]);
            _exit(0);
        }
        close(fds[1]);
        children.push_back(pid);
        pipes.push_back(fdopen(fds[0], "r"));
    }

    std::vector<GameResult> results;
    for (FILE* f : pipes)
    {
        GameResult r;
        while (std::fscanf(f, "%d %d %d %d %d %lf %lf %lf %d", &r.game, &r.winnerLevel, &r.rounds, &r.moves, &r.frames,
                           &r.seconds, &r.frameMs, &r.worstFrameMs, &r.worstFrame) == 9)
            results.push_back(r);
        std::fclose(f);
    }
    for (pid_t pid : children)
        waitpid(pid, nullptr, 0);

    std::sort(results.begin(), results.end(), [](const GameResult& a, const GameResult& b) { return a.game < b.game; });
    if (verbose)
        for (const GameResult& r : results)
            std::printf("  game %d seed %u: winner %s, %d rounds, %d moves, %d frames, %.2f s, worst frame %.3f ms (frame %d)\n", r.game,
                        firstSeed + 7919u * static_cast<std::uint32_t>(r.game),
                        r.winnerLevel < 0 ? "none" : aibench::LevelName(static_cast<Level>(r.winnerLevel)), r.rounds, r.moves,
                        r.frames, r.seconds, r.worstFrameMs, r.worstFrame);

    // Seats per level over all games, so a level's fair share of wins can be read off.
    std::map<int, int> seatsOf;
    for (Level l : lineup)
        seatsOf[static_cast<int>(l)] += 1;
    std::map<int, int> winsOf;
    int stalls = 0;
    // Lengths over the games that reached a winner: a stalled game only says it stalled.
    double rounds = 0, moves = 0, frames = 0, seconds = 0, frameMs = 0, allFrames = 0, worstFrameMs = 0;
    for (const GameResult& r : results)
    {
        frameMs += r.frameMs;
        allFrames += r.frames;
        worstFrameMs = std::max(worstFrameMs, r.worstFrameMs);
        if (r.winnerLevel < 0)
        {
            ++stalls;
            continue;
        }
        ++winsOf[r.winnerLevel];
        rounds += r.rounds;
        moves += r.moves;
        frames += r.frames;
        seconds += r.seconds;
    }
    const double n = results.empty() ? 1.0 : static_cast<double>(results.size());
    const double won = results.size() > static_cast<std::size_t>(stalls) ? static_cast<double>(results.size()) - stalls : 1.0;
    std::printf("games %zu of %ld, lineup %s, first seed %u\n", results.size(), games, lineupText, firstSeed);
    for (const auto& [level, seatCount] : seatsOf)
    {
        const int wins = winsOf[level];
        std::printf("  %-15s seats/game %d  wins %3d  (%.0f%%, fair share %.0f%%)\n", aibench::LevelName(static_cast<Level>(level)),
                    seatCount, wins, 100.0 * wins / n, 100.0 * seatCount / static_cast<double>(lineup.size()));
    }
    std::printf("  no winner       %d\n", stalls);
    std::printf("  mean length     %.1f rounds, %.1f moves, %.0f frames, %.2f s per won game\n", rounds / won, moves / won,
                frames / won, seconds / won);
    std::printf("  frame cost      mean %.3f ms, max %.3f ms (thread CPU)\n", allFrames > 0 ? frameMs / allFrames : 0.0,
                worstFrameMs);
    return static_cast<int>(results.size()) == games && stalls == 0 ? 0 : 1;
}
