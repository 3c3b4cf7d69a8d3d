// Whole games played at the game screen by a scripted person through the mouse against a
// searching computer seat, from the first turn to the winner.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "KaGameBitPlayerHuman.h"
#include "KaGameClient.h"
#include "KaGameServer.h"
#include "KaGameState.h"
#include "KaGameStateDigest.h"
#include "PlayDriver.h"
#include "ScriptedPerson.h"

namespace
{
constexpr int kMaxFrames = 400000;

// The rules fields without the generator words (a computer seat's search steps its replica's
// generator, which no rule reads).
std::string RulesDigest(const KaGameState& state)
{
    std::string text = KaGameStateDigest::Describe(state);
    const std::size_t at = text.find(" rng=");
    if (at != std::string::npos)
        text.erase(at, text.find(' ', at + 1) - at);
    return text;
}

struct Outcome
{
    bool started = false;
    bool won = false;
    int winner = -1;
    int frames = 0;
    bool statesEqual = false;
    std::string stall;
};

Outcome PlayGame(std::uint32_t seed, std::uint32_t opponent, play::ScriptedPerson** keep = nullptr)
{
    (void)keep;
    Outcome out;
    play::Driver driver;
    if (!driver.Start(seed, {play::kHuman, opponent}))
    {
        out.stall = driver.Error();
        return out;
    }
    out.started = driver.RunUntil([] { return play::Driver::Human(1) != nullptr; }, 600);
    if (!out.started)
        return out;
    play::ScriptedPerson person(driver, 1, seed ^ 0x5EED);
    int idle = 0;
    int lastReport = -1;
    while (driver.GetFrameCount() < kMaxFrames)
    {
        KaGameState* server = play::Driver::ServerState();
        if (server != nullptr && server->m_iWinner != -1)
            break;
        if (std::getenv("VORSTAL_PLAY_DEBUG") && driver.GetFrameCount() / 2000 != lastReport)
        {
            lastReport = driver.GetFrameCount() / 2000;
            std::printf("frame %d round %d seat %d: %s | drags %d refused %d placements %d\n", driver.GetFrameCount(),
                        server ? server->m_iRound : -1, server ? server->m_iCurrentSeat : -1, person.Describe().c_str(),
                        person.drags, person.refusedDrops, person.placements);
        }
        if (person.Act())
            idle = 0;
        else
            driver.Frame();
        if (++idle > 3000)
        {
            KaGameBitPlayerHuman* h = play::Driver::Human(1);
            (void)h;
            out.stall = "no decision for 20000 frames: " + person.Describe();
            break;
        }
    }
    driver.RunUntil([] { return play::Driver::Settled(); }, 600);
    out.frames = driver.GetFrameCount();
    KaGameState* server = play::Driver::ServerState();
    KaGameState* client = play::Driver::ClientState();
    out.won = server != nullptr && server->m_iWinner != -1;
    out.winner = server != nullptr ? server->m_iWinner : -1;
    out.statesEqual = server != nullptr && client != nullptr && RulesDigest(*server) == RulesDigest(*client);
    std::printf("seed %x: winner %d after %d frames; drags %d, refused %d (seen %d), placements %d, recentred %d\n",
                seed, out.winner, out.frames, person.drags, person.refusedDrops, person.refusedDropsSeenVanishing,
                person.placements, person.recentred);
    for (const std::string& w : person.windowsAnswered)
        std::printf("  answered %s\n", w.c_str());
    for (const auto& b : person.barUses)
        std::printf("  bar %s x%d\n", b.first.c_str(), b.second);
    return out;
}
} // namespace

TEST(PlayedGame, APersonPlaysSeatOneToTheEndAgainstASearchingComputer)
{
    const char* env = std::getenv("VORSTAL_PLAY_SEED");
    const Outcome o = PlayGame(env ? static_cast<std::uint32_t>(std::strtoul(env, nullptr, 16)) : 0x1234u, play::kMedium);
    if (!o.started && o.stall == "no video driver")
        GTEST_SKIP() << o.stall;
    ASSERT_TRUE(o.started) << o.stall;
    EXPECT_TRUE(o.won) << o.stall << " after " << o.frames << " frames";
    EXPECT_TRUE(o.statesEqual);
}
