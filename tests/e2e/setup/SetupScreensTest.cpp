// The offline and online setup screens as a person meets them: the real game, clicks at the
// buttons' design places, the screens read back at a few pixels, the real relay for online names.
#include "VorstalE2e.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "RelayProcess.h"
#include "RyString.h"
#include "SetupScreens.h"
#include "../../support/NeededTool.h"

namespace
{
using namespace e2e::setup;

class OfflineSetup : public e2e::GameTest
{
protected:
    e2e::Rgb NextType(int seat) { return e2e::setup::NextType(game, seat); }
};

// An HTTP request to the relay on 127.0.0.1, as the game would send it; the reply's body.
std::string AskRelay(int port, const std::string& method, const std::string& fields)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0)
    {
        ::close(fd);
        return "";
    }
    std::string request = method == "GET" ? "GET /Vorstal.php?" + fields + " HTTP/1.0\r\n" : "POST /Vorstal.php HTTP/1.0\r\n";
    request += "Host: 127.0.0.1\r\n";
    if (method != "GET")
        request += "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                   std::to_string(fields.size()) + "\r\n";
    request += "\r\n";
    if (method != "GET")
        request += fields;
    (void)::send(fd, request.data(), request.size(), 0);
    std::string reply;
    char buffer[4096];
    for (ssize_t n; (n = ::recv(fd, buffer, sizeof buffer, 0)) > 0;)
        reply.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
    const std::size_t body = reply.find("\r\n\r\n");
    return body == std::string::npos ? "" : reply.substr(body + 4);
}

std::string ServerId(const char* name)
{
    char text[16];
    std::snprintf(text, sizeof text, "%x", static_cast<unsigned>(RyHashString(name)));
    return text;
}

class OnlineSetup : public e2e::GameTest
{
protected:
    void SetUp() override
    {
        e2e::GameTest::SetUp();
        if (IsSkipped())
            return;
        relay = std::make_unique<nettest::RelayProcess>();
        if (!relay->Running())
            VORSTAL_NEEDS("php to serve the relay");
    }
    bool StartOnline() { return e2e::setup::StartOnline(game, relay->Url()); }
    bool OpenGameName(bool create) { return e2e::setup::OpenGameName(game, create); }
    bool EnterName(const std::string& name) { return e2e::setup::EnterName(game, name); }
    bool Next() { return e2e::setup::Next(game); }
    // A game the relay knows from its host's first poll; started when asked.
    void HostOnRelay(const char* name, bool started)
    {
        AskRelay(relay->Port(), "GET", "Operation=GetNextMessageForServer&ServerId=" + ServerId(name));
        if (started)
            AskRelay(relay->Port(), "POST", "Operation=PostNewServerStatus&ServerId=" + ServerId(name) + "&Data=game_started");
        ASSERT_EQ(AskRelay(relay->Port(), "GET", "Operation=GetServerStatus&ServerId=" + ServerId(name)),
                  started ? "ServerStatus=game_started" : "ServerStatus=lobby");
    }

    std::unique_ptr<nettest::RelayProcess> relay;
};
} // namespace

// No saved game: the seat page first, every seat on "Human"; a seat's button steps through the
// player types; Start with one seat in play does nothing, with two it enters the game.
TEST_F(OfflineSetup, SeatPageCyclesTypesAndStartNeedsTwoSeats)
{
    ASSERT_TRUE(game.Start("SkipToState SetupOfflineGame\n")) << game.Error();
    ASSERT_TRUE(game.WaitForLine("State: SetupOfflineGame")) << game.Error();
    ASSERT_TRUE(game.WaitForScreen("seat-page", SeatPage)) << game.Error();
    const e2e::Image first = game.Capture();
    for (int seat = 1; seat <= 5; ++seat)
        EXPECT_TRUE(Near(first, kComboX, kSeatY[seat - 1], kHuman)) << seat;

    EXPECT_TRUE(NextType(2).Near(kAiMedium, kTolerance));
    const e2e::Rgb level2 = NextType(2);
    EXPECT_FALSE(level2.Near(kAiMedium, kTolerance) || level2.Near(kHuman, kTolerance) || level2.Near(kNone, kTolerance));
    EXPECT_TRUE(NextType(2).Near(kNone, kTolerance));
    EXPECT_TRUE(NextType(2).Near(kHuman, kTolerance));
    for (int seat = 2; seat <= 5; ++seat)
        for (int i = 0; i < 3; ++i)
            NextType(seat);
    game.Screenshot("one-seat");
    for (int seat = 2; seat <= 5; ++seat)
        EXPECT_TRUE(Near(game.Capture(), kComboX, kSeatY[seat - 1], kNone)) << seat;

    // One seat in play: Start is refused and the page stays, taking the next click.
    ASSERT_TRUE(game.Click(kStartX, kBottomY));
    EXPECT_TRUE(NextType(5).Near(kHuman, kTolerance));
    ASSERT_TRUE(game.Click(kStartX, kBottomY));
    ASSERT_TRUE(game.WaitForLine("State: InGame")) << game.Error();
    ASSERT_TRUE(game.Close()) << game.Error();
    EXPECT_EQ(game.WaitForExit(), 0) << game.Output();
}

