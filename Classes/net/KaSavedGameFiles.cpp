// The three saved-game files under "Save/".
//
// A save replaces three files, and no file system renames three files in one step. So a save
// is a small redo log that keeps the files' names and formats (older saves load unchanged):
//   1. each new file is written whole as "<name>.new" and flushed to the disk, then the folder;
//   2. the empty file "SavedData_Commit" is created and the folder flushed: from this moment the
//      new set is the saved game;
//   3. each "<name>.new" is renamed over "<name>", the folder flushed, the commit file removed.
// Recover, run before every read and every save, finishes step 3 when the commit file is there
// and otherwise removes any "<name>.new" (a save that never reached step 2). A crash therefore
// leaves the complete old set or the complete new one, never a mix.
#include "KaSavedGameFiles.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "BoCsvIn.h"
#include "BoCsvOut.h"
#include "KaUtils.h"
#include "RyString.h"

namespace
{
KaSavedGameFiles::StepHook s_pHook = nullptr;

const char* const kFiles[] = {KaSavedGameFiles::kMessagesFile, KaSavedGameFiles::kServerFile,
                              KaSavedGameFiles::kClientFile};

// The full path of the "Save" folder, without a slash at the end.
bool SaveFolder(std::string& out)
{
    char full[KaUtils::kFullPathSize];
    if (!KaUtils::FullPath(KaUtils::MakeSavePath(KaSavedGameFiles::kServerFile), full, sizeof full))
        return false;
    out = full;
    const std::string::size_type slash = out.rfind('/');
    out = slash == std::string::npos ? std::string(".") : out.substr(0, slash);
    return true;
}

bool Exists(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0;
}

// One file-system step: the hook may fail it; otherwise the step runs. False with errno set.
class Steps
{
public:
    template <typename F> bool Run(const char* what, F&& step)
    {
        if (s_pHook != nullptr)
            if (const int fault = s_pHook(m_iStep++, what))
            {
                errno = fault;
                return false;
            }
        return step();
    }

private:
    int m_iStep = 0;
};

bool SyncFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    const int saved = errno;
    ::close(fd);
    errno = saved;
    return ok;
}

