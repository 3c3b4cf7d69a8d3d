// One line on standard error for the first row or line of a data file that is skipped.
#pragma once

class BoSkipNote
{
public:
    // "<file>, line N: <why>; the line is skipped." once per file: later skips of the same file
    // print nothing, so a damaged file cannot flood the output.
    static void Line(const char* pFile, int line, const char* pWhy);
    // The same for a table row ("row N", row 0 being the column names).
    static void Row(const char* pFile, int row, const char* pWhy);
    // "<file>: <why>; the table is skipped." for a table that gives nothing (same once-per-file rule).
    static void Table(const char* pFile, const char* pWhy);
    // Forgets the files already noted (tests).
    static void Reset();
};
