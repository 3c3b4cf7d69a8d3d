// The drawing shortcuts (merged calls, hidden parts left out, opaque images unblended, the board
// from shrunk copies, the mist at a quarter of the resolution) keep the game screen's picture:
// each view is drawn both ways from one state and compared pixel by pixel.
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "GameScreenTestSupport.h"
#include "Draw.h"
#include "Image.h"
#include "KaBillboardMist.h"
#include "KaCameraGameplay.h"
#include "KaCameraManager.h"
#include "KaMistCloud.h"
#include "RenderTexture.h"
#include "Scene.h"

namespace
{
using gamescreentest::GameScreenTest;

constexpr int kW = 1024;
constexpr int kH = 768;

eng::Image Picture()
{
    eng::RenderTexture* target = eng::RenderTexture::create(kW, kH);
    if (target == nullptr)
        return eng::Image();
    target->beginWithClear(eng::Rgba(0, 0, 0, 255));
    eng::Director::instance().getRunningScene()->visit();
    target->end();
    return target->newImage();
}

struct Difference
{
    double mean = 0.0;       // mean absolute difference per channel, 0..255
    double farShare = 0.0;   // share of pixels with a channel off by more than kFar
    int largest = 0;
};
constexpr int kFar = 24;

Difference Compare(const eng::Image& a, const eng::Image& b)
{
    Difference d;
    const std::size_t n = static_cast<std::size_t>(a.width()) * static_cast<std::size_t>(a.height());
    long long sum = 0;
    std::size_t far = 0;
    for (std::size_t i = 0; i < n; ++i)
    {
        int worst = 0;
        for (int c = 0; c < 3; ++c)
        {
            const int diff = std::abs(static_cast<int>(a.data()[i * 4 + c]) - static_cast<int>(b.data()[i * 4 + c]));
            sum += diff;
            worst = std::max(worst, diff);
        }
        far += worst > kFar ? 1 : 0;
        d.largest = std::max(d.largest, worst);
    }
    d.mean = static_cast<double>(sum) / static_cast<double>(n * 3);
    d.farShare = static_cast<double>(far) / static_cast<double>(n);
    return d;
}

class GameScreenPicture : public GameScreenTest
{
protected:
    void SetUp() override
    {
        GameScreenTest::SetUp();
        if (IsSkipped())
            return;
        eng::View::instance().setFrameSize(static_cast<float>(kW), static_cast<float>(kH));
        KaUtils::SetScaleFactors(static_cast<float>(kW), static_cast<float>(kH));
        eng::Director::instance().runWithScene(eng::Scene::create());
    }
    void TearDown() override
    {
        eng::draw::setPlainDrawing(false);
        GameScreenTest::TearDown();
        eng::View::instance().setFrameSize(static_cast<float>(boardtest::kWinW), static_cast<float>(boardtest::kWinH));
    }

    // Draws the view plainly and with the shortcuts (with or without shrunk copies), keeps both
    // for a person to look at.
    Difference DrawBothWays(const std::string& view, bool shrunk)
    {
        eng::draw::setPlainDrawing(true);
        const eng::Image plain = Picture();
        eng::draw::setPlainDrawing(false);
        eng::draw::setShrunkCopiesAllowed(shrunk);
        const eng::Image fast = Picture();
        eng::draw::setShrunkCopiesAllowed(true);
        EXPECT_FALSE(plain.empty());
        EXPECT_EQ(plain.width(), fast.width());
        if (!shrunk)
            return plain.empty() || fast.empty() || plain.width() != fast.width() ? Difference{255.0, 1.0, 255}
                                                                                  : Compare(plain, fast);
        mkdir("screenshots", 0755);
        plain.savePng("screenshots/GameScreenPicture-" + view + "-plain.png", false);
        fast.savePng("screenshots/GameScreenPicture-" + view + "-fast.png", false);
        if (plain.empty() || fast.empty() || plain.width() != fast.width())
            return Difference{255.0, 1.0, 255};
        // The difference four times brighter, to show where it lies.
        eng::Image diff(plain.width(), plain.height());
        for (std::size_t i = 0; i < diff.data().size(); ++i)
            diff.data()[i] = i % 4 == 3 ? 255
                                        : static_cast<std::uint8_t>(std::min(
                                              255, 4 * std::abs(static_cast<int>(plain.data()[i]) -
                                                                static_cast<int>(fast.data()[i]))));
        diff.savePng("screenshots/GameScreenPicture-" + view + "-difference.png", false);
        return Compare(plain, fast);
    }

    KaCameraGameplay* Camera() const
    {
        KaCamera* camera = g_pKaCameraManager != nullptr ? g_pKaCameraManager->GetCurrentCamera() : nullptr;
        return camera != nullptr ? camera->AsCameraGameplay() : nullptr;
    }
};

TEST_F(GameScreenPicture, ViewsOfTheBoardLookTheSameWithTheShortcuts)
{
    SetupOffline({"AiEasy", "AiEasy", "AiEasy", "AiEasy", "AiEasy"});
    SetSetting("bAllowFarOutZoom", "true");
    Enter();
    // Long enough for the mist to have faded in.
    Frames(1300);
    ASSERT_NE(Camera(), nullptr);
    const KaBillboardMist* mist = screen.GetCore().GetMist();
    ASSERT_NE(mist, nullptr);
    ASSERT_GT(mist->GetCloudCount(), 0);

    struct View
    {
        const char* name;
        int zoomLevel;
        float x, y;
    };
    // The start view; the board small (from its quarter-size copy) and the sky around it; close
    // up on a corner, drawn from the full image; the far edge of the world, mostly sky.
    const View views[] = {
        {"start", KaCameraGameplay::kStartZoomLevel, KaCameraGameplay::kStartX, KaCameraGameplay::kStartY},
        {"far", 1, 0.0f, 0.0f},
        {"close", KaCameraGameplay::kZoomLevelCount - 1, -700.0f, 400.0f},
        {"edge", 2, 1900.0f, -1900.0f},
    };
    for (const View& v : views)
    {
        KaCameraGameplay* camera = Camera();
        camera->SetZoomLevel(v.zoomLevel);
        camera->FlyTo(v.x, v.y);
        Frames(90);
        // Merged and cut draws, opaque images unblended and the small mist move no pixel by more
        // than a few steps.
        const Difference exact = DrawBothWays(v.name, false);
        EXPECT_LT(exact.mean, 0.25) << v.name;
        EXPECT_LE(exact.largest, 6) << v.name;
        // A board drawn from a shrunk copy is box-filtered where a direct draw skips texels:
        // thin lines differ a little, the rest not at all.
        const Difference shrunk = DrawBothWays(v.name, true);
        EXPECT_LT(shrunk.mean, 2.0) << v.name;
        EXPECT_LT(shrunk.farShare, 0.03) << v.name << " largest " << shrunk.largest;
        std::printf("%s: exact mean %.3f largest %d; with shrunk copies mean %.3f, %.2f%% over %d, largest %d\n",
                    v.name, exact.mean, exact.largest, shrunk.mean, shrunk.farShare * 100.0, kFar, shrunk.largest);
    }
    Leave();
}

} // namespace
