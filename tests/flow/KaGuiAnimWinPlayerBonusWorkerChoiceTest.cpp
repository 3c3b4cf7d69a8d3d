// The bonus worker choice: the seat's coloured workers, one of two, Ok only with a choice.
#include "KaGuiAnimWinPlayerBonusWorkerChoice.h"

#include "PlayerWindowTestSupport.h"

using namespace windowtest;

namespace {

using BonusWorkerTest = PlayerWindowTest;

// Opens the window for a seat whose colour was changed, checks that the pictures follow that
// colour, then switches between the two toggles and presses Ok. The window needs only the seat, no
// game state. The choice is told by which event is raised.
TEST_F(BonusWorkerTest, OffersTheSeatsColourAndReportsTheChoice) {
    StartGame(1, 2);
    // The array counts from 0, so seat 3 is entry 2. It is set before the window opens, since the
    // pictures are compared right after that.
    KaPlayerColours::g_aSeatColourIndex[2] = 3;  // seat 3 plays red
    auto* win = new KaGuiAnimWinPlayerBonusWorkerChoice();
    win->SetSeat(3);
    Open(win);
    EXPECT_EQ(Text(win->GetTitle()), "Player 3, select a bonus worker.");
    KaGuiAnimToggle* engineer = Toggle(win->GetEngineerToggleId());
    KaGuiAnimToggle* scientist = Toggle(win->GetScientistToggleId());
    ASSERT_TRUE(engineer && scientist);
    EXPECT_FLOAT_EQ(DesignOffset(win->GetEngineerToggleId()).x, -150.0f);
    EXPECT_FLOAT_EQ(DesignOffset(win->GetScientistToggleId()).x, 150.0f);
    EXPECT_EQ(Image(win->GetEngineerToggleId()), "Textures/GuiButtonWorkerEngineerRedUp.png");
    EXPECT_EQ(Image(win->GetScientistToggleId()), "Textures/GuiButtonWorkerScientistRedUp.png");

    EXPECT_FALSE(Enabled(win->GetOkButtonId()));
    Click(win->GetEngineerToggleId());
    Frames(1);
    EXPECT_TRUE(Enabled(win->GetOkButtonId()));
    Screenshot("bonus-worker-choice");
    Click(win->GetScientistToggleId());
    Frames(1);
    // Choosing the scientist must turn the engineer off by itself.
    EXPECT_FALSE(On(win->GetEngineerToggleId()));
    EXPECT_TRUE(On(win->GetScientistToggleId()));
    Click(win->GetOkButtonId());
    // The log was not cleared before, so this also shows that the toggles raise no event of their
    // own.
    EXPECT_EQ(log.Names(), std::vector<u32>{KaGuiAnimWinPlayerBonusWorkerChoice::kEventScientist});
    // Turning the only choice off takes Ok away again.
    Click(win->GetScientistToggleId());
    Frames(1);
    EXPECT_FALSE(Enabled(win->GetOkButtonId()));
}

}  // namespace
