// Whole games played at the game screen by scripted people through the mouse against a
// searching computer seat, from the first turn to the winner: one person, and people sharing
// the screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "KaGameBitPlayerHuman.h"
#include "KaGameClient.h"
#include "KaGameServer.h"
#include "KaGameState.h"
#include "KaHud.h"
#include "KaHudPlayerGuide.h"
#include "KaLabelBmFont.h"
#include "PlayDigest.h"
#include "PlayDriver.h"
#include "ScriptedPerson.h"
#include "../support/NeededTool.h"

namespace
{
// The main loop of PlayGame checks this only between two steps, so a game may run past it by the
// frames of one step. At 60 frames a second it allows about 55 minutes of game time.
constexpr int kMaxFrames = 200000;

// What is left of a game once PlayGame has returned: everything is copied out by value, because
// the driver and the people end with that function. The maps use seat numbers as keys, starting at
// 1, not indices into the seat choices.
struct Outcome
{
    bool started = false;
    bool won = false;
    int winner = -1;
    int frames = 0;
    bool statesEqual = false;
    std::string problem;
    std::set<std::string> windows;
    std::map<std::string, int> bar;
    int refusedSeenVanishing = 0;
    // Per person: placements made.
    std::map<int, int> placements;
    std::map<int, std::string> guideNames;
    std::map<int, std::uint32_t> barIds;
};

// Plays one seeded game: a person for each human seat of the choices.
Outcome PlayGame(std::uint32_t seed, const std::vector<std::uint32_t>& seats)
{
    Outcome out;
    play::Driver driver;
    if (!driver.Start(seed, seats))
    {
        out.problem = driver.Error();
        return out;
    }
    // Declared after the driver, which the people act through, so that they are destroyed before
    // it.
    play::People people(driver);
    // Seat numbers start at 1 while the choices start at 0. Each person gets a seed of their own:
    // with game seed 0x77 (119), index 0 gets 3689 and index 1 gets 3690.
    for (std::size_t i = 0; i < seats.size(); ++i)
        if (seats[i] == play::kHuman)
            people.Add(static_cast<int>(i) + 1, seed * 31 + i);
    out.started = driver.RunUntil([&] { return play::Driver::Human(1) != nullptr || play::Driver::Human(2) != nullptr; }, 900);
    if (!out.started)
    {
        out.problem = "no person's seat after the start";
        return out;
    }
    // No frame count divides to -1, so the first pass of the debug output reports as well; after
    // that one report is printed per block of 2000 frames.
    int lastReport = -1;
    while (driver.GetFrameCount() < kMaxFrames)
    {
        KaGameState* server = play::Driver::ServerState();
        if (server != nullptr && server->m_iWinner != -1)
            break;
        if (std::getenv("VORSTAL_PLAY_DEBUG") && driver.GetFrameCount() / 2000 != lastReport)
        {
            lastReport = driver.GetFrameCount() / 2000;
            std::printf("frame %d round %d seat %d\n", driver.GetFrameCount(), server ? server->m_iRound : -1,
                        server ? server->m_iCurrentSeat : -1);
            for (auto& p : people.All())
                std::printf("  %.300s\n", p->Describe().c_str());
        }
        // False means a stall. The text is kept as the problem, and the results below are still
        // gathered from the unfinished game.
        if (!people.Step())
        {
            out.problem = people.Stall();
            break;
        }
    }
    // The client learns of the last move through messages, so the transport has to run empty
    // before the two digests are compared.
    driver.RunUntil([] { return play::Driver::Settled(); }, 600);
    out.frames = driver.GetFrameCount();
    KaGameState* server = play::Driver::ServerState();
    KaGameState* client = play::Driver::ClientState();
    out.won = server != nullptr && server->m_iWinner != -1;
    out.winner = server != nullptr ? server->m_iWinner : -1;
    out.statesEqual =
        server != nullptr && client != nullptr && play::RulesDigest(*server) == play::RulesDigest(*client);
    // The index i walks the seats and k the people. Both were filled in the same order, so k
    // advances at human seats only.
    for (std::size_t i = 0, k = 0; i < seats.size(); ++i)
    {
        if (seats[i] != play::kHuman)
            continue;
        const play::ScriptedPerson& p = *people.All()[k++];
        out.windows.insert(p.windowsAnswered.begin(), p.windowsAnswered.end());
        for (const auto& b : p.barUses)
            out.bar[b.first] += b.second;
        out.refusedSeenVanishing += p.refusedDropsSeenVanishing;
        out.placements[static_cast<int>(i) + 1] = p.placements;
        if (KaGameBitPlayerHuman* h = play::Driver::Human(static_cast<int>(i) + 1))
            out.barIds[static_cast<int>(i) + 1] = h->GetPlayerBarId();
    }
    if (g_pKaHud != nullptr)
        g_pKaHud->GetPlayerGuides().ForEach<KaHudPlayerGuide>([&](KaHudPlayerGuide* g) {
            if (g->GetPlayer() != nullptr && g->pName != nullptr)
                out.guideNames[g->GetPlayer()->iSeat] = g->pName->getString();
        });
    std::printf("seed %x: winner %d after %d frames; windows %zu, refused drops seen %d\n", seed, out.winner,
                out.frames, out.windows.size(), out.refusedSeenVanishing);
    for (const std::string& w : out.windows)
        std::printf("  answered %s\n", w.c_str());
    for (const auto& b : out.bar)
        std::printf("  bar %s x%d\n", b.first.c_str(), b.second);
    std::fflush(stdout);
    return out;
}

// Both the failed start and the exact error text are required, so another failure of Start still
// fails the test.
bool NoDisplay(const Outcome& o) { return !o.started && o.problem == "no video driver"; }
} // namespace

// One person alone at the screen is named as YOU in the guide, unlike the LOCAL of shared screens.
// The display check comes before the assertion on the start, which would fail on a machine without
// a video driver.
TEST(PlayedGame, APersonPlaysSeatOneToTheEndAgainstASearchingComputer)
{
    Outcome o = PlayGame(0x1234u, {play::kHuman, play::kMedium});
    if (NoDisplay(o))
        VORSTAL_NEEDS("a video driver");
    ASSERT_TRUE(o.started) << o.problem;
    EXPECT_TRUE(o.won) << o.problem << " after " << o.frames << " frames";
    EXPECT_TRUE(o.statesEqual);
    EXPECT_GT(o.placements.at(1), 0);
    EXPECT_EQ(o.guideNames[1], "P1 (YOU)");
}

// Two people share the screen with a computer seat: each acts on their own turn with their own
// bar, and the guides name both seats as local.
TEST(PlayedGame, TwoPeopleAtOneScreenEachPlayTheirOwnTurns)
{
    Outcome o = PlayGame(0x77u, {play::kHuman, play::kHuman, play::kMedium});
    if (NoDisplay(o))
        VORSTAL_NEEDS("a video driver");
    ASSERT_TRUE(o.started) << o.problem;
    EXPECT_TRUE(o.won) << o.problem << " after " << o.frames << " frames";
    EXPECT_TRUE(o.statesEqual);
    EXPECT_GT(o.placements[1], 0);
    EXPECT_GT(o.placements[2], 0);
    EXPECT_NE(o.barIds[1], o.barIds[2]);
    EXPECT_EQ(o.guideNames[1], "P1 LOCAL");
    EXPECT_EQ(o.guideNames[2], "P2 LOCAL");
    EXPECT_EQ(o.guideNames[3], "P3");
}
