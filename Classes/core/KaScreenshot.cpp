// The screenshot: the running scene drawn off-screen and saved under "Screenshots/".
#include "KaUtils.h"

#include "Director.h"
#include "RenderTexture.h"

#include <cstdio>
#include <ctime>
#include <sys/stat.h>

namespace
{
// Draws the running scene into an off-screen target as large as the window and writes it as a PNG
// named after the local time. The target is retained while it is in use and released once the
// image has been taken and the save tried, whether or not that worked.
constexpr const char* kScreenshotFolder = "Screenshots";
constexpr const char* kTimeFormat = "%Y_%m_%d__%H.%M.%S.png";
constexpr const char* kNamePrefix = "Vorstal-";
} // namespace

bool KaUtils::TakeScreenshot()
{
    char timeText[129] = "";
    const std::time_t now = std::time(nullptr);
    if (const std::tm* local = std::localtime(&now))
        std::strftime(timeText, sizeof timeText, kTimeFormat, local);

    eng::Director& director = eng::Director::instance();
    const eng::Size win = director.getWinSize();
    const int width = static_cast<int>(win.width);
    const int height = static_cast<int>(win.height);
    eng::RenderTexture* target = eng::RenderTexture::create(width, height);
    if (target == nullptr)
        return false;
    target->retain();
    target->setPosition(win.width * 0.5f, win.height * 0.5f);
    // Cleared like the window, so the file shows what the player sees.
    target->beginWithClear(eng::Rgba(0, 0, 0, 255));
    if (eng::Scene* scene = director.getRunningScene())
        scene->visit();
    target->end();

    char fileName[160];
    std::snprintf(fileName, sizeof fileName, "%s%s", kNamePrefix, timeText);
    const eng::Image image = target->newImage();
    // When the folder already exists mkdir fails and changes nothing, so its result is not looked
    // at.
    mkdir(kScreenshotFolder, 0755);
    const char* path = MakeScreenshotPath(fileName);
    // A refused path comes back as "", which ends the test before the image is touched.
    const bool saved = path[0] != 0 && !image.empty() && image.savePng(path, false);
    target->release();
    return saved;
}
