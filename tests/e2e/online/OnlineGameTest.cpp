// An online game in two real windows: a host and a joining machine, each the real game on a
// display of its own, through the real relay. The host creates the game with a person of its own
// and a seat for a remote person; the joining machine joins by name and takes that seat; both
// build the board of the same game, each person plays a turn at their own window, both windows
// show both moves, and both machines hold the same state whenever the turn passes and at the end;
// all the while a stranger on another address attacks the game through the relay.
#include "VorstalE2e.h"

#include <map>
#include <memory>
#include <regex>
#include <string>

#include "KaGameBitBoardLocation.h"
#include "KaGameBitWorker.h"
#include "KaGameServer.h"
#include "RelayProcess.h"
#include "RelayRequests.h"
#include "SetupScreens.h"
#include "StartView.h"
#include "../../support/NeededTool.h"

namespace
{
using namespace e2e::setup;

constexpr const char* kGameName = "twowindows";
constexpr const char* kSettings = "bPlayMusic false\nbPlaySoundEffects false\n";
// Moves through the relay take one poll cycle each at the game's 60 frames a second.
constexpr double kRelayWait = 180.0;
constexpr const char* kEndTurnTexture = "GuiButtonEndTurnUp.png";
// A point of the End Turn button's red face right of "TURN", in its texture's pixels from the
// centre (y up); the bar's place (its x scales with the window's width).
constexpr int kEndTurnDx = 28, kEndTurnDy = 18;
constexpr double kBarX = -462, kBarY = -334;
// The coloured headers of the building market's places in the start view (design points).
constexpr double kMarketX = -242, kMarketStep = 77, kMarketY = 202;
// A point of a header's plain colour right of its title.
constexpr double kHeaderDx = 29;

class OnlineGame : public e2e::GameTest
{
protected:
    void SetUp() override
    {
        e2e::GameTest::SetUp();
        if (IsSkipped())
            return;
        relay = std::make_unique<nettest::RelayProcess>(std::map<std::string, std::string>{{"DROP_AFTER", "120"}});
        if (!relay->Running())
            VORSTAL_NEEDS("php to serve the relay");
    }

    // Create, the name, and the seat page with seats 1 and 2 on "Human" (this machine's person
    // and a remote one) and the rest on "None"; Start enters the game screen.
    bool Host()
    {
        if (!StartOnline(host, relay->Url(), kSettings) || !OpenGameName(host, true) || !EnterName(host, kGameName) ||
            !Next(host) || !host.WaitForScreen("seats", SeatPage))
            return false;
        for (int seat = 3; seat <= 5; ++seat)
            for (int i = 0; i < 3; ++i)
                NextType(host, seat);
        const e2e::Image seats = host.Screenshot("seats-chosen");
        for (int seat = 3; seat <= 5; ++seat)
            if (!Near(seats, kComboX, kSeatY[seat - 1], kNone))
                return false;
        return Near(seats, kComboX, kSeatY[1], kHuman) && Next(host) && host.WaitForLine("State: InGame");
    }

    // Join by the host's name; Next enters the game screen.
    bool Join()
    {
        return StartOnline(joiner, relay->Url(), kSettings) && OpenGameName(joiner, false) &&
               EnterName(joiner, kGameName) && Next(joiner) && joiner.WaitForLine("State: InGame");
    }

    // The person at the window drags the seat's first free laborer onto the location's spot
    // (held left of its middle, where no other laborer lies) once the turn's spots are up, and
    // both machines report the placement; the line. A drag that a loaded machine's slow frames
    // lost is tried again, as a person would.
    std::string Place(e2e::Game& at, int seat, int locationType)
    {
        const startview::DesignPoint spot = startview::Location(locationType);
        const startview::DesignPoint pool = startview::Pool(seat, KaGameBitWorker::KindLaborer, 0);
        const double hold = startview::Length(-20);
        const e2e::Rgb spotColour = at.TextureColour("ParkingSpotIndicator.png");
        const std::regex claim("^P" + std::to_string(seat) + " claims ");
        std::string line;
        for (int attempt = 0; attempt < 5 && line.empty(); ++attempt)
        {
            auto lit = [&](const e2e::Image& s) { return s.Pixel(spot.x, spot.y).Near(spotColour, 20); };
            if (!at.WaitForScreen("spots", lit, kRelayWait) || !Still(at, pool) ||
                !at.Drag(pool.x + hold, pool.y, spot.x + hold, spot.y, 20))
                return "";
            line = at.WaitForMatch(claim, attempt == 4 ? kRelayWait : 45.0);
        }
        e2e::Game& other = &at == &host ? joiner : host;
        return !line.empty() && other.WaitForLine(line, kRelayWait) ? line : "";
    }

