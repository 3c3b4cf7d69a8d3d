// Scratch folders and files for the core tests.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>

namespace coretest
{
// A fresh folder under the system's temporary folder.
inline std::string MakeScratchDir()
{
    char pattern[] = "/tmp/vorstal_core_XXXXXX";
    // mkdtemp writes the unique name over the X's in place, so pattern has to be a writable array,
    // not a literal.
    const char* dir = mkdtemp(pattern);
    return dir ? std::string(dir) : std::string("/tmp");
}

inline void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

inline std::string ReadBytes(const std::string& path)
{
    // A file that can't be opened yields an empty string, the same as an empty file; use Exists to
    // tell them apart.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline bool Exists(const std::string& path)
{
    // True for folders as well as files.
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

inline std::string Fixture(const char* name) { return std::string(VORSTAL_TEST_FIXTURES) + "/core/" + name; }
} // namespace coretest
