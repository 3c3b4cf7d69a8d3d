// The console's scene save: "Save/LastDungeon.csv" and the script manager's files.
#include "KaSceneSaveContext.h"

#include "KaScriptManager.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace
{
// Formats into a path buffer; false (and "") when the text does not fit.
bool FormatPath(char* out, const char* format, ...) __attribute__((format(printf, 2, 3)));
bool FormatPath(char* out, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(out, KaSceneSaveContext::kPathSize, format, args);
    va_end(args);
    if (n < 0 || static_cast<std::size_t>(n) >= KaSceneSaveContext::kPathSize)
    {
        out[0] = 0;
        return false;
    }
    return true;
}
} // namespace

bool KaSceneSaveContext::Save()
{
    FormatPath(aDirectoryPath, "%s", kSceneFolder);
    // A folder that exists already is fine; one that cannot be made shows up as a failed write.
    ::mkdir(kSaveFolder, 0755);
    ::mkdir(aDirectoryPath, 0755);

    table.Clear();
    table.AddNewRow();
    table.AppendStringToLastRow("sLastDungeonPath");
    table.AppendStringToLastRow("iLastLevelId");
    table.AddNewRow();
    table.AppendStringToLastRow(aDirectoryPath);
    table.AppendIntToLastRow(iLevelId);
    bool ok = FormatPath(aFilePath, "%s", kLastDungeonFile) && WriteTable();
    table.Clear();

    if (g_pKaScriptManager != nullptr)
        ok = g_pKaScriptManager->Save(*this) && ok;
    return ok;
}

bool KaSceneSaveContext::MakeFilePath(int iIndex, const char* pName)
{
    aFilePath[0] = 0;
    // Without a folder the path would start at the root of the file system.
    if (aDirectoryPath[0] == 0 || pName == nullptr || pName[0] == 0 || std::strchr(pName, '/') != nullptr)
        return false;
    return FormatPath(aFilePath, "%s/%i_%s.csv", aDirectoryPath, iIndex, pName);
}

bool KaSceneSaveContext::WriteTable() const { return aFilePath[0] != 0 && table.Write(aFilePath); }
