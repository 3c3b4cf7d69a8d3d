// A save cut short at each of its file-system steps, by a kill (the saving process ends there,
// in a child process) or by a full disk (the step fails with ENOSPC): Continue then gives the
// complete older saved game or the complete newer one, and the computer seats play it on.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "KaAiPlayers.h"
#include "KaGameClient.h"
#include "KaGameGlobals.h"
#include "KaGameMessage.h"
#include "KaGameServer.h"
#include "KaGameState.h"
#include "KaNetworkComms.h"
#include "KaSavedGameFiles.h"
#include "KaUtils.h"

namespace
{
constexpr float kDt = 1.0f / 60.0f;
constexpr int kKilled = 40;
constexpr int kFinished = 41;
// No answer from the child (it crashed, or the load failed).
constexpr std::uint64_t kNoDigest = 0;

int g_iStopAt = -1;
int g_iStopErrno = 0; // 0: the process ends at the step; else the step fails with it
bool g_bStepReached = false;

int StopAtStep(int step, const char*)
{
    if (step != g_iStopAt)
        return 0;
    g_bStepReached = true;
    if (g_iStopErrno == 0)
        ::_exit(kKilled);
    return g_iStopErrno;
}

// Runs the function in a child process and hands back the number it wrote, or kNoDigest.
std::uint64_t InChild(const std::function<std::uint64_t()>& run, int* pStatus = nullptr)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return kNoDigest;
    const pid_t pid = ::fork();
    if (pid == 0)
    {
        ::close(fds[0]);
        const std::uint64_t v = run();
        if (::write(fds[1], &v, sizeof v) != sizeof v)
            ::_exit(2);
        ::_exit(kFinished);
    }
    ::close(fds[1]);
    std::uint64_t v = kNoDigest;
    if (::read(fds[0], &v, sizeof v) != sizeof v)
        v = kNoDigest;
    ::close(fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (pStatus)
        *pStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return v;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> FolderNames(const std::string& folder)
{
    std::vector<std::string> names;
    if (DIR* d = ::opendir(folder.c_str()))
    {
        while (const dirent* e = ::readdir(d))
            if (e->d_name[0] != '.')
                names.push_back(e->d_name);
        ::closedir(d);
    }
    return names;
}

class SavedGameCrash : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char dir[] = "/tmp/vorstal-crash-XXXXXX";
        ASSERT_NE(::mkdtemp(dir), nullptr);
        root = dir;
        ASSERT_EQ(::symlink(VORSTAL_SOURCE_DIR "/Resources/Csv", (root + "/Csv").c_str()), 0);
        KaUtils::SetDataRoot(root.c_str());
    }
    void TearDown() override
    {
        KaSavedGameFiles::SetStepHook(nullptr);
        KaGameGlobals::Deinit();
        KaGameState::SetPlayerMakers(nullptr, nullptr, nullptr);
        KaUtils::SetDataRoot("");
        std::system(("rm -rf " + root).c_str());
    }

    std::string Folder() const { return root + "/Save"; }

    // A new game of two easy computer seats, played for some frames.
    void NewGame(std::uint32_t serverId, std::uint32_t seed, int frames)
    {
        KaGameGlobals::Deinit();
        KaAiPlayers::Register();
        KaGameGlobals::CreateNetworkCommsOffline();
        KaGameServer* server = KaGameGlobals::CreateServerForLoadGame(serverId, seed);
        KaGameClient* client = KaGameGlobals::CreateClient();
        client->ConnectToServer("");
        client->RequestSeatAiEasy();
        client->RequestSeatAiEasy();
        KaGameMessage start(server->GetServerId(), KaGameMessage::kAllClients, KaGameMessage::CliStartGame);
        KaGameGlobals::GetNetworkComms()->SendMessageToServer(start);
        Play(frames);
    }
    static void Play(int frames)
    {
        for (int i = 0; i < frames && KaGameGlobals::GetServer()->GetGameState()->m_iWinner <= 0; ++i)
            KaGameGlobals::Update(kDt);
    }

    // In a child: Continue, then the seats play on. The loaded digest, or kNoDigest when the
    // load was refused or the game did not go on.
    static std::uint64_t ContinueAndPlayOn()
    {
        return InChild([] {
            KaGameGlobals::Deinit();
            KaAiPlayers::Register();
            if (!KaGameGlobals::LoadSavedGame(kDt))
                return kNoDigest;
            const std::uint64_t loaded = KaGameGlobals::GetLoadedDigest();
            const KaGameServer& server = *KaGameGlobals::GetServer();
            const int rows = server.GetMessageLog().GetRowCount();
            Play(1500);
            const bool goesOn = server.GetMessageLog().GetRowCount() >= rows + 5 || server.GetGameState()->m_iWinner > 0;
            return goesOn ? loaded : kNoDigest;
        });
    }

