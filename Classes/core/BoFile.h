// Owner of an open standard file handle, and the write-then-rename replacement of a file.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

class BoFile
{
public:
    BoFile() = default;
    explicit BoFile(std::FILE* file) : m_pFile(file) {}
    BoFile(const BoFile&) = delete;
    BoFile& operator=(const BoFile&) = delete;
    // Closes the file when one is open; an uncommitted replacement is discarded.
    virtual ~BoFile();

    bool Open(const char* path, const char* mode);
    void Close();
    std::FILE* Get() const { return m_pFile; }
    bool IsOpen() const { return m_pFile != nullptr; }

    // Opens "<path>.tmp" in the same folder for writing; CommitReplace then renames it over path,
    // so a failure half-way leaves the old file as it was.
    bool OpenForReplace(const char* path);
    // Flushes, closes and renames; false (temporary file removed, old file kept) on any error.
    bool CommitReplace();

    // Flushes the folder that holds path (its renames and new names) to the disk.
    static bool SyncFolderOf(const char* path);

    // Reads the whole file as bytes; false when it does not open or a read fails.
    static bool ReadAllBytes(const char* path, std::vector<unsigned char>* out);

private:
    void DiscardReplace();

    std::FILE* m_pFile = nullptr;
    std::string m_sFinalPath;
    std::string m_sTempPath;
};
