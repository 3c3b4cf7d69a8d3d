// The once-per-file note of a skipped row or line.
#include "BoSkipNote.h"

#include <cstdio>
#include <set>
#include <string>

namespace
{
// Prints a skip message and remembers the file's name in one set shared by all three kinds of
// note, so a Row note silences a later Line or Table note for that file until Reset.
std::set<std::string>& Noted()
{
    static std::set<std::string> files;
    return files;
}

void Note(const char* pFile, const char* pUnit, int number, const char* pWhy)
{
    const std::string file = pFile ? pFile : "?";
    if (!Noted().insert(file).second)
        return;
    // Table passes -1 to get the form without a number; row 0 still prints its number.
    if (number < 0)
        std::fprintf(stderr, "%s: %s; the %s is skipped.\n", file.c_str(), pWhy ? pWhy : "damaged", pUnit);
    else
        std::fprintf(stderr, "%s, %s %d: %s; the %s is skipped.\n", file.c_str(), pUnit, number,
                     pWhy ? pWhy : "damaged", pUnit);
}
} // namespace

void BoSkipNote::Line(const char* pFile, int line, const char* pWhy) { Note(pFile, "line", line, pWhy); }
void BoSkipNote::Row(const char* pFile, int row, const char* pWhy) { Note(pFile, "row", row, pWhy); }

void BoSkipNote::Table(const char* pFile, const char* pWhy) { Note(pFile, "table", -1, pWhy); }

void BoSkipNote::Reset() { Noted().clear(); }