    // Waits until the pieces around the point lie still (the same in two captures a little apart):
    // on a slow machine the workers are still on their way to the pool when the spots come up.
    static bool Still(e2e::Game& at, const startview::DesignPoint& near)
    {
        return at.WaitUntilStill("still", near.x, near.y, kRelayWait);
    }

    // End Turn on the bar once it is enabled (drawn at full strength).
    static bool EndTurn(e2e::Game& at)
    {
        const e2e::Rgb face = at.TextureColour(kEndTurnTexture, kEndTurnDx, kEndTurnDy);
        auto enabled = [&](const e2e::Image& s) {
            return s.Pixel(at.Wide(kBarX) + kEndTurnDx, kBarY + kEndTurnDy).Near(face, 12);
        };
        return at.WaitForScreen("end-turn", enabled, kRelayWait) && at.Click(at.Wide(kBarX), kBarY);
    }

    // The middle of the pixels of the colour within 80 by 40 design units of the point; false
    // when there are none.
    static bool Find(const e2e::Image& shot, const startview::DesignPoint& near, const e2e::Rgb& colour,
                     startview::DesignPoint* found)
    {
        double sx = 0, sy = 0;
        int n = 0;
        for (double y = near.y - 40; y <= near.y + 40; y += 1)
            for (double x = near.x - 80; x <= near.x + 80; x += 1)
                if (shot.Pixel(x, y).Near(colour, 24))
                {
                    sx += x;
                    sy += y;
                    ++n;
                }
        if (n < 4)
            return false;
        *found = {sx / n, sy / n};
        return true;
    }

    // The mean colour of 7 by 9 design units around the point.
    static e2e::Rgb Mean(const e2e::Image& shot, double x, double y)
    {
        int r = 0, g = 0, b = 0, n = 0;
        for (double v = y - 4; v <= y + 4; v += 1)
            for (double u = x - 3; u <= x + 3; u += 1, ++n)
            {
                const e2e::Rgb c = shot.Pixel(u, v);
                r += c.r;
                g += c.g;
                b += c.b;
            }
        return {r / n, g / n, b / n};
    }

    // The digest of the game's replica in the next line "Game: <what>, state <hex>"; "" when none
    // came.
    static std::string State(e2e::Game& game, const std::string& what)
    {
        std::smatch m;
        const std::string line = game.WaitForMatch(std::regex("Game: " + what + ", state [0-9a-f]{16}"), kRelayWait);
        return std::regex_search(line, m, std::regex("[0-9a-f]{16}$")) ? m.str() : "";
    }

    // Both machines' replicas when the turn has passed to the seat: the same, and not empty.
    void ExpectSameTurn(int seat)
    {
        const std::string what = "turn of seat " + std::to_string(seat);
        const std::string onHost = State(host, what);
        EXPECT_FALSE(onHost.empty()) << host.Error();
        EXPECT_EQ(State(joiner, what), onHost) << what;
    }

    std::unique_ptr<nettest::RelayProcess> relay;
    e2e::Game& host = game;
    e2e::Game joiner;
};
} // namespace

