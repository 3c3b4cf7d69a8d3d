// The layered settings and the safe save of the user layer.
#include "KaConfigManager.h"

#include "CoreTestFiles.h"
#include "KaUtils.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Gives each test its own scratch data root with an Ini folder, so the layer files one test writes
// can't reach another. Tests write the files first, then load them through the singleton or a
// local manager.
class KaConfigManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_sRoot = coretest::MakeScratchDir();
        mkdir((m_sRoot + "/Ini").c_str(), 0755);
        KaUtils::SetDataRoot(m_sRoot.c_str());
    }
    void TearDown() override
    {
        // Also runs after tests that never made the singleton or already deleted it, as
        // LayerPrecedence does, so DeleteInstance has to accept a missing instance.
        KaConfigManager::DeleteInstance();
        // The data root outlives the fixture; left set, it would point later tests at this scratch
        // folder.
        KaUtils::SetDataRoot(nullptr);
    }
    void WriteIni(const char* name, const std::string& text) { coretest::WriteBytes(Ini(name), text); }
    std::string Ini(const char* name) const { return m_sRoot + "/Ini/" + name; }

    std::string m_sRoot;
};
} // namespace

TEST_F(KaConfigManagerTest, LayerPrecedence)
{
    // Key a stands in one file, b in two and c in all three, so each lookup below shows which
    // layer wins: user over local over first.
    WriteIni("_First.ini", "a first\nb first\nc first\nonlyFirst 1");
    WriteIni("_Local.ini", "b local\nc local");
    WriteIni("Settings.ini", "c user");
    KaConfigManager* config = KaConfigManager::CreateInstance();
    EXPECT_EQ(KaConfigManager::CreateInstance(), config);
    EXPECT_EQ(KaConfigManager::GetInstance(), config);
    config->Load();
    EXPECT_STREQ(config->GetString("a", nullptr), "first");
    EXPECT_STREQ(config->GetString("b", nullptr), "local");
    EXPECT_STREQ(config->GetString("c", nullptr), "user");
    EXPECT_EQ(config->Find("missing"), nullptr);
    EXPECT_EQ(config->GetInt("missing", 42), 42);
    EXPECT_EQ(config->GetInt("onlyFirst", 0), 1);
    KaConfigManager::DeleteInstance();
    EXPECT_EQ(KaConfigManager::GetInstance(), nullptr);
}

TEST_F(KaConfigManagerTest, MissingFilesAreEmptyLayers)
{
    KaConfigManager config;
    config.Load();
    EXPECT_EQ(config.GetDefaultsLayer().GetLineCount(), 0);
    EXPECT_FALSE(config.GetBool("bDisplayStats", false));
    EXPECT_STREQ(config.GetString("SkipToState", "Boot"), "Boot");
}

TEST_F(KaConfigManagerTest, SaveWritesOnlyTheUserLayer)
{
    WriteIni("_First.ini", "fVolumeMusic 1.0");
    WriteIni("Settings.ini", "// kept out\nbPlayMusic  true  // note\r\niResolution 800 600\n");
    KaConfigManager config;
    config.Load();
    // The line comes back without its old words but in its old place: the saved text has 1024 768
    // second, not 800 600 1024 768.
    BoConfig::Line* line = config.PrepareUserLine("iResolution");
    BoConfig::AppendIntToLine(line, 1024);
    BoConfig::AppendIntToLine(line, 768);
    // This key exists only in the defaults, so preparing it adds a new line at the end of the user
    // layer and leaves _First.ini alone.
    BoConfig::AppendFloatToLine(config.PrepareUserLine("fVolumeMusic"), 0.5f);
    ASSERT_TRUE(config.Save());
    EXPECT_EQ(coretest::ReadBytes(Ini("Settings.ini")),
              "bPlayMusic true\niResolution 1024 768\nfVolumeMusic 0.500000");
    EXPECT_FALSE(coretest::Exists(Ini("Settings.ini.tmp")));
    EXPECT_EQ(coretest::ReadBytes(Ini("_First.ini")), "fVolumeMusic 1.0");
}

TEST_F(KaConfigManagerTest, FailedSaveKeepsTheOldFile)
{
    WriteIni("Settings.ini", "bPlayMusic true");
    KaConfigManager config;
    config.Load();
    BoConfig::AppendIntToLine(config.PrepareUserLine("iResolution"), 1);
    // A folder where the temporary file would go makes the write fail before the rename.
    mkdir(Ini("Settings.ini.tmp").c_str(), 0755);
    EXPECT_FALSE(config.Save());
    EXPECT_EQ(coretest::ReadBytes(Ini("Settings.ini")), "bPlayMusic true");
    rmdir(Ini("Settings.ini.tmp").c_str());
}

TEST_F(KaConfigManagerTest, UnresolvablePathsAreRefused)
{
    // A data root so long that no settings path fits: nothing is read, nothing is written.
    KaUtils::SetDataRoot(("/tmp/" + std::string(240, 'x')).c_str());
    KaConfigManager config;
    config.Load();
    EXPECT_EQ(config.Find("anything"), nullptr);
    // Gives the user layer a line to write, so the false from Save comes from the path and not
    // from an empty layer.
    config.PrepareUserLine("k");
    EXPECT_FALSE(config.Save());
}

// A settings file past the size limit is refused with a line naming it; the game starts on the
// other files.
TEST_F(KaConfigManagerTest, AnOversizedFileIsRefusedAndTheOthersLoad)
{
    WriteIni("_First.ini", "a first\nb first");
    WriteIni("Settings.ini", "a user");
    WriteIni("_Local.ini", "b local\n");
    // Extends the file with zero bytes to one past the limit. Its start is still a valid b line,
    // so a partial read would show up as b being local.
    ASSERT_EQ(::truncate(Ini("_Local.ini").c_str(), static_cast<off_t>(BoConfig::kMaxFileBytes) + 1), 0);
    KaConfigManager config;
    // Capture has to start before Load, which prints the refusal.
    testing::internal::CaptureStderr();
    config.Load();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find(Ini("_Local.ini") + ": "), std::string::npos) << err;
    EXPECT_NE(err.find("it is not read"), std::string::npos) << err;
    EXPECT_EQ(config.GetLocalLayer().GetLineCount(), 0);
    EXPECT_STREQ(config.GetString("a", nullptr), "user");
    // With the local layer refused whole, b falls through to the defaults.
    EXPECT_STREQ(config.GetString("b", nullptr), "first");
}
