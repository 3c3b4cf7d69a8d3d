// The setup screens as the end-to-end tests drive them: their design points, their drawn colours,
// the pages recognised from a few pixels, and the steps of the online setup (create or join, the
// game name) for any game of a test.
#pragma once

#include <string>

#include "VorstalE2e.h"

namespace e2e::setup
{
// Colours of the drawn buttons, read at a point of the button away from its text.
constexpr Rgb kRed{204, 71, 62};      // Start, Next, Create Game
constexpr Rgb kGrey{113, 129, 144};   // Back, and a seat on the second medium level
constexpr Rgb kOrange{228, 122, 58};  // Join Game
constexpr Rgb kHuman{226, 172, 55};   // a seat on "Human"
constexpr Rgb kAiMedium{63, 135, 132};
constexpr Rgb kNone{126, 126, 121};
constexpr Rgb kEntry{16, 15, 15};     // the name entry's background
constexpr int kTolerance = 16;

// Design points: the right halves of the buttons, the seats' combo buttons, the name entry.
constexpr double kStartX = 300, kBottomY = -170, kBackX = -300;
constexpr double kComboX = -50;
constexpr double kSeatY[] = {200, 130, 60, -10, -80};
constexpr double kChoiceX = 100, kFirstY = 150, kSecondY = 75, kChoiceBackY = -150;

inline bool Near(const Image& shot, double x, double y, const Rgb& colour)
{
    return shot.Pixel(x, y).Near(colour, kTolerance);
}

inline bool SeatPage(const Image& shot)
{
    return Near(shot, kStartX, kBottomY, kRed) && Near(shot, kBackX, kBottomY, kGrey) &&
           Near(shot, kComboX, kSeatY[0], kHuman);
}

inline bool ChoicePage(const Image& shot, const Rgb& second)
{
    return Near(shot, kChoiceX, kFirstY, kRed) && Near(shot, kChoiceX, kSecondY, second) &&
           Near(shot, kChoiceX, kChoiceBackY, kGrey);
}

// The error line under the name entry: white text somewhere along its row.
inline bool ErrorLineShown(const Image& shot)
{
    for (double x = -380; x <= 380; x += 1)
        for (double y = -62; y <= -48; y += 2)
            if (shot.Pixel(x, y).Near(Rgb{255, 255, 255}, 24))
                return true;
    return false;
}

inline bool GameNamePage(const Image& shot)
{
    if (ErrorLineShown(shot))
        return false;
    return Near(shot, -150, 0, kEntry) && Near(shot, kStartX, kBottomY, kRed) && Near(shot, kBackX, kBottomY, kGrey);
}

// The online setup's first page, create or join, with the relay of the address.
inline bool StartOnline(Game& game, const std::string& relayUrl, const std::string& settings = "")
{
    return game.Start("SkipToState SetupOnlineGame\nsRelayAddress " + relayUrl + "\n" + settings) &&
           game.WaitForLine("State: SetupOnlineGame") &&
           game.WaitForScreen("create-or-join", [](const Image& s) { return ChoicePage(s, kOrange); });
}

// Create or join, and the game-name window that follows.
inline bool OpenGameName(Game& game, bool create)
{
    return game.Click(kChoiceX, create ? kFirstY : kSecondY) && game.WaitForScreen("game-name", GameNamePage);
}

// Taps the entry, waits until it takes typing, types the name over what it holds and ends the
// edit.
inline bool EnterName(Game& game, const std::string& name)
{
    return game.Click(0, 0) && game.WaitForLine("Text entry: editing") && game.Type(name) && game.Key("Return");
}

// Next on the game-name page, Start on the seat page.
inline bool Next(Game& game) { return game.Click(kStartX, kBottomY); }

// Clicks a seat's combo button and waits until its picture has changed and settled; the new
// colour. A seat type's own colour settles at two equal captures in a row; any other (a picture
// between two types, drawn slowly on a loaded machine) must stay through eight.
inline Rgb NextType(Game& game, int seat)
{
    constexpr Rgb kTypes[] = {kHuman, kAiMedium, kGrey, kNone};
    const Rgb before = game.Capture().Pixel(kComboX, kSeatY[seat - 1]);
    game.Click(0, kSeatY[seat - 1]);
    Rgb now = before;
    int same = 0;
    WaitFor([&] {
        const Rgb seen = game.Capture().Pixel(kComboX, kSeatY[seat - 1]);
        same = seen == now ? same + 1 : 0;
        now = seen;
        if (now.Near(before, 4))
            return false;
        bool known = false;
        for (const Rgb& type : kTypes)
            known = known || now.Near(type, 4);
        return same >= (known ? 1 : 8);
    });
    return now;
}
} // namespace e2e::setup