    // The three files as they are, to put back before each try.
    std::vector<std::string> Snapshot() const
    {
        return {ReadFile(Folder() + "/SavedData_Messages.csv"), ReadFile(Folder() + "/SavedData_Server.csv"),
                ReadFile(Folder() + "/SavedData_Client.csv")};
    }
    void Restore(const std::vector<std::string>& files) const
    {
        std::system(("rm -rf " + Folder()).c_str());
        if (files.empty())
            return;
        ::mkdir(Folder().c_str(), 0755);
        const char* names[] = {"SavedData_Messages.csv", "SavedData_Server.csv", "SavedData_Client.csv"};
        for (int i = 0; i < 3; ++i)
            std::ofstream(Folder() + "/" + names[i], std::ios::binary) << files[i];
    }

    // For every step of the save of the running game over `older` (empty: no saved game), cut
    // short there: Continue gives the older or the newer game, and it plays on. A failed step
    // reports its reason and leaves the older files as they were, with nothing beside them.
    void CutEachStep(const std::vector<std::string>& older, std::uint64_t olderDigest, int stopErrno)
    {
        Restore(older);
        int status = 0;
        InChild([] { return static_cast<std::uint64_t>(KaGameGlobals::SaveGame()); }, &status);
        ASSERT_EQ(status, kFinished);
        const std::uint64_t newerDigest = ContinueAndPlayOn();
        ASSERT_NE(newerDigest, kNoDigest);
        ASSERT_NE(newerDigest, olderDigest);

        int sawOlder = 0, sawNewer = 0;
        for (int step = 0;; ++step)
        {
            SCOPED_TRACE("cut before step " + std::to_string(step));
            Restore(older);
            g_iStopAt = step;
            g_iStopErrno = stopErrno;
            g_bStepReached = false;
            bool saved = false;
            std::string why;
            if (stopErrno == 0)
            {
                InChild(
                    [] {
                        KaSavedGameFiles::SetStepHook(&StopAtStep);
                        return static_cast<std::uint64_t>(KaGameGlobals::SaveGame());
                    },
                    &status);
                if (status == kFinished)
                    break; // the save has fewer steps
                ASSERT_EQ(status, kKilled);
            }
            else
            {
                KaSavedGameFiles::SetStepHook(&StopAtStep);
                saved = KaGameGlobals::SaveGame(&why);
                KaSavedGameFiles::SetStepHook(nullptr);
                if (!g_bStepReached)
                    break;
                if (!saved)
                {
                    EXPECT_NE(why.find("No space left on device"), std::string::npos) << why;
                    EXPECT_EQ(Snapshot(), older.empty() ? std::vector<std::string>(3) : older);
                    EXPECT_EQ(FolderNames(Folder()).size(), older.size());
                }
            }
            bool gotOlder = false;
            if (older.empty())
                gotOlder = !KaGameGlobals::SavedGameOffered();
            const std::uint64_t got = gotOlder ? kNoDigest : ContinueAndPlayOn();
            gotOlder = gotOlder || (!older.empty() && got == olderDigest);
            const bool gotNewer = !gotOlder && got == newerDigest;
            EXPECT_TRUE(gotOlder || gotNewer) << "Continue gave neither the older nor the newer game";
            if (stopErrno != 0)
            {
                EXPECT_EQ(gotNewer, saved) << "a failed save must keep the older game, a reported one the newer";
            }
            sawOlder += gotOlder;
            sawNewer += gotNewer;
        }
        // Both sides of the commit were cut.
        EXPECT_GT(sawOlder, 0);
        EXPECT_GT(sawNewer, 0);
    }

    std::string root;
};

TEST_F(SavedGameCrash, ANewGameSavedOverAnOlderOne)
{
    NewGame(0xA0A0A0A0u, 0x1111u, 400);
    ASSERT_TRUE(KaGameGlobals::SaveGame());
    const std::vector<std::string> older = Snapshot();
    const std::uint64_t olderDigest = ContinueAndPlayOn();
    ASSERT_NE(olderDigest, kNoDigest);
    NewGame(0xB0B0B0B0u, 0x2222u, 300);
    CutEachStep(older, olderDigest, 0);
    CutEachStep(older, olderDigest, ENOSPC);
}

TEST_F(SavedGameCrash, TheSameGameSavedAgain)
{
    NewGame(0xC0C0C0C0u, 0x3333u, 300);
    ASSERT_TRUE(KaGameGlobals::SaveGame());
    const std::vector<std::string> older = Snapshot();
    const std::uint64_t olderDigest = ContinueAndPlayOn();
    ASSERT_NE(olderDigest, kNoDigest);
    Play(300);
    CutEachStep(older, olderDigest, 0);
    CutEachStep(older, olderDigest, ENOSPC);
}

TEST_F(SavedGameCrash, AFirstSaveCutShortLeavesNoSavedGame)
{
    NewGame(0xD0D0D0D0u, 0x4444u, 200);
    CutEachStep({}, kNoDigest, 0);
    CutEachStep({}, kNoDigest, ENOSPC);
}
} // namespace
