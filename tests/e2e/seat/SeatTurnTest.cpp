// A person plays a seat in the real game: against an easy computer seat, the board offers the
// turn's actions as pulsing spots, a worker dragged from the pool onto a spot becomes the move,
// the bar's End Turn passes the turn, and the computer seat answers. Board points come from the
// camera's start view and the board's tables (tests/support/StartView.h); what happened is read
// from the game's own log lines and from the window.
// Two persons at this machine (hot seat): each turn starts on the pool of the person on turn.
#include "VorstalE2e.h"

#include <ostream>
#include <regex>
#include <string>

#include "KaCameraGameplay.h"
#include "KaGameBitBoardLocation.h"
#include "KaGameBitWorker.h"
#include "StartView.h"

namespace
{
using Location = KaGameBitBoardLocation;

// A fixed master seed: the computer seat's answer to the first turn is then always the same plain
// placement ("P2 claims Factory and earns 2 bombers."), not one that opens a round of repairs or
// bomb designs in which seat 1 would have to answer first.
constexpr const char* kSettings = "SkipToState SetupOfflineGame\n"
                                  "sPlayerType1 Human\n"
                                  "sPlayerType2 EasyGaTaGaBuGeVi\n"
                                  "DebugWorldHash 3\n"
                                  "bPlayMusic false\n";
// The setup page's Start button, away from its text, and its colour.
constexpr double kStartX = 300, kStartY = -170;
constexpr e2e::Rgb kStartRed{204, 71, 62};

constexpr const char* kSpotTexture = "ParkingSpotIndicator.png";
constexpr const char* kEndTurnTexture = "GuiButtonEndTurnUp.png";
// A point of the End Turn button's red face right of "TURN" (its plate is the top band of the
// texture), in its texture's pixels from the centre (y up).
constexpr int kEndTurnDx = 28, kEndTurnDy = 18;
// The bar's place (its x scales with the window's width) and the Undo button's offset in it.
constexpr double kBarX = -462, kBarY = -334, kUndoX = 152;
constexpr const char* kUndoTexture = "GuiButtonUndoUp.png";
// A point of the Undo button's face, right of its caption.
constexpr int kUndoDx = 28, kUndoDy = 18;
// The parking-spot input window's Ok button; a single worker's toggle sits at the centre.
constexpr double kOkX = 320, kOkY = -200;
constexpr const char* kOkTexture = "GuiButtonOkUp.png";
// A point of its green face, left of the tick.
constexpr int kOkDx = -16, kOkDy = 10;
constexpr const char* kBlueLaborer = "ActorVisibleWorkerLaborerBlue.png";
// The construction window: its place, a point of its background below the cards, the market's
// first (cheapest) card and its buttons.
constexpr double kBuildY = -50;
constexpr const char* kBuildTexture = "GuiWindowBgConstructionChoice.jpg";
constexpr int kBuildDx = 0, kBuildDy = -110;
constexpr double kFirstCardX = -377, kCardHalfWidth = 50;
constexpr double kBuildOkX = 420, kBuildCancelX = 350, kBuildButtonY = kBuildY - 165;

class SeatTurn : public e2e::GameTest
{
protected:
    // The seat page of a new offline game, Start, and the board of the new game.
    bool StartGame(const std::string& extra = "", const char* settings = kSettings)
    {
        if (!game.Start(std::string(settings) + extra) || !game.WaitForLine("State: SetupOfflineGame"))
            return false;
        auto seatPage = [](const e2e::Image& shot) { return shot.Pixel(kStartX, kStartY).Near(kStartRed, 16); };
        return game.WaitForScreen("seat-page", seatPage) && game.Click(kStartX, kStartY) &&
               game.WaitForLine("State: InGame") && game.WaitForLine("Game: board built");
    }

    // Waits until the spot's indicator is seen at full strength, then faded, then at full
    // strength again at the design point: a spot drawn there and pulsing. The first full-strength
    // picture is kept under the name.
    bool SpotPulses(const std::string& name, const startview::DesignPoint& at, double seconds = e2e::kWait)
    {
        const e2e::Rgb full = game.TextureColour(kSpotTexture);
        auto bright = [&](const e2e::Image& shot) { return shot.Pixel(at.x, at.y).Near(full, 20); };
        if (!game.WaitForScreen(name, bright, seconds))
            return false;
        bool faded = false;
        return e2e::WaitFor([&] {
            const e2e::Image shot = game.Capture();
            if (!faded)
                faded = !bright(shot);
            return faded && bright(shot);
        }, seconds);
    }

