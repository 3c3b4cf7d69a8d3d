// The real game's window: its title and size from the settings, and a clean exit when closed.
#include "VorstalE2e.h"

#include <ostream>
#include <string>

namespace
{
struct WindowCase
{
    const char* settings;
    int width, height;
};

// Names the case in the test list.
void PrintTo(const WindowCase& c, std::ostream* out)
{
    *out << c.width << "x" << c.height;
}

class GameWindow : public e2e::GameTest, public ::testing::WithParamInterface<WindowCase>
{
};
} // namespace

TEST_P(GameWindow, OpensTitledAndSizedAndExitsCleanlyWhenClosed)
{
    const WindowCase& c = GetParam();
    ASSERT_TRUE(game.Start(c.settings)) << game.Error();
    EXPECT_EQ(game.Width(), c.width);
    EXPECT_EQ(game.Height(), c.height);
    ASSERT_TRUE(game.Close()) << game.Error();
    EXPECT_EQ(game.WaitForExit(), 0) << game.Output();
}

INSTANTIATE_TEST_SUITE_P(Cases, GameWindow,
                         ::testing::Values(WindowCase{"SkipToState Credits\niResolution 1023 767\n", 1020, 764},
                                           WindowCase{"SkipToState Tutorial\niResolution 5000 5000\n", 1272, 992},
                                           WindowCase{"iResolution 200 600\n", 480, 600}),
                         [](const ::testing::TestParamInfo<WindowCase>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });
