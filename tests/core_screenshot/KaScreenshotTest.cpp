// A screenshot of a known scene: the file's folder, name pattern, RGB form and pixels.
#include "KaUtils.h"

#include "Director.h"
#include "Image.h"
#include "Layer.h"
#include "RefCounted.h"
#include "Scene.h"
#include "View.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>
#include "../support/NeededTool.h"

namespace
{
constexpr int kWidth = 160;
constexpr int kHeight = 120;

std::vector<std::string> ListFolder(const std::string& dir)
{
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str()))
    {
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.')
                names.push_back(e->d_name);
        closedir(d);
    }
    return names;
}

// '#' stands for one decimal digit; every other character must match itself.
bool MatchesPattern(const std::string& text, const std::string& pattern)
{
    if (text.size() != pattern.size())
        return false;
    for (std::size_t i = 0; i < text.size(); ++i)
        if (pattern[i] == '#' ? !(text[i] >= '0' && text[i] <= '9') : text[i] != pattern[i])
            return false;
    return true;
}

class KaScreenshotTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        eng::View& view = eng::View::instance();
        if (!view.isOpen())
        {
            view.setFrameSize(kWidth, kHeight);
            if (!view.open(true))
                VORSTAL_NEEDS("a video driver");
        }
        char pattern[] = "/tmp/vorstal_screenshot_XXXXXX";
        m_sDir = mkdtemp(pattern);
        ASSERT_EQ(chdir(m_sDir.c_str()), 0);
    }
    void TearDown() override { eng::ReleasePool::instance().drain(); }

    std::string m_sDir;
};
} // namespace

TEST_F(KaScreenshotTest, SavesTheRunningSceneAsRgbPng)
{
    // Red on the left half, green in the top-right quarter, the rest the black window.
    eng::Scene* scene = eng::Scene::create();
    eng::ColorLayer* red = eng::ColorLayer::create(eng::Rgba(255, 0, 0, 255), kWidth / 2.0f, kHeight);
    eng::ColorLayer* green = eng::ColorLayer::create(eng::Rgba(0, 255, 0, 255), kWidth / 2.0f, kHeight / 2.0f);
    green->setPosition(kWidth / 2.0f, kHeight / 2.0f); // y up: the upper half
    scene->addChild(red);
    scene->addChild(green);
    eng::Director::instance().runWithScene(scene);

    ASSERT_TRUE(KaUtils::TakeScreenshot());
    const std::vector<std::string> files = ListFolder(m_sDir + "/Screenshots");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_TRUE(MatchesPattern(files[0], "Vorstal-####_##_##__##.##.##.png")) << files[0];

    const std::string path = m_sDir + "/Screenshots/" + files[0];
    std::ifstream in(path, std::ios::binary);
    char header[26] = {};
    in.read(header, sizeof header);
    EXPECT_EQ(header[25], 2) << "PNG colour type 2 is RGB without alpha";

    eng::Image image;
    ASSERT_TRUE(image.loadFile(path));
    EXPECT_EQ(image.width(), kWidth);
    EXPECT_EQ(image.height(), kHeight);
    EXPECT_EQ(image.pixel(20, 60), 0xFF0000FFu);        // left half
    EXPECT_EQ(image.pixel(120, 20), 0x00FF00FFu);       // top right (rows from the top)
    EXPECT_EQ(image.pixel(120, 100), 0x000000FFu);      // bottom right

    // A second shot within the same second overwrites the first: pairs of shots until both of a
    // pair fall in one second (the first pair, but for a tick of the clock between them).
    bool sameSecond = false;
    for (int attempt = 0; attempt < 5 && !sameSecond; ++attempt)
    {
        for (const std::string& name : ListFolder(m_sDir + "/Screenshots"))
            std::remove((m_sDir + "/Screenshots/" + name).c_str());
        const std::time_t start = std::time(nullptr);
        ASSERT_TRUE(KaUtils::TakeScreenshot());
        ASSERT_TRUE(KaUtils::TakeScreenshot());
        sameSecond = std::time(nullptr) == start;
        if (sameSecond)
        {
            EXPECT_EQ(ListFolder(m_sDir + "/Screenshots").size(), 1u);
        }
    }
    EXPECT_TRUE(sameSecond) << "no two shots fell in one second";
}

TEST_F(KaScreenshotTest, ExistingFolderIsFine)
{
    ASSERT_EQ(system("mkdir -p Screenshots"), 0);
    eng::Director::instance().runWithScene(eng::Scene::create());
    EXPECT_TRUE(KaUtils::TakeScreenshot());
    EXPECT_EQ(ListFolder(m_sDir + "/Screenshots").size(), 1u);
}
