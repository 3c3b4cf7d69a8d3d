// Process entry: loads the settings, sizes and names the window, and runs the game until it closes.
#include <climits>
#include <cstring>
#include <string>

#include "AppDelegate.h"
#include "FileUtils.h"
#include "KaConfigManager.h"
#include "KaGameLogSinks.h"
#include "KaStartup.h"
#include "KaUtils.h"
#include "View.h"

namespace
{
constexpr const char* kWindowTitle = "The Vorstal Project";

// Resolves data paths through the engine's file utilities (the Resources folder by the game).
bool ResolveWithEngine(const char* relative, char* out, std::size_t outSize)
{
    if (outSize > 0)
        out[0] = 0;
    if (relative == nullptr || *relative == 0)
        return false;
    const std::string full = eng::FileUtils::instance().fullPathForFilename(relative);
    if (full.size() + 1 > outSize)
        return false;
    std::memcpy(out, full.c_str(), full.size() + 1);
    return true;
}

// The largest client area: the desktop's usable area less the window frame and caption.
void LargestWindow(const eng::View& view, int& width, int& height)
{
    int x = 0, y = 0, w = 0, h = 0;
    if (!eng::View::getDesktopUsableBounds(x, y, w, h))
    {
        width = height = INT_MAX;
        return;
    }
    const eng::WindowBorders borders = view.getWindowBorders();
    width = w - borders.left - borders.right;
    height = h - borders.top - borders.bottom;
}
} // namespace

int main()
{
    KaUtils::SetPathResolver(ResolveWithEngine);
    KaConfigManager::CreateInstance()->Load();
    KaGameLogSinks::CreateInstance();
    const BoConfig::Line* resolution = g_pKaConfigManager->Find("iResolution");

    AppDelegate app;
    eng::View& view = eng::View::instance();
    int largestWidth = 0, largestHeight = 0;
    LargestWindow(view, largestWidth, largestHeight);
    const KaStartup::WindowSize size = KaStartup::WindowSizeFromSettings(resolution, largestWidth, largestHeight);
    view.setViewName(kWindowTitle);
    view.setFrameSize(static_cast<float>(size.width), static_cast<float>(size.height));
    const int rc = app.run();
    KaGameLogSinks::DeleteInstance();
    // The settings outlive the root scene, which the run loop releases before it returns.
    KaConfigManager::DeleteInstance();
    return rc;
}
