// The console's scene save: the exact files it writes and the paths it refuses.
#include <gtest/gtest.h>

#include <string>

#include "KaSceneSaveContext.h"
#include "KaScript.h"
#include "KaScriptManager.h"
#include "ScriptTestFiles.h"

using scripttest::ReadText;
using scripttest::WriteText;

namespace
{
// Writes one file of its own through the context, as a script class would.
class SavingScript : public KaScript
{
public:
    // _iScriptId is a member of the base class, so it is set in the body and not in the
    // initializer list.
    SavingScript(int type, int id) : m_iType(type) { _iScriptId = id; }
    void Update(float) override {}
    int GetType() const override { return m_iType; }
    void Save(KaSceneSaveContext& context) override
    {
        // The table belongs to the context and is reused, so rows from the previous file would
        // otherwise end up in this one.
        context.table.Clear();
        context.table.AppendIntToLastRow(_iScriptId);
        // A refused path leaves nothing to write to, so the write is skipped.
        if (context.MakeFilePath(_iScriptId, "Script"))
            context.WriteTable();
    }

private:
    int m_iType;
};

class SceneSaveTest : public ::testing::Test
{
protected:
    // Also deletes the scripts a test handed to the manager, and runs as well after tests that
    // made no manager.
    void TearDown() override { KaScriptManager::DeleteInstance(); }
    scripttest::WorkingFolder folder;
};

TEST_F(SceneSaveTest, EmptyManagerWritesTheThreeTables)
{
    KaScriptManager::CreateInstance();
    KaSceneSaveContext context;
    EXPECT_TRUE(context.Save());
    // Save sets the folder itself; a new context starts with none.
    EXPECT_STREQ(context.aDirectoryPath, "Save/TempPathName");
    // Rows are joined by line feeds with none after the last. The level is 0 as the context's
    // default.
    EXPECT_EQ(ReadText("Save/LastDungeon.csv"), "sLastDungeonPath,iLastLevelId\nSave/TempPathName,0");
    EXPECT_EQ(ReadText("Save/TempPathName/0_KaScriptManager.csv"), "_iScriptIdAssigner,1000");
    EXPECT_EQ(ReadText("Save/TempPathName/0_PeScriptList.csv"), "iType,_iScriptId");
}

TEST_F(SceneSaveTest, ScriptsAreListedInOrderAndSaveTheirOwnFiles)
{
    KaScriptManager::CreateInstance();
    // The manager takes ownership, so the test never deletes these.
    g_pKaScriptManager->AddScript(new SavingScript(3, 1001));
    g_pKaScriptManager->AddScript(new SavingScript(5, 1002));
    KaSceneSaveContext context;
    // The level reaches only the LastDungeon.csv row: the list's file name below still begins with
    // 0.
    context.iLevelId = 4;
    EXPECT_TRUE(context.Save());
    EXPECT_EQ(ReadText("Save/LastDungeon.csv"), "sLastDungeonPath,iLastLevelId\nSave/TempPathName,4");
    // One row per script, type before id, in the order they were added.
    EXPECT_EQ(ReadText("Save/TempPathName/0_PeScriptList.csv"), "iType,_iScriptId\n3,1001\n5,1002");
    EXPECT_EQ(ReadText("Save/TempPathName/1001_Script.csv"), "1001");
    EXPECT_EQ(ReadText("Save/TempPathName/1002_Script.csv"), "1002");
}

TEST_F(SceneSaveTest, WithoutAManagerOnlyTheSceneFileIsWritten)
{
    KaSceneSaveContext context;
    EXPECT_TRUE(context.Save());
    EXPECT_EQ(ReadText("Save/LastDungeon.csv"), "sLastDungeonPath,iLastLevelId\nSave/TempPathName,0");
    // ReadText returns "<missing>" for a file that does not exist. A scene without a manager still
    // counts as a successful save.
    EXPECT_EQ(ReadText("Save/TempPathName/0_KaScriptManager.csv"), "<missing>");
}

// A file where the folder should be: the save reports failure and nothing crashes.
TEST_F(SceneSaveTest, BlockedFolderFailsQuietly)
{
    // A plain file named Save takes the place of the folder, so no path below it can be created.
    WriteText("Save", "not a folder");
    KaScriptManager::CreateInstance();
    KaSceneSaveContext context;
    EXPECT_FALSE(context.Save());
    // The blocking file keeps its content: the save does not replace it to make room.
    EXPECT_EQ(ReadText("Save"), "not a folder");
}

TEST_F(SceneSaveTest, FilePathsStayInsideTheFolder)
{
    KaSceneSaveContext context;
    EXPECT_FALSE(context.MakeFilePath(0, "Name")) << "no folder yet: the path would start at /";
    // Sets the folder by hand, as Save would, so that MakeFilePath can be tested alone.
    std::snprintf(context.aDirectoryPath, sizeof context.aDirectoryPath, "%s", KaSceneSaveContext::kSceneFolder);
    EXPECT_TRUE(context.MakeFilePath(2, "Name"));
    EXPECT_STREQ(context.aFilePath, "Save/TempPathName/2_Name.csv");
    // A name too long for the path is refused and not cut short, since a shortened name could hit
    // another file.
    const std::string tooLong(120, 'x');
    for (const char* name : {"../../Escape", "a/b", "", tooLong.c_str()})
    {
        EXPECT_FALSE(context.MakeFilePath(0, name)) << name;
        // The first refusal follows a good path, so this shows that the old path is wiped.
        // Otherwise WriteTable would write over 2_Name.csv.
        EXPECT_STREQ(context.aFilePath, "");
        EXPECT_FALSE(context.WriteTable());
    }
}
} // namespace