// A saved game: new-or-continue first; New Game leads to the seats, Back there returns to the
// choice, Back on the choice to the title menu.
TEST_F(OfflineSetup, SavedGameOffersNewOrContinueAndBackReturnsToTheTitle)
{
    std::ofstream(game.DataFolder() / "Save" / "SavedData_Server.csv") << "_hServerId,5\nMasterRngSeed,7\n";
    ASSERT_TRUE(game.Start("SkipToState SetupOfflineGame\n")) << game.Error();
    ASSERT_TRUE(game.WaitForLine("State: SetupOfflineGame")) << game.Error();
    auto choice = [](const e2e::Image& s) { return ChoicePage(s, kOrange) && !SeatPage(s); };
    ASSERT_TRUE(game.WaitForScreen("new-or-continue", choice)) << game.Error();
    ASSERT_TRUE(game.Click(kChoiceX, kFirstY));
    ASSERT_TRUE(game.WaitForScreen("seats-after-new", SeatPage)) << game.Error();
    ASSERT_TRUE(game.Click(kBackX, kBottomY));
    ASSERT_TRUE(game.WaitForScreen("new-or-continue-again", choice)) << game.Error();
    ASSERT_TRUE(game.Click(kChoiceX, kChoiceBackY));
    ASSERT_TRUE(game.WaitForLine("State: Shell")) << game.Error();
}

// Create with a name the relay does not know goes on to the seats, and Start hosts the game.
TEST_F(OnlineSetup, CreateWithAFreeNameGoesOn)
{
    ASSERT_TRUE(StartOnline()) << game.Error();
    ASSERT_TRUE(OpenGameName(true)) << game.Error();
    ASSERT_TRUE(Next());
    ASSERT_TRUE(game.WaitForScreen("seats", SeatPage)) << game.Error();
    ASSERT_TRUE(game.Click(kStartX, kBottomY));
    ASSERT_TRUE(game.WaitForLine("State: InGame")) << game.Error();
}

// A taken name, a missing game and a started game are refused with their texts; the window stays
// and takes the next name.
TEST_F(OnlineSetup, TakenMissingAndFullNamesAreRefused)
{
    HostOnRelay("takenname", false);
    HostOnRelay("fullgame", true);
    ASSERT_TRUE(StartOnline()) << game.Error();
    ASSERT_TRUE(OpenGameName(true)) << game.Error();
    ASSERT_TRUE(EnterName("takenname"));
    ASSERT_TRUE(Next());
    ASSERT_TRUE(game.WaitForLine("Game name refused: That game name is taken.  Please specify another name."))
        << game.Error();
    EXPECT_TRUE(game.WaitForScreen("name-taken", ErrorLineShown)) << game.Error();

    ASSERT_TRUE(game.Click(kBackX, kBottomY));
    ASSERT_TRUE(game.WaitForScreen("create-or-join-again", [](const e2e::Image& s) { return ChoicePage(s, kOrange); }))
        << game.Error();
    ASSERT_TRUE(OpenGameName(false)) << game.Error();
    ASSERT_TRUE(EnterName("nosuchgame"));
    ASSERT_TRUE(Next());
    ASSERT_TRUE(game.WaitForLine("Game name refused: That game does not exist.  Please specify another name."))
        << game.Error();
    ASSERT_TRUE(game.Click(200, 0));  // clear
    ASSERT_TRUE(EnterName("fullgame"));
    ASSERT_TRUE(Next());
    ASSERT_TRUE(game.WaitForLine("Game name refused: That game is full.  Please specify another name."))
        << game.Error();
    EXPECT_TRUE(game.WaitForScreen("game-full", ErrorLineShown)) << game.Error();
}

// With the relay stopped the look-up fails: the error line, and the window takes input again.
TEST_F(OnlineSetup, StoppedRelayShowsTheErrorAndTheWindowTakesInputAgain)
{
    ASSERT_TRUE(StartOnline()) << game.Error();
    ASSERT_TRUE(OpenGameName(true)) << game.Error();
    relay.reset();
    ASSERT_TRUE(Next());
    const std::string refused = "Game name refused: The game server could not be reached.  Please try again.";
    ASSERT_TRUE(game.WaitForLine(refused)) << game.Error();
    EXPECT_TRUE(game.WaitForScreen("relay-stopped", ErrorLineShown)) << game.Error();
    ASSERT_TRUE(Next());
    ASSERT_TRUE(game.WaitForLine(refused)) << game.Error();
    ASSERT_TRUE(game.Click(kBackX, kBottomY));
    ASSERT_TRUE(game.WaitForScreen("back-to-create-or-join", [](const e2e::Image& s) { return ChoicePage(s, kOrange); }))
        << game.Error();
}