TEST_F(OnlineGame, AJoiningMachineTakesTheRemoteSeatAndBothEndInTheSameState)
{
    // From the lobby on: the host's start under its unconnected id, then floods under made-up ids.
    nettest::RelayStranger stranger(relay->Url(), KaGameServer::IdFromName(kGameName));
    ASSERT_TRUE(Host()) << host.Error();
    ASSERT_TRUE(Join()) << joiner.Error();

    // The host starts once the remote person has taken seat 2; both build the same board.
    ASSERT_TRUE(host.WaitForLine("Game: board built", kRelayWait)) << host.Error();
    ASSERT_TRUE(joiner.WaitForLine("Game: board built", kRelayWait)) << joiner.Error();
    host.Screenshot("host-board");
    joiner.Screenshot("joiner-board");
    ExpectSameTurn(1);

    // Seat 1 is the host's person, seat 2 the joining machine's; each plays its own turn at its
    // own window, and the other window shows it.
    const std::string first = Place(host, 1, KaGameBitBoardLocation::FactoryFighters);
    ASSERT_EQ(first, "P1 claims Factory and earns 2 fighters.") << host.Error() << joiner.Error();
    ASSERT_TRUE(EndTurn(host)) << host.Error();
    ExpectSameTurn(2);
    const std::string second = Place(joiner, 2, KaGameBitBoardLocation::MineCakeShared);
    ASSERT_FALSE(second.empty()) << joiner.Error() << host.Error();
    ASSERT_TRUE(EndTurn(joiner)) << joiner.Error();
    ExpectSameTurn(1);
    // Seat 1's next turn is offered on the host once both ends of the turn went round.
    const e2e::Rgb lit = host.TextureColour("ParkingSpotIndicator.png");
    const startview::DesignPoint construction = startview::Location(KaGameBitBoardLocation::Construction);
    ASSERT_TRUE(host.WaitForScreen("next-turn", [&](const e2e::Image& s) {
        return s.Pixel(construction.x, construction.y).Near(lit, 20);
    }, kRelayWait)) << host.Error();
    // The joining machine's laborer stands in the Mines row on both windows, and both show the
    // same building market. A drag that missed its piece pans a view, so the windows are compared
    // through the laborer's place on each.
    const e2e::Rgb laborer2 = joiner.TextureColour("ActorVisibleWorkerLaborerGreen.png");
    const startview::DesignPoint mine = startview::Location(KaGameBitBoardLocation::MineCakeShared);
    startview::DesignPoint onHost, onJoiner;
    ASSERT_TRUE(host.WaitForScreen("mine-on-host", [&](const e2e::Image& s) { return Find(s, mine, laborer2, &onHost); }))
        << host.Error();
    ASSERT_TRUE(
        joiner.WaitForScreen("mine-on-joiner", [&](const e2e::Image& s) { return Find(s, mine, laborer2, &onJoiner); }))
        << joiner.Error();
    const e2e::Image hostShot = host.Capture();
    const e2e::Image joinerShot = joiner.Capture();
    const double dx = onJoiner.x - onHost.x, dy = onJoiner.y - onHost.y;
    for (int i = 0; i < 7; ++i)
    {
        const double x = kMarketX + kMarketStep * i + kHeaderDx;
        const e2e::Rgb onHostShot = Mean(hostShot, x, kMarketY);
        const e2e::Rgb onJoinerShot = Mean(joinerShot, x + dx, kMarketY + dy);
        EXPECT_TRUE(onHostShot.Near(onJoinerShot, 30))
            << "market place " << i << ": " << onHostShot << " on the host, " << onJoinerShot << " on the joining machine";
    }

    ASSERT_TRUE(host.Close()) << host.Error();
    ASSERT_TRUE(joiner.Close()) << joiner.Error();
    EXPECT_EQ(host.WaitForExit(), 0) << host.Output();
    EXPECT_EQ(joiner.WaitForExit(), 0) << joiner.Output();
    // Nothing moved after the last turn passed: both leave in the same state.
    const std::string hostState = State(host, "left");
    ASSERT_FALSE(hostState.empty()) << host.Output();
    EXPECT_EQ(State(joiner, "left"), hostState);
    stranger.Stop();
    EXPECT_GT(stranger.StartsTried(), 0);
    EXPECT_GT(stranger.Count(403), 0);
    // Nobody left, whatever the stranger's made-up ids did.
    const std::string dropped = "A player has disconnected.";
    EXPECT_EQ(host.Output().find(dropped), std::string::npos);
    EXPECT_EQ(joiner.Output().find(dropped), std::string::npos);
}
