// Fuzzes the saved-game loader: the input is split at NUL bytes into the server, client and
// message files, written under a private data root (beside the game's own tables), and loaded
// by replay.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "KaGameGlobals.h"
#include "KaUtils.h"

namespace
{
std::string g_Root;
const char* const kFiles[3] = {"SavedData_Server.csv", "SavedData_Client.csv", "SavedData_Messages.csv"};

void RemoveRoot()
{
    for (const char* pFile : kFiles)
        ::unlink((g_Root + "/Save/" + pFile).c_str());
    ::rmdir((g_Root + "/Save").c_str());
    ::unlink((g_Root + "/Csv").c_str());
    ::rmdir(g_Root.c_str());
}

void Setup()
{
    // In memory where the machine has it: every input rewrites the three files.
    char shm[] = "/dev/shm/vorstal-fuzz-save-XXXXXX";
    char tmp[] = "/tmp/vorstal-fuzz-save-XXXXXX";
    const char* dir = mkdtemp(shm);
    if (dir == nullptr)
        dir = mkdtemp(tmp);
    if (dir == nullptr)
        std::abort();
    g_Root = dir;
    ::mkdir((g_Root + "/Save").c_str(), 0755);
    // The game's tables, so a replay gets past the table check to the saved game itself.
    if (::symlink(VORSTAL_SOURCE_DIR "/Resources/Csv", (g_Root + "/Csv").c_str()) != 0)
        std::abort();
    KaUtils::SetDataRoot(g_Root.c_str());
    std::atexit(RemoveRoot);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (g_Root.empty())
        Setup();
    std::string parts[3];
    int part = 0;
    for (std::size_t i = 0; i < size; ++i)
    {
        if (data[i] == 0 && part < 2)
            ++part;
        else
            parts[part] += static_cast<char>(data[i]);
    }
    for (int i = 0; i < 3; ++i)
        std::ofstream(g_Root + "/Save/" + kFiles[i], std::ios::binary | std::ios::trunc) << parts[i];
    KaGameGlobals::SavedGameExists();
    KaGameGlobals::LoadSavedGame(1.0f / 60.0f);
    KaGameGlobals::Deinit();
    return 0;
}