    // The first laborer of the pool, held left of its middle (where no other laborer lies), is
    // dropped with the same hold on the spot.
    bool DragLaborerTo(const startview::DesignPoint& spot)
    {
        const startview::DesignPoint pool = startview::Pool(1, KaGameBitWorker::KindLaborer, 0);
        const double hold = startview::Length(-20);
        return game.Drag(pool.x + hold, pool.y, spot.x + hold, spot.y, 20);
    }

    // True when the shot shows the texture's colour at (dx, dy) of its pixels from its centre (y
    // up), the texture drawn at full strength centred at the design point, as GUI images are.
    bool Shows(const e2e::Image& shot, const char* texture, double x, double y, int dx, int dy) const
    {
        return shot.Pixel(x + dx, y + dy).Near(game.TextureColour(texture, dx, dy), 16);
    }

    e2e::Rgb EndTurnFace() const { return game.TextureColour(kEndTurnTexture, kEndTurnDx, kEndTurnDy); }
    e2e::Rgb EndTurnOnScreen(const e2e::Image& shot) const
    {
        return shot.Pixel(game.Wide(kBarX) + kEndTurnDx, kBarY + kEndTurnDy);
    }
    // A disabled button is drawn faint: its red face shows dark.
    bool EndTurnDimmed(const e2e::Image& shot) const
    {
        const e2e::Rgb face = EndTurnFace();
        const e2e::Rgb c = EndTurnOnScreen(shot);
        return c.r < face.r * 3 / 4 && c.r > c.g + 30;
    }
    // Waits for the bar to have popped in with End Turn disabled.
    bool BarUpWithEndTurnDimmed(const std::string& name)
    {
        return game.WaitForScreen(name, [&](const e2e::Image& shot) { return EndTurnDimmed(shot); });
    }
    bool EndTurnEnabled(const e2e::Image& shot) const
    {
        return Shows(shot, kEndTurnTexture, game.Wide(kBarX), kBarY, kEndTurnDx, kEndTurnDy);
    }
};
// A window size: the shipped one, and a wider one whose bar x and board scale apart.
struct WindowCase
{
    const char* name;
    const char* settings;
    int width;
};

void PrintTo(const WindowCase& c, std::ostream* out)
{
    *out << c.name;
}

class SeatTurnAtWindowSize : public SeatTurn, public ::testing::WithParamInterface<WindowCase>
{
};
} // namespace

TEST_P(SeatTurnAtWindowSize, DragAWorkerOntoASpotEndTheTurnAndTheComputerAnswers)
{
    ASSERT_TRUE(StartGame(GetParam().settings)) << game.Error();
    ASSERT_EQ(game.Width(), GetParam().width) << game.Error();

    // Seat 1 begins: its actions pulse on the main board, and the bar is up with End Turn
    // disabled until something is placed.
    const startview::DesignPoint fighters = startview::Location(Location::FactoryFighters);
    ASSERT_TRUE(SpotPulses("turn-spots", fighters)) << game.Error();
    EXPECT_TRUE(SpotPulses("turn-spots-mine", startview::Location(Location::MineCakeShared))) << game.Error();
    EXPECT_TRUE(BarUpWithEndTurnDimmed("turn-bar")) << EndTurnOnScreen(game.Capture());

    ASSERT_TRUE(DragLaborerTo(fighters)) << game.Error();
    ASSERT_TRUE(game.WaitForLine("P1 claims Factory and earns 2 fighters.")) << game.Error();

    // The worker stands on the location, and with the placement made End Turn is enabled.
    const e2e::Rgb laborer = game.TextureColour(kBlueLaborer);
    ASSERT_TRUE(game.WaitForScreen("placed", [&](const e2e::Image& shot) {
        return shot.Pixel(fighters.x, fighters.y).Near(laborer, 24) && EndTurnEnabled(shot);
    })) << game.Error();

    ASSERT_TRUE(game.Click(game.Wide(kBarX), kBarY)) << game.Error();
    const std::string answer = game.WaitForMatch(std::regex("^P2 "));
    ASSERT_FALSE(answer.empty()) << game.Error();

    // The computer seat's turn ends and seat 1's next one offers Construction (open to any free
    // worker) with End Turn disabled again. The computer's search may take long on a loaded
    // machine: the pulse is looked for once the game says the turn came back.
    ASSERT_FALSE(game.WaitForMatch(std::regex("^Game: turn of seat 1, state "), 180).empty()) << game.Error();
    ASSERT_TRUE(SpotPulses("next-turn", startview::Location(Location::Construction))) << game.Error();
    EXPECT_TRUE(BarUpWithEndTurnDimmed("next-turn-bar")) << EndTurnOnScreen(game.Capture());

    ASSERT_TRUE(game.Close()) << game.Error();
    EXPECT_EQ(game.WaitForExit(), 0) << game.Output();
}

