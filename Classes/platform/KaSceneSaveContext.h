// One scene save of the developer console: the folder, the file path being written and a table.
#pragma once

#include "BoCsvOut.h"

#include <cstddef>

// Built by the console for each save and released after it. Paths are relative to the working
// directory.
class KaSceneSaveContext
{
public:
    static constexpr std::size_t kPathSize = 128;
    static constexpr const char* kSaveFolder = "Save/";
    static constexpr const char* kSceneFolder = "Save/TempPathName";
    static constexpr const char* kLastDungeonFile = "Save/LastDungeon.csv";

    // Points the context at the scene folder, creates the folders, writes "Save/LastDungeon.csv"
    // and the script manager's files (when the manager exists). True when every file was written.
    bool Save();

    // Forms "<folder>/<index>_<name>.csv" in the file-path buffer. A name with a '/' (which
    // could leave the folder), an empty folder or a path that does not fit is refused: false, "".
    bool MakeFilePath(int iIndex, const char* pName);
    // Writes the table to the file-path buffer; false when nothing was written.
    bool WriteTable() const;

    char aDirectoryPath[kPathSize] = "";
    char aFilePath[kPathSize] = "";
    // Nothing in the game gives the scene a level yet.
    int iLevelId = 0;
    BoCsvOut table;
};
