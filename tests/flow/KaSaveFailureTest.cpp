// A save that fails when the person quits (a full disk): the game is not left until the person
// has seen why; nothing of the failed save stays on disk, and an older saved game stays whole.
#include "GameScreenTestSupport.h"

#include <cerrno>
#include <unistd.h>
#include <string>

#include "KaGuiAnimWinConfirm.h"
#include "KaGuiAnimWinCoreMainLauncher.h"
#include "KaGuiManager.h"
#include "KaGuiMessage.h"
#include "KaLabelBmFont.h"
#include "KaSavedGameFiles.h"

using gamescreentest::GameScreenTest;
using gamescreentest::WriteFile;

namespace
{
// The write of the first file fails as on a full disk.
int DiskFull(int step, const char*) { return step == 1 ? ENOSPC : 0; }

// The names a save writes, its own and those of its new set and commit.
int SaveFilesPresent(const std::string& folder)
{
    int n = 0;
    for (const char* name : {"SavedData_Messages.csv", "SavedData_Server.csv", "SavedData_Client.csv"})
        for (const std::string& path : {folder + "/" + name, folder + "/" + name + ".new"})
            n += ::access(path.c_str(), F_OK) == 0;
    return n + (::access((folder + "/SavedData_Commit").c_str(), F_OK) == 0);
}

class SaveFailure : public GameScreenTest
{
protected:
    void TearDown() override
    {
        KaSavedGameFiles::SetStepHook(nullptr);
        GameScreenTest::TearDown();
    }
    void Quit()
    {
        KaGuiMessage quit(KaGuiMessage::kEventToListeners, 0);
        quit.AddInt(static_cast<std::int32_t>(KaGuiAnimWinCoreMainLauncher::kEventQuitGame));
        screen.GetCore().OnGuiEvent(quit);
        Frames(30);
    }
    bool Asking()
    {
        KaGuiAnimWinConfirm* w = screen.GetCore().GetSaveFailedWindow();
        return w != nullptr && w->GetVisibility() == KaGuiAnim::kShown;
    }
    std::string Question() { return screen.GetCore().GetSaveFailedWindow()->GetQuestionLabel()->getString(); }
    int Phase() { return screen.GetCore().GetPhase(); }
    // A game of two seats played a little, then quit while the disk is full.
    void QuitOnAFullDisk()
    {
        SetupOffline({"AiEasy", "Human"});
        Enter();
        ASSERT_TRUE(PlayToSettled(200));
        KaSavedGameFiles::SetStepHook(&DiskFull);
        Quit();
        ASSERT_TRUE(Asking());
    }
};

// No earlier save: the question names the cause; Cancel goes back to the game, whose next quit
// (with room on the disk again) saves it.
TEST_F(SaveFailure, IsShownAndCancelGoesBackToTheGame)
{
    ASSERT_NO_FATAL_FAILURE(QuitOnAFullDisk());
    EXPECT_NE(Question().find("could not be saved"), std::string::npos) << Question();
    EXPECT_NE(Question().find("No space left on device"), std::string::npos) << Question();
    EXPECT_EQ(Phase(), KaFsmStateMainCore::PhasePlaying);
    EXPECT_EQ(SaveFilesPresent(root + "/Save"), 0);

    screen.GetCore().GetSaveFailedWindow()->SendCancel();
    Frames(30);
    EXPECT_FALSE(Asking());
    EXPECT_EQ(Phase(), KaFsmStateMainCore::PhasePlaying);
    auto* launcher = static_cast<KaGuiAnimWinCoreMainLauncher*>(g_pKaGuiManagerInGame->FindGui(screen.GetCore().GetLauncherId()));
    EXPECT_EQ(launcher->GetMenuState(), KaGuiAnimWinCoreMainLauncher::kStatePlaying);

    KaSavedGameFiles::SetStepHook(nullptr);
    Quit();
    EXPECT_FALSE(Asking());
    EXPECT_NE(Phase(), KaFsmStateMainCore::PhasePlaying);
    Leave();
    EXPECT_TRUE(KaGameGlobals::SavedGameExists());
}

// An older saved game: Ok leaves without a save, and the older files are as they were.
TEST_F(SaveFailure, OkLeavesWithoutASaveAndTheOlderSavedGameStays)
{
    WriteFile(Save("SavedData_Server.csv"), "_hServerId,5\nMasterRngSeed,7\nMasterRngSeedHigh,1\nMasterRngSeedLow,2");
    WriteFile(Save("SavedData_Client.csv"), "_hClientId,3\nMasterRngSeed,7\nMasterRngSeedHigh,1\nMasterRngSeedLow,2");
    WriteFile(Save("SavedData_Messages.csv"), "ServerId,ClientId,MsgType,MsgNumber,MsgLength\n5,3,0,0,0\n5,-1,4,0,0");
    const std::string older = SavedFiles();
    ASSERT_NO_FATAL_FAILURE(QuitOnAFullDisk());
    screen.GetCore().GetSaveFailedWindow()->SendOk();
    Frames(2);
    EXPECT_NE(Phase(), KaFsmStateMainCore::PhasePlaying);
    Leave();
    EXPECT_EQ(SavedFiles(), older);
    EXPECT_EQ(SaveFilesPresent(root + "/Save"), 3);
}
} // namespace
