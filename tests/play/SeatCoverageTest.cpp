// Seeded games played at the game screen by a person who steers toward what the record has not
// met yet: over the games every decision window is shown and answered, every bar action is
// taken, and a drop the rules refuse makes every spot vanish for a second. Each game stops once
// its goals are reached.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "KaCodec.h"
#include "KaGameBitPlayerHuman.h"
#include "KaGameClient.h"
#include "KaGameMessage.h"
#include "KaGameState.h"
#include "PlayDigest.h"
#include "PlayDriver.h"
#include "RyString.h"
#include "ScriptedPerson.h"
#include "SeatCoverage.h"
#include "../support/NeededTool.h"

namespace
{
using H = KaGameBitPlayerHuman;

const std::uint32_t kEasy = RyHashString("AiEasy");

struct Game
{
    std::uint32_t seed;
    std::vector<std::uint32_t> seats;
    play::SeatCoverage::Goals goals;
    // The person's seat is handed stocks, workers, buildings and bomb designs through debug
    // commands during the first computer turn, so bombs and their windows come early.
    bool headStart;
    int maxFrames;
};

struct Outcome
{
    bool noDisplay = false;
    std::string problem;
    int frames = 0;
    bool statesEqual = false;
};

void SendDebugCommand(int command, int seat)
{
    KaGameMessage msg;
    KaCodecDebugCommand c;
    c.iCommand = command;
    c.iSeat = seat;
    c.Encode(msg);
    play::Driver::Client()->SendMessageToServer(msg);
}

Outcome Play(const Game& game, play::SeatCoverage& coverage)
{
    Outcome out;
    play::Driver driver;
    if (!driver.Start(game.seed, game.seats))
    {
        out.noDisplay = driver.Error() == "no video driver";
        out.problem = driver.Error();
        return out;
    }
    coverage.NewGame();
    driver.SetFrameObserver([&coverage] { coverage.Observe(); });
    play::People people(driver);
    int personSeat = 0;
    for (std::size_t i = 0; i < game.seats.size(); ++i)
        if (game.seats[i] == play::kHuman)
        {
            personSeat = static_cast<int>(i) + 1;
            people.Add(personSeat, game.seed * 31 + i).SetCoverage(&coverage);
        }
    if (!driver.RunUntil([&] { return play::Driver::Human(personSeat) != nullptr; }, 900))
    {
        out.problem = "no person's seat after the start";
        return out;
    }
    bool given = !game.headStart;
    while (driver.GetFrameCount() < game.maxFrames && !coverage.Reached(game.goals))
    {
        KaGameState* server = play::Driver::ServerState();
        if (server != nullptr && server->m_iWinner != -1)
            break;
        if (!given && server != nullptr && server->m_iPhase == KaGameState::PhaseWaitTurnMove &&
            server->m_iCurrentSeat != personSeat)
        {
            for (int command : {0, 6, 7})
                SendDebugCommand(command, personSeat);
            given = true;
        }
        if (!people.Step())
        {
            out.problem = people.Stall();
            break;
        }
    }
    driver.RunUntil([] { return play::Driver::Settled(); }, 600);
    driver.SetFrameObserver(nullptr);
    out.frames = driver.GetFrameCount();
    KaGameState* server = play::Driver::ServerState();
    KaGameState* client = play::Driver::ClientState();
    out.statesEqual =
        server != nullptr && client != nullptr && play::RulesDigest(*server) == play::RulesDigest(*client);
    std::printf("seed %x: %d frames, winner %d; still missing: %s\n", game.seed, out.frames,
                server != nullptr ? server->m_iWinner : -1, coverage.Missing(game.goals).c_str());
    std::fflush(stdout);
    return out;
}
} // namespace

// A person against the easy computer level plays everything but the bonus worker, which only
// seats 4 and 5 are asked for: a four-seat game gives the person seat 4 and stops once it is
// chosen. The two-seat games are played, each until the record is complete, until one completes
// it (a game may end, or never offer a kind of building, before).
TEST(SeatCoverage, EveryDecisionWindowAndBarActionIsReachedThroughTheScreen)
{
    const play::SeatCoverage::Goals all = play::SeatCoverage::Everything();
    play::SeatCoverage::Goals bonus;
    bonus.windows = {H::WindowBonusWorker};
    const Game games[] = {
        {0x5eed2u, {kEasy, kEasy, kEasy, play::kHuman}, bonus, false, 3000},
        {0x5eed1u, {kEasy, play::kHuman}, all, true, 40000},
        {0x5eed3u, {kEasy, play::kHuman}, all, true, 40000},
        {0x5eed4u, {kEasy, play::kHuman}, all, true, 40000},
    };
    play::SeatCoverage coverage;
    for (const Game& g : games)
    {
        if (coverage.Reached(all))
            break;
        const Outcome o = Play(g, coverage);
        if (o.noDisplay)
            VORSTAL_NEEDS("a video driver");
        EXPECT_EQ(o.problem, "") << "seed " << g.seed;
        EXPECT_TRUE(o.statesEqual) << "seed " << g.seed;
    }
    EXPECT_EQ(coverage.Missing(all), "");
    for (const std::string& p : coverage.Problems())
        ADD_FAILURE() << p;
    for (const std::string& r : coverage.Refusals())
        ADD_FAILURE() << "the server refused a person's move: " << r;
}