// The harness's display is 1280 wide: the game keeps a wider window inside its usable area less the
// window's borders, a multiple of 4.
INSTANTIATE_TEST_SUITE_P(Sizes, SeatTurnAtWindowSize,
                         ::testing::Values(WindowCase{"Shipped1024x768", "", 1024},
                                           WindowCase{"Wide1272x800", "iResolution 1280 800\n", 1272}),
                         [](const ::testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

TEST_F(SeatTurn, TapASpotPickTheWorkerInItsWindowThenUndoThePlacement)
{
    ASSERT_TRUE(StartGame()) << game.Error();
    const startview::DesignPoint mine = startview::Location(Location::MineCakeShared);
    ASSERT_TRUE(SpotPulses("turn-spots", mine)) << game.Error();

    // A tap on the spot opens the window of the workers that may go there: one laborer.
    ASSERT_TRUE(game.Click(mine.x, mine.y)) << game.Error();
    ASSERT_TRUE(game.WaitForTexture("spot-input", kBlueLaborer, 0, 0)) << game.Error();
    // Ok is enabled once the laborer is picked (a press on a disabled button does nothing).
    ASSERT_TRUE(game.Click(0, 0)) << game.Error();
    ASSERT_TRUE(game.WaitForScreen("picked", [&](const e2e::Image& shot) {
        return Shows(shot, kOkTexture, kOkX, kOkY, kOkDx, kOkDy);
    })) << game.Error();
    ASSERT_TRUE(game.Click(kOkX, kOkY)) << game.Error();
    ASSERT_TRUE(game.WaitForLine("P1 claims Mine and earns 3 Yellowcake.  All opponents earn 1 Yellowcake."))
        << game.Error();

    // Undo, enabled once the seat waits for its next action, takes the placement back and the
    // turn starts over.
    const double undoX = game.Wide(kBarX) + kUndoX;
    ASSERT_TRUE(game.WaitForScreen("placed", [&](const e2e::Image& shot) {
        return Shows(shot, kUndoTexture, undoX, kBarY, kUndoDx, kUndoDy);
    })) << game.Error();
    ASSERT_TRUE(game.Click(undoX, kBarY)) << game.Error();
    ASSERT_TRUE(game.WaitForLine("P1 undoes last move.")) << game.Error();
    EXPECT_TRUE(SpotPulses("undone", mine)) << game.Error();
    EXPECT_TRUE(BarUpWithEndTurnDimmed("undone-bar")) << EndTurnOnScreen(game.Capture());

    ASSERT_TRUE(game.Close()) << game.Error();
    EXPECT_EQ(game.WaitForExit(), 0) << game.Output();
}

// A drop on Construction opens the construction window. Cancel sends nothing and offers the turn
// again; the next drop, the market's first card and Ok construct that card for its price.
TEST_F(SeatTurn, DropOnConstructionCancelThenBuildTheCheapestCard)
{
    ASSERT_TRUE(StartGame()) << game.Error();
    const startview::DesignPoint construction = startview::Location(Location::Construction);
    ASSERT_TRUE(SpotPulses("turn-spots", construction)) << game.Error();

    ASSERT_TRUE(DragLaborerTo(construction)) << game.Error();
    ASSERT_TRUE(game.WaitForTexture("construction", kBuildTexture, 0, kBuildY, kBuildDx, kBuildDy)) << game.Error();
    ASSERT_TRUE(game.Click(kBuildCancelX, kBuildButtonY)) << game.Error();
    ASSERT_TRUE(SpotPulses("offered-again", construction)) << game.Error();
    EXPECT_EQ(game.Output().find("P1 claims"), std::string::npos);

    ASSERT_TRUE(DragLaborerTo(construction)) << game.Error();
    ASSERT_TRUE(game.WaitForTexture("construction-again", kBuildTexture, 0, kBuildY, kBuildDx, kBuildDy))
        << game.Error();
    // A picked card shrinks a little: just inside its edge the window's background shows.
    const double edgeX = kFirstCardX + kCardHalfWidth - 3;
    const e2e::Rgb unpicked = game.Capture().Pixel(edgeX, kBuildY);
    ASSERT_TRUE(game.Click(kFirstCardX, kBuildY)) << game.Error();
    ASSERT_TRUE(game.WaitForScreen("card-picked", [&](const e2e::Image& shot) {
        return !shot.Pixel(edgeX, kBuildY).Near(unpicked, 24);
    })) << game.Error();
    ASSERT_TRUE(game.Click(kBuildOkX, kBuildButtonY)) << game.Error();
    ASSERT_TRUE(game.WaitForLine("P1 claims Construction, takes $2 Building.")) << game.Error();

    ASSERT_TRUE(game.Close()) << game.Error();
    EXPECT_EQ(game.WaitForExit(), 0) << game.Output();
}

namespace
{
// Two persons at this machine.
constexpr const char* kHotSeatSettings = "SkipToState SetupOfflineGame\n"
                                         "sPlayerType1 Human\n"
                                         "sPlayerType2 Human\n"
                                         "DebugWorldHash 3\n"
                                         "bPlayMusic false\n";
// The launcher's reset-view button (its x scales with the width).
constexpr double kViewX = 468, kViewY = 196;
// A 1920 x 1080 window drawn in software on a loaded machine may run at a few frames a second.
constexpr double kSlowWait = 3 * e2e::kWait;

// The design point of a world point while the camera rests on the seat's home point at the
// start zoom.
startview::DesignPoint OnSeatView(int seat, double worldX, double worldY)
{
    const eng::Vec2 home = KaCameraGameplay::GetSeatHomePoint(seat);
    return {(worldX - home.x) * KaCameraGameplay::kStartZoom, (worldY - home.y) * KaCameraGameplay::kStartZoom};
}
startview::DesignPoint SpotOnSeatView(int seat, int locationType)
{
    const KaGameBitBoardLocation::Position p = KaGameBitBoardLocation::GetBoardPosition(locationType);
    return OnSeatView(seat, p.x, p.y);
}
startview::DesignPoint PoolOnSeatView(int seat, int kind, int index)
{
    const eng::Vec2 p = KaActorVisibleWorker::GetPoolPosition(seat, kind, index);
    return OnSeatView(seat, p.x, p.y);
}
// Some pixel of the colour within a few design units of the point (pool workers overlap).
bool ShowsNear(const e2e::Image& shot, const startview::DesignPoint& at, const e2e::Rgb& colour)
{
    for (double dy = -6; dy <= 6; dy += 1)
        for (double dx = -6; dx <= 6; dx += 1)
            if (shot.Pixel(at.x + dx, at.y + dy).Near(colour, 24))
                return true;
    return false;
}

// A window size and the screen that holds it with the window frame the game allows for.
struct HotSeatCase
{
    const char* name;
    const char* settings;
    int screenWidth, screenHeight;
    int width, height;
};

void PrintTo(const HotSeatCase& c, std::ostream* out)
{
    *out << c.name;
}

class HotSeat : public SeatTurn, public ::testing::WithParamInterface<HotSeatCase>
{
protected:
    // The seat's first laborer, held left of its middle, dropped with the same hold on the point
    // once the pool lies still; the claim line. A drag that a loaded machine's slow frames lost is
    // tried again, as a person would, after the reset-view button has undone any pan it made.
    std::string PlaceLaborer(int seat, const startview::DesignPoint& to)
    {
        const startview::DesignPoint pool = PoolOnSeatView(seat, KaGameBitWorker::KindLaborer, 0);
        const double hold = startview::Length(-20);
        const std::regex claim("^P" + std::to_string(seat) + " claims ");
        std::string line;
        for (int attempt = 0; attempt < 3 && line.empty(); ++attempt)
        {
            if (attempt > 0 && !game.Click(game.Wide(kViewX), kViewY))
                return "";
            // The first laborers only: the bar's pulsing buttons lie just below the pool.
            if (!game.WaitUntilStill("still", pool.x, pool.y, e2e::kWait, 20, 8) ||
                !game.Drag(pool.x + hold, pool.y, to.x + hold, to.y, 20))
                return "";
            line = game.WaitForMatch(claim, 1.5 * e2e::kWait);
        }
        return line;
    }
};
} // namespace

// When the first person ends the turn the view flies to the second person's pool; that person's
// laborer is dragged from there onto a spot, and after a pan the reset-view button brings the
// second person's view back.
TEST_P(HotSeat, TheSecondPersonsTurnStartsOnTheirPoolAndViewReturnsThere)
{
    game.SetScreenSize(GetParam().screenWidth, GetParam().screenHeight);
    ASSERT_TRUE(StartGame(GetParam().settings, kHotSeatSettings)) << game.Error();
    ASSERT_EQ(game.Width(), GetParam().width) << game.Error();
    ASSERT_EQ(game.Height(), GetParam().height) << game.Error();

    // The first person's turn in seat 1's view: a laborer onto Factory, then End Turn.
    const startview::DesignPoint fighters = SpotOnSeatView(1, Location::FactoryFighters);
    ASSERT_TRUE(SpotPulses("first-turn", fighters, kSlowWait)) << game.Error();
    ASSERT_EQ(PlaceLaborer(1, fighters), "P1 claims Factory and earns 2 fighters.") << game.Error();
    ASSERT_TRUE(game.WaitForScreen("end-turn", [&](const e2e::Image& shot) { return EndTurnEnabled(shot); }))
        << game.Error();
    ASSERT_TRUE(game.Click(game.Wide(kBarX), kBarY)) << game.Error();
    ASSERT_TRUE(game.WaitForLine("Game: turn of seat 2")) << game.Error();

    // The second person's turn opens on that person's pool: the turn's spots pulse and the green
    // laborers stand where the view of seat 2 puts them.
    const e2e::Rgb green = game.TextureColour("ActorVisibleWorkerLaborerGreen.png");
    const startview::DesignPoint pool = PoolOnSeatView(2, KaGameBitWorker::KindLaborer, 0);
    const startview::DesignPoint mine = SpotOnSeatView(2, Location::MineCakeShared);
    ASSERT_TRUE(SpotPulses("second-turn", mine, kSlowWait)) << game.Error();
    EXPECT_TRUE(ShowsNear(game.Capture(), pool, green)) << game.Capture().Pixel(pool.x, pool.y);
    ASSERT_EQ(PlaceLaborer(2, mine).rfind("P2 claims Mine", 0), 0u) << game.Error();
    ASSERT_TRUE(game.WaitForScreen("second-placed", [&](const e2e::Image& shot) { return ShowsNear(shot, mine, green); }))
        << game.Error();

    // A pan moves the board away; the reset-view button flies back to seat 2's view.
    ASSERT_TRUE(game.Drag(250, -100, -100, 150, 10)) << game.Error();
    ASSERT_TRUE(game.WaitForScreen("panned", [&](const e2e::Image& shot) { return !ShowsNear(shot, mine, green); }))
        << game.Error();
    ASSERT_TRUE(game.Click(game.Wide(kViewX), kViewY)) << game.Error();
    EXPECT_TRUE(game.WaitForScreen("view-again", [&](const e2e::Image& shot) { return ShowsNear(shot, mine, green); }))
        << game.Error();

    ASSERT_TRUE(game.Close()) << game.Error();
    EXPECT_EQ(game.WaitForExit(), 0) << game.Output();
}

INSTANTIATE_TEST_SUITE_P(Sizes, HotSeat,
                         ::testing::Values(HotSeatCase{"Shipped1024x768", "", 1280, 1024, 1024, 768},
                                           HotSeatCase{"Wide1920x1080", "iResolution 1920 1080\n", 2048, 1200, 1920,
                                                       1080}),
                         [](const ::testing::TestParamInfo<HotSeatCase>& info) { return std::string(info.param.name); });
