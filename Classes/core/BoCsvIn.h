// A comma-separated table read from a file: row 0 names the columns, column 0 keys the rows.
#pragma once

#include "RyHashTable.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class BoCsvIn
{
public:
    // A cell keeps at most this many characters.
    static constexpr int kMaxCellChars = 89;
    // Rows x widest row past this many cells are refused before anything is allocated: far
    // beyond every shipped table and every saved game, far below what a damaged line can ask.
    static constexpr std::size_t kMaxCells = std::size_t{1} << 22;

    BoCsvIn() = default;
    BoCsvIn(const BoCsvIn&) = delete;
    BoCsvIn& operator=(const BoCsvIn&) = delete;
    ~BoCsvIn();

    // Reads the file (resolved as a data path first, else as given); false and no change when
    // neither opens. Neither clears earlier content nor builds the indexes. A table past
    // kMaxCells is refused with a line on standard error; it then returns false, empty.
    bool Load(const char* path);
    // The bytes Load would read, found the same way; false when neither path opens.
    static bool ReadFile(const char* path, std::vector<unsigned char>* pBytes);
    // The same reader over bytes in memory (a CR before an LF is dropped); false (and empty,
    // with the line on standard error naming pName) for a table past kMaxCells.
    bool LoadFromMemory(const unsigned char* data, std::size_t size, const char* pName = "a table");
    // Column-name hashes of row 0 to column numbers (first occurrence wins, at most 127).
    void IndexColumns();
    // Row-key hashes of column 0 to row numbers (first occurrence wins, at most 16383).
    void IndexRows();
    // The text at (row, named column); null when the column is not indexed, the row is outside
    // the table or the cell is empty.
    const char* GetCell(int row, std::uint32_t columnHash) const;
    // The text at (row, column number); null outside the table or for an empty cell.
    const char* GetCellAt(int row, int column) const;
    // The keyed row's number, or 0 when the key is not indexed.
    // True when a column of row 0 has this name hash (after IndexColumns).
    bool HasColumn(std::uint32_t columnHash) const;
    int FindRow(std::uint32_t keyHash) const;
    // Column 1 (by position) of the keyed row, or null.
    const char* GetValueByKey(std::uint32_t keyHash) const;
    // GetValueByKey read with "%i" (0 when the text is no number), or the default when null.
    int GetIntByKey(std::uint32_t keyHash, int fallback) const;
    // Empties both indexes and every cell.
    void Reset();

    int GetRowCount() const { return m_iRows; }
    int GetColumnCount() const { return m_iColumns; }

private:
    void Parse(const unsigned char* data, std::size_t size);

    int m_iRows = 0;
    int m_iColumns = 0;
    char** m_ppCells = nullptr; // rows x columns, row-major
    RyHashTable<16384, int> m_RowIndex;
    RyHashTable<128, int> m_ColumnIndex;
};
