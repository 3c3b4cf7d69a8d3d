// The window's desktop queries, data paths and web addresses.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <fstream>

#include "Desktop.h"
#include "FileUtils.h"
#include "View.h"
#include "EngineTestSupport.h"
#include "../support/NeededTool.h"

namespace {

// Checks what the view reports about the desktop and its window, how data paths resolve, and which
// addresses are refused. View and FileUtils are process-wide, so tests that need a window share
// the one openView made, and the path test sets its own root before asking.
TEST(ViewDesktop, UsableBoundsFollowTheOverride) {
    setenv("SDL_DISPLAY_USABLE_BOUNDS", "10,20,800,600", 1);
    int x = 0, y = 0, w = 0, h = 0;
    ASSERT_TRUE(eng::View::getDesktopUsableBounds(x, y, w, h));
    EXPECT_EQ(x, 10);
    EXPECT_EQ(y, 20);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 600);
    // The environment belongs to the whole process, so a later query would still see the made-up
    // bounds.
    unsetenv("SDL_DISPLAY_USABLE_BOUNDS");
}

TEST(ViewDesktop, BordersFallBackWhenTheWindowManagerSaysNothing) {
    if (!enginetest::openView()) VORSTAL_NEEDS("a video driver");
    eng::WindowBorders b = eng::View::instance().getWindowBorders();
    if (b.known) GTEST_SKIP() << "this desktop reports its frame";
    EXPECT_EQ(b.left, eng::View::kFallbackFrame);
    EXPECT_EQ(b.right, eng::View::kFallbackFrame);
    EXPECT_EQ(b.bottom, eng::View::kFallbackFrame);
    // The top border carries the caption as well as the frame.
    EXPECT_EQ(b.top, eng::View::kFallbackFrame + eng::View::kFallbackCaption);
}

TEST(ViewDesktop, TitleAndNativeWindow) {
    if (!enginetest::openView()) VORSTAL_NEEDS("a video driver");
    eng::View& v = eng::View::instance();
    v.setViewName("The Vorstal Project");
    EXPECT_STREQ(SDL_GetWindowTitle(v.sdlWindow()), "The Vorstal Project");
    // openView set this size before it opened the window.
    EXPECT_EQ(v.getFrameSize().width, (float)enginetest::kWinW);
    // A native id is expected only under the x11 driver; under others it is 0.
    if (std::string(SDL_GetCurrentVideoDriver()) == "x11")
        EXPECT_NE(v.getNativeWindowId(), 0ul);
    else
        EXPECT_EQ(v.getNativeWindowId(), 0ul);
}

TEST(FileUtilsPaths, ResolvesAgainstTheRootAndChecksExistence) {
    eng::FileUtils& f = eng::FileUtils::instance();
    std::string root = enginetest::scratchRoot();
    f.setSearchRoot(root);
    // The root was given without a slash, and one is added.
    EXPECT_EQ(f.getSearchRoot(), root + "/");
    EXPECT_EQ(f.fullPathForFilename("Csv/x.csv"), root + "/Csv/x.csv");
    EXPECT_EQ(f.fullPathForFilename("/abs/y.csv"), "/abs/y.csv");
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // checks.
    std::ofstream(root + "/present.txt") << "data";
    EXPECT_TRUE(f.isFileExist("present.txt"));
    EXPECT_FALSE(f.isFileExist("absent.txt"));
    EXPECT_FALSE(f.isFileExist("Textures")) << "a folder is not a file";
    std::string text;
    EXPECT_TRUE(f.getFileText("present.txt", text));
    EXPECT_EQ(text, "data");
    EXPECT_FALSE(f.getFileText("absent.txt", text));
}

TEST(DesktopUrl, RefusesAnythingButWebAddresses) {
    EXPECT_FALSE(eng::openUrl("file:///etc/passwd"));
    EXPECT_FALSE(eng::openUrl("/usr/bin/xterm"));
    // The scheme is accepted here; the line break alone makes the address fail.
    EXPECT_FALSE(eng::openUrl("https://example.invalid/\nrm"));
}

}  // namespace
