// The three saved-game files under "Save/".
#include "KaSavedGameFiles.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>

#include "BoCsvIn.h"
#include "BoCsvOut.h"
#include "KaUtils.h"
#include "RyString.h"

namespace
{
// The full path of a saved file; "Save/" is created when missing, because leaving a game
// promises to keep it.
bool SavePath(const char* fileName, std::string& out)
{
    char full[KaUtils::kFullPathSize];
    if (!KaUtils::FullPath(KaUtils::MakeSavePath(fileName), full, sizeof full))
        return false;
    out = full;
    // Everything before the last slash is the folder. The test for a position above 0 skips a file
    // directly under the root, where there is no folder to make.
    const std::string::size_type slash = out.rfind('/');
    if (slash != std::string::npos && slash > 0)
    {
        const std::string folder = out.substr(0, slash);
        // A folder that already exists counts as success. mkdir makes one level only, so the
        // parent of the folder must exist.
        if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}

bool WriteTable(const char* fileName, const BoCsvOut& table)
{
    std::string path;
    // When the path or folder fails, the table is not written at all.
    return SavePath(fileName, path) && table.Write(path.c_str());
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
bool WriteIds(const char* fileName, const char* idKey, std::uint32_t id, std::uint32_t seed,
              std::uint32_t rngA, std::uint32_t rngB)
{
    BoCsvOut out;
    AddRow(out, idKey, id);
    AddRow(out, "MasterRngSeed", seed);
    AddRow(out, "MasterRngSeedHigh", rngA);
    AddRow(out, "MasterRngSeedLow", rngB);
    return WriteTable(fileName, out);
}

bool WriteCleared(const char* fileName, const char* idKey)
{
    BoCsvOut out;
    AddRow(out, idKey, 0);
    AddRow(out, "MasterRngSeed", 0);
    return WriteTable(fileName, out);
}

bool WriteMessages(const BoCsvOut& log) { return WriteTable(kMessagesFile, log); }

bool WriteClearedMessages()
{
    BoCsvOut out;
    out.AddNewRow();
    out.AppendIntToLastRow(0);
    return WriteTable(kMessagesFile, out);
}

bool Load(const char* fileName, BoCsvIn& table, bool indexRows)
{
    char full[KaUtils::kFullPathSize];
    // Unlike SavePath, reading does not create the folder.
    if (!KaUtils::FullPath(KaUtils::MakeSavePath(fileName), full, sizeof full))
        return false;
    if (!table.Load(full))
        return false;
    if (indexRows)
        table.IndexRows();
    return true;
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
