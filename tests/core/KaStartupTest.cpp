// Start-up settings: the window-size rule, the texture scaler and the start-state name.
#include <gtest/gtest.h>

#include <cstring>

#include "BoConfig.h"
#include "KaStartup.h"
#include "RyString.h"

namespace
{
// One settings line read from text the way the settings files are read.
class OneLine
{
public:
    explicit OneLine(const char* text)
    {
        m_Config.ReadAllLines(reinterpret_cast<const unsigned char*>(text), std::strlen(text));
    }
    const BoConfig::Line* Get(const char* key) const { return m_Config.FindLine(key); }

private:
    BoConfig m_Config;
};

// Usable area 1280 x 1024 less a 4-pixel frame on each side and a 24-pixel caption.
constexpr int kLargestWidth = 1280 - 8;
constexpr int kLargestHeight = 1024 - 8 - 24;

struct SizeCase
{
    const char* settings; // "" when the key is absent
    int width;
    int height;
};

class WindowSizeRule : public ::testing::TestWithParam<SizeCase>
{
};
} // namespace

TEST_P(WindowSizeRule, FollowsResolutionSetting)
{
    const SizeCase& c = GetParam();
    OneLine config(c.settings);
    const KaStartup::WindowSize size =
        KaStartup::WindowSizeFromSettings(config.Get("iResolution"), kLargestWidth, kLargestHeight);
    EXPECT_EQ(size.width, c.width);
    EXPECT_EQ(size.height, c.height);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowSizeRule,
    ::testing::Values(SizeCase{"", 480, 320},                          // no key
                      SizeCase{"iResolution 1000\n", 1000, 320},       // one word: height 0 -> 320
                      SizeCase{"iResolution 1023 767\n", 1020, 764},   // lowered to multiples of 4
                      SizeCase{"iResolution 200 600\n", 480, 600},     // width raised to 480
                      SizeCase{"iResolution 4000 3000\n", 1272, 992},  // limited to the desktop
                      SizeCase{"iResolution\n", 480, 320},             // key without words
                      SizeCase{"iResolution wide tall\n", 480, 320},   // words that are no numbers
                      SizeCase{"iResolution -800 -600\n", 480, 320})); // negative sizes

TEST(WindowSizeRule, LowerBoundComesFirstOnATinyDesktop)
{
    OneLine config("iResolution 1024 768\n");
    // A desktop smaller than the minimum: the limit wins over the minimum, then multiples of 4.
    const KaStartup::WindowSize size = KaStartup::WindowSizeFromSettings(config.Get("iResolution"), 403, 301);
    EXPECT_EQ(size.width, 400);
    EXPECT_EQ(size.height, 300);
    // A request below the minimum is raised even past a smaller desktop.
    OneLine small("iResolution 100 100\n");
    const KaStartup::WindowSize raised = KaStartup::WindowSizeFromSettings(small.Get("iResolution"), 403, 301);
    EXPECT_EQ(raised.width, 480);
    EXPECT_EQ(raised.height, 320);
}

TEST(TextureScaler, ReadsPositiveValuesAndKeepsTheCurrentOtherwise)
{
    const struct
    {
        const char* settings;
        float expected;
    } cases[] = {
        {"", 1.0f},                       // no key
        {"fTextureScaler 2.5\n", 2.5f},   // a value replaces the default
        {"fTextureScaler 0\n", 1.0f},     // would divide by zero
        {"fTextureScaler -2\n", 1.0f},    // would flip and shrink every sprite
        {"fTextureScaler\n", 1.0f},       // no word reads 0
        {"fTextureScaler nan\n", 1.0f},   // not a number
    };
    for (const auto& c : cases)
    {
        OneLine config(c.settings);
        EXPECT_FLOAT_EQ(KaStartup::TextureScalerFromSettings(config.Get("fTextureScaler"), 1.0f), c.expected)
            << "settings: " << c.settings;
    }
}

TEST(StartState, HashesWordOneFoldingCase)
{
    OneLine named("SkipToState Credits\n");
    OneLine lower("SkipToState credits\n");
    OneLine bare("SkipToState\n");
    OneLine none("");
    EXPECT_EQ(KaStartup::StartStateFromSettings(named.Get("SkipToState")), RyHashString("Credits"));
    EXPECT_EQ(KaStartup::StartStateFromSettings(lower.Get("SkipToState")), RyHashString("Credits"));
    EXPECT_EQ(KaStartup::StartStateFromSettings(bare.Get("SkipToState")), 0u);
    EXPECT_EQ(KaStartup::StartStateFromSettings(none.Get("SkipToState")), 0u);
}