bool WriteAll(int fd, const std::string& text)
{
    const char* p = text.data();
    std::size_t left = text.size();
    while (left > 0)
    {
        const ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
        {
            if (n == 0)
                errno = EIO;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// "<name>.new" written whole and flushed; false with errno set.
bool WriteNewFile(Steps& steps, const std::string& path, const std::string& text)
{
    int fd = -1;
    if (!steps.Run("create", [&] { return (fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644)) >= 0; }))
        return false;
    bool ok = steps.Run("write", [&] { return WriteAll(fd, text); }) &&
              steps.Run("flush", [&] { return ::fsync(fd) == 0; });
    const int saved = errno;
    // A close error may be the first sign of a full disk on some file systems.
    const bool closed = steps.Run("close", [&] {
        const int r = ::close(fd);
        fd = -1;
        return r == 0;
    });
    if (fd >= 0)
        ::close(fd); // the hook failed the step before it ran
    if (ok && !closed)
        return false;
    errno = saved;
    return ok;
}

void SetWhy(std::string* pWhy, const char* file, const char* what, int error)
{
    if (pWhy == nullptr)
        return;
    *pWhy = std::string(file) + " could not be " + what + ": " + std::strerror(error);
}

// The commit file present: puts the new set in place (idempotent: a missing "<name>.new" was
// renamed before). Absent: removes the files of a save that never committed.
bool RecoverIn(const std::string& folder, Steps& steps)
{
    const std::string commit = folder + "/" + KaSavedGameFiles::kCommitFile;
    const bool committed = Exists(commit);
    bool ok = true;
    for (const char* name : kFiles)
    {
        const std::string final = folder + "/" + name;
        const std::string fresh = final + KaSavedGameFiles::kNewSuffix;
        if (!Exists(fresh))
            continue;
        if (committed)
            ok = steps.Run("rename", [&] { return std::rename(fresh.c_str(), final.c_str()) == 0; }) && ok;
        else
            steps.Run("remove", [&] { return ::unlink(fresh.c_str()) == 0; });
    }
    if (!committed)
        return true;
    // The commit file goes only once every new file is in place.
    return ok && steps.Run("flush folder", [&] { return SyncFolder(folder); }) &&
           steps.Run("remove commit", [&] { return ::unlink(commit.c_str()) == 0; }) &&
           steps.Run("flush folder", [&] { return SyncFolder(folder); });
}

void AddRow(BoCsvOut& out, const char* key, std::uint32_t value)
{
    out.AddNewRow();
    out.AppendStringToLastRow(key);
    // Values from 2147483648 up are stored as negative numbers, so 4294967295 is written as -1;
    // ReadValue turns them back.
    out.AppendIntToLastRow(static_cast<int>(value));
}
} // namespace

namespace KaSavedGameFiles
{
std::string IdsText(const char* idKey, std::uint32_t id, std::uint32_t seed, std::uint32_t rngA, std::uint32_t rngB)
{
    BoCsvOut out;
    AddRow(out, idKey, id);
    AddRow(out, "MasterRngSeed", seed);
    AddRow(out, "MasterRngSeedHigh", rngA);
    AddRow(out, "MasterRngSeedLow", rngB);
    return out.ToText();
}

std::string ClearedIdsText(const char* idKey)
{
    BoCsvOut out;
    AddRow(out, idKey, 0);
    AddRow(out, "MasterRngSeed", 0);
    return out.ToText();
}

std::string ClearedMessagesText() { return "0"; }

void SetStepHook(StepHook hook) { s_pHook = hook; }

void Recover()
{
    std::string folder;
    if (!SaveFolder(folder) || !Exists(folder))
        return;
    Steps steps;
    RecoverIn(folder, steps);
}

bool Commit(const Set& set, std::string* pWhy)
{
    std::string folder;
    if (!SaveFolder(folder))
    {
        if (pWhy)
            *pWhy = "the save folder's path is too long";
        return false;
    }
    // "Save/" is created when missing, because leaving a game promises to keep it.
    if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST)
    {
        SetWhy(pWhy, "The folder Save", "made", errno);
        return false;
    }
    Steps steps;
    // An earlier save cut short is finished or dropped first, so that "<name>.new" is ours.
    if (!RecoverIn(folder, steps))
    {
        SetWhy(pWhy, "The saved game", "put in place", errno);
        return false;
    }
    const std::string* const texts[] = {&set.messages, &set.server, &set.client};
    const std::string commit = folder + "/" + kCommitFile;
    auto rollBack = [&](const char* file, const char* what) {
        SetWhy(pWhy, file, what, errno);
        ::unlink(commit.c_str());
        for (const char* name : kFiles)
            ::unlink((folder + "/" + name + kNewSuffix).c_str());
        return false;
    };
    for (int i = 0; i < 3; ++i)
        if (!WriteNewFile(steps, folder + "/" + kFiles[i] + kNewSuffix, *texts[i]))
            return rollBack(kFiles[i], "written");
    if (!steps.Run("flush folder", [&] { return SyncFolder(folder); }))
        return rollBack("The folder Save", "flushed");
    int fd = -1;
    if (!steps.Run("create commit", [&] { return (fd = ::open(commit.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644)) >= 0; }))
        return rollBack(kCommitFile, "made");
    ::close(fd);
    if (!steps.Run("flush folder", [&] { return SyncFolder(folder); }))
        return rollBack("The folder Save", "flushed");
    // Committed: whatever happens now, the next read puts the new set in place.
    RecoverIn(folder, steps);
    return true;
}

bool Load(const char* fileName, BoCsvIn& table, bool indexRows)
{
    Recover();
    char full[KaUtils::kFullPathSize];
    if (!KaUtils::FullPath(KaUtils::MakeSavePath(fileName), full, sizeof full))
        return false;
    if (!table.Load(full))
        return false;
    if (indexRows)
        table.IndexRows();
    return true;
}

bool AnyFilePresent()
{
    Recover();
    std::string folder;
    if (!SaveFolder(folder))
        return false;
    for (const char* name : kFiles)
        if (Exists(folder + "/" + name))
            return true;
    return false;
}

bool ReadValue(const BoCsvIn& table, const char* key, std::uint32_t& value)
{
    const char* pText = table.GetValueByKey(RyHashString(key));
    // An empty value counts as missing, not as 0.
    if (!pText || !pText[0])
        return false;
    char* pEnd = nullptr;
    errno = 0;
    // Base 0 also accepts 0x for hex and reads a leading 0 as octal.
    const long long v = std::strtoll(pText, &pEnd, 0);
    // The range spans signed and unsigned 32-bit values, so both -1 and 4294967295 pass and give
    // the same result, while 4294967296 is refused. The caller's value is untouched on failure.
    if (pEnd == pText || *pEnd != 0 || errno != 0 || v < INT32_MIN || v > UINT32_MAX)
        return false;
    value = static_cast<std::uint32_t>(v);
    return true;
}
} // namespace KaSavedGameFiles
