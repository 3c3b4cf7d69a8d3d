// Data-path builders, full-path resolution, scale factors and the seeded hash.
#include "KaUtils.h"

#include "RyString.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
class KaUtilsPaths : public ::testing::Test
{
protected:
    // The resolver and the root are global to the process; left set, they would change the paths
    // seen by later tests.
    void TearDown() override
    {
        KaUtils::SetPathResolver(nullptr);
        KaUtils::SetDataRoot(nullptr);
    }
};

bool FakeResolver(const char* relative, char* out, std::size_t size)
{
    // snprintf returns the length the whole text needs without its terminator, so a result equal
    // to size already means the text was cut.
    return std::snprintf(out, size, "/fake/%s", relative) < static_cast<int>(size);
}
} // namespace

TEST_F(KaUtilsPaths, BuildersUseTheFixedPrefixes)
{
    struct Case { char* (*make)(const char*); const char* expected; };
    const Case cases[] = {
        {KaUtils::MakeSavePath, "Save/f.x"},         {KaUtils::MakeTexturePath, "Textures/f.x"},
        {KaUtils::MakeSoundPath, "Sounds/f.x"},      {KaUtils::MakeCsvPath, "Csv/f.x"},
        {KaUtils::MakeIniPath, "Ini/f.x"},           {KaUtils::MakeParticlePath, "Particles/f.x"},
        {KaUtils::MakeFontPath, "Fonts/f.x"},        {KaUtils::MakeScreenshotPath, "Screenshots/f.x"},
        {KaUtils::MakeScriptPath, "Scripts/f.x"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(c.make("f.x"), c.expected);
    // One shared buffer: the next builder call replaces the text.
    char* first = KaUtils::MakeSavePath("a");
    // Callers that need two built paths at once must copy the first, since first now reads Csv/b
    // as well.
    char* second = KaUtils::MakeCsvPath("b");
    EXPECT_EQ(first, second);
    EXPECT_STREQ(first, "Csv/b");
    // A null name adds nothing and leaves the bare prefix.
    EXPECT_STREQ(KaUtils::MakeSavePath(nullptr), "Save/");
    // A percent sign in a name is text, not a conversion.
    EXPECT_STREQ(KaUtils::MakeCsvPath("100%s.csv"), "Csv/100%s.csv");
}

TEST_F(KaUtilsPaths, OverlongNamesAreRefusedNotCut)
{
    const std::string name(255, 'n'); // 5 + 255 characters and the terminator need 261 bytes
    EXPECT_STREQ(KaUtils::MakeSavePath(name.c_str()), "");
    // One character less is the longest name that fits: 5 + 254 = 259 characters, and the
    // terminator makes 260 bytes.
    const std::string fits(254, 'n');
    EXPECT_EQ(std::strlen(KaUtils::MakeSavePath(fits.c_str())), 259u);
}

TEST_F(KaUtilsPaths, FullPathThroughRootOrResolver)
{
    char out[KaUtils::kFullPathSize];
    // Without a root or a resolver the relative path passes through as it is.
    EXPECT_TRUE(KaUtils::FullPath("Ini/a.ini", out, sizeof out));
    EXPECT_STREQ(out, "Ini/a.ini");
    KaUtils::SetDataRoot("/opt/game/Resources");
    EXPECT_TRUE(KaUtils::FullPath("Ini/a.ini", out, sizeof out));
    EXPECT_STREQ(out, "/opt/game/Resources/Ini/a.ini");
    // A root that already ends in a slash must not get a second one.
    KaUtils::SetDataRoot("/opt/game/Resources/");
    EXPECT_TRUE(KaUtils::FullPath("Csv/b.csv", out, sizeof out));
    EXPECT_STREQ(out, "/opt/game/Resources/Csv/b.csv");
    // An absolute path bypasses the root that is still set.
    EXPECT_TRUE(KaUtils::FullPath("/abs/c.csv", out, sizeof out));
    EXPECT_STREQ(out, "/abs/c.csv");
    EXPECT_FALSE(KaUtils::FullPath("", out, sizeof out));
    EXPECT_FALSE(KaUtils::FullPath(nullptr, out, sizeof out));

    // The root has 251 characters; a slash and the 9 of Ini/a.ini bring the path to 261, too long
    // for out. The refusal must also empty out, which still holds the previous path.
    KaUtils::SetDataRoot(("/" + std::string(250, 'r')).c_str());
    EXPECT_FALSE(KaUtils::FullPath("Ini/a.ini", out, sizeof out));
    EXPECT_STREQ(out, "");

    // The overlong root is still set, so the success below shows that the resolver takes
    // precedence over it.
    KaUtils::SetPathResolver(FakeResolver);
    EXPECT_TRUE(KaUtils::FullPath("Csv/d.csv", out, sizeof out));
    EXPECT_STREQ(out, "/fake/Csv/d.csv");
    // The prefix /fake/ and 252 characters make 258. The resolver reports failure but has already
    // written cut text into out, so FullPath has to clear it.
    EXPECT_FALSE(KaUtils::FullPath(std::string(252, 'x').c_str(), out, sizeof out));
    EXPECT_STREQ(out, "");
}

TEST(KaUtils, ScaleFactorsFromTheWindow)
{
    // The factors are relative to a 1024 x 768 window: 2048 / 1024 = 2 and 384 / 768 = 0.5.
    KaUtils::SetScaleFactors(2048.0f, 384.0f);
    EXPECT_EQ(KaUtils::GetScaleX(), 2.0f);
    EXPECT_EQ(KaUtils::GetScaleY(), 0.5f);
    EXPECT_EQ(g_fKaScreenScaleY, 0.5f);
    // Puts the global factors back to 1 for whatever runs next.
    KaUtils::SetScaleFactors(1024.0f, 768.0f);
    EXPECT_EQ(KaUtils::GetScaleY(), 1.0f);
}

TEST(KaUtils, HashStringWithSeed)
{
    EXPECT_EQ(KaUtils::HashStringWithSeed(5, ""), 5u);
    EXPECT_EQ(KaUtils::HashStringWithSeed(5, nullptr), 5u);
    // The seed is combined by XOR, so a seed of all ones flips every bit of the plain hash.
    EXPECT_EQ(KaUtils::HashStringWithSeed(0xFFFFFFFFu, "a"), ~0xE40C292Cu);
    // Upper and lower case hash alike, so Shell with seed 7 matches the hash of shell XOR 7.
    EXPECT_EQ(KaUtils::HashStringWithSeed(7, "Shell"), 7u ^ RyHashString("shell"));
}
