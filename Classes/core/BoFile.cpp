// Owner of an open standard file handle, and the write-then-rename replacement of a file.
#include "BoFile.h"

#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>

// Holds one stdio handle at a time and closes it on destruction. A non-empty m_sTempPath marks a
// replacement in progress: OpenForReplace sets it, CommitReplace and DiscardReplace clear it, and
// the destructor uses it to decide whether a temporary file must be removed.
BoFile::~BoFile()
{
    if (!m_sTempPath.empty())
        DiscardReplace();
    Close();
}

bool BoFile::Open(const char* path, const char* mode)
{
    Close();
    if (path == nullptr || path[0] == 0)
        return false;
    m_pFile = std::fopen(path, mode);
    return m_pFile != nullptr;
}

void BoFile::Close()
{
    if (m_pFile != nullptr)
    {
        std::fclose(m_pFile);
        m_pFile = nullptr;
    }
}

bool BoFile::OpenForReplace(const char* path)
{
    Close();
    if (path == nullptr || path[0] == 0)
        return false;
    m_sFinalPath = path;
    m_sTempPath = m_sFinalPath + ".tmp";
    m_pFile = std::fopen(m_sTempPath.c_str(), "wb");
    if (m_pFile == nullptr)
    {
        // With no temporary file created, the path is emptied so that the destructor has nothing
        // to remove.
        m_sTempPath.clear();
        return false;
    }
    return true;
}

bool BoFile::CommitReplace()
{
    if (m_pFile == nullptr || m_sTempPath.empty())
        return false;
    // The new bytes reach the disk before they replace the old file, and the rename before
    // this returns: a crash leaves the old file or the new one, never an empty one.
    bool ok = std::fflush(m_pFile) == 0 && std::ferror(m_pFile) == 0 && ::fsync(fileno(m_pFile)) == 0;
    ok = (std::fclose(m_pFile) == 0) && ok;
    m_pFile = nullptr;
    if (ok)
        ok = std::rename(m_sTempPath.c_str(), m_sFinalPath.c_str()) == 0;
    if (ok)
        SyncFolderOf(m_sFinalPath.c_str());
    if (!ok)
        std::remove(m_sTempPath.c_str());
    m_sTempPath.clear();
    return ok;
}

void BoFile::DiscardReplace()
{
    Close();
    std::remove(m_sTempPath.c_str());
    m_sTempPath.clear();
}

bool BoFile::SyncFolderOf(const char* path)
{
    std::string folder = path ? path : "";
    const std::string::size_type slash = folder.rfind('/');
    folder = slash == std::string::npos ? std::string(".") : (slash == 0 ? std::string("/") : folder.substr(0, slash));
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

bool BoFile::ReadAllBytes(const char* path, std::vector<unsigned char>* out)
{
    out->clear();
    BoFile file;
    if (!file.Open(path, "rb"))
        return false;
    unsigned char chunk[4096];
    std::size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, file.Get())) > 0)
        out->insert(out->end(), chunk, chunk + n);
    // fread returns 0 both at the end of the file and on an error, so ferror decides. After a read
    // error, out keeps the bytes read so far.
    return std::ferror(file.Get()) == 0;
}
