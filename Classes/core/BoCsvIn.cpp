// A comma-separated table read from a file, with its row and column indexes.
#include "BoCsvIn.h"

#include "BoFile.h"
#include "KaUtils.h"
#include "RyMemoryTracker.h"
#include "RyString.h"

#include <cstdio>
#include <cstring>

namespace
{
// Reads a comma-separated table in two passes over the same bytes: the first counts rows and
// columns, the second fills one flat array of separately allocated cell texts. Loading builds no
// index, so IndexColumns and IndexRows must run before lookups by hash can find anything. Those
// lookups turn a hash into a row or column number and end in GetCellAt, which checks the bounds.
// Reset frees the cells and empties both indexes, so these have to be built again after a reload.
constexpr int kEnd = 0xFF; // the byte 0xFF and the end of the file both end the reading
// One byte more than a cell may keep, 90 against 89, so a full buffer tells Parse that the cell is
// too long.
constexpr int kCellBuffer = BoCsvIn::kMaxCellChars + 1;

// Bytes in memory with every CR that stands before an LF dropped (Windows line ends).
struct ByteReader
{
    const unsigned char* p;
    const unsigned char* end;
    // A carriage return elsewhere, or as the very last byte, is passed on as data. The test on p +
    // 1 keeps the look-ahead inside the bytes.
    int Next()
    {
        if (p >= end)
            return kEnd;
        if (*p == '\r' && p + 1 < end && p[1] == '\n')
            ++p;
        return *p++;
    }
};

// Parse must agree with this on what counts as a row, because the array is sized from it.
// "a,b\n\nc" gives 2 rows and 2 columns: blank lines do not count, and the widest row sets the
// width.
void CountRowsAndColumns(const unsigned char* data, std::size_t size, int* rows, int* columns)
{
    ByteReader in{data, data + size};
    *rows = 0;
    *columns = 0;
    int c = in.Next();
    for (;;)
    {
        while (c == ' ' || c == '\t' || c == '\n')
            c = in.Next();
        if (c == kEnd)
            return;
        ++*rows;
        int n = 1;
        while (c != '\n' && c != kEnd)
        {
            if (c == ',')
                ++n;
            c = in.Next();
        }
        if (n > *columns)
            *columns = n;
        if (c == kEnd)
            return;
    }
}
} // namespace

BoCsvIn::~BoCsvIn() { Reset(); }

bool BoCsvIn::ReadFile(const char* path, std::vector<unsigned char>* pBytes)
{
    if (path == nullptr || path[0] == 0)
        return false;
    char full[KaUtils::kFullPathSize];
    // A path that cannot be resolved and one that resolves but cannot be read both fall back to
    // the path as given.
    return (KaUtils::FullPath(path, full, sizeof full) && BoFile::ReadAllBytes(full, pBytes)) ||
           BoFile::ReadAllBytes(path, pBytes);
}

bool BoCsvIn::Load(const char* path)
{
    std::vector<unsigned char> bytes;
    if (!ReadFile(path, &bytes))
        return false;
    return LoadFromMemory(bytes.data(), bytes.size(), path);
}

bool BoCsvIn::LoadFromMemory(const unsigned char* data, std::size_t size, const char* pName)
{
    // A second load into a filled table would leak the first cells: start over instead.
    if (m_ppCells != nullptr)
        Reset();
    CountRowsAndColumns(data, size, &m_iRows, &m_iColumns);
    // Widened before multiplying, since the product of two int counts can pass the int range
    // before the limit is tested.
    const std::size_t cells = static_cast<std::size_t>(m_iRows) * static_cast<std::size_t>(m_iColumns);
    if (cells > kMaxCells)
    {
        std::fprintf(stderr, "%s: %d rows of up to %d cells pass the limit of %zu cells; the table is not read.\n",
                     pName ? pName : "a table", m_iRows, m_iColumns, kMaxCells);
        m_iRows = 0;
        m_iColumns = 0;
        return false;
    }
    if (m_iRows > 0)
    {
        RY_MEM_OWNER("BoCsvIn::Load");
        m_ppCells = new char*[cells];
        // Parse leaves empty cells untouched and Reset deletes every slot, so each must start as
        // null.
        for (std::size_t i = 0; i < cells; ++i)
            m_ppCells[i] = nullptr;
    }
    Parse(data, size);
    return true;
}

// States: row start, after comma, cell. Leading blanks of a cell are skipped, trailing ones
// kept; an empty cell stays null and keeps the positions of the cells after it.
void BoCsvIn::Parse(const unsigned char* data, std::size_t size)
{
    // For example, "a,,b" stores "a" at column 0, moves past column 1 at the second comma and
    // stores "b" at column 2. Quotes have no special meaning, so a comma inside them still splits
    // the cell.
    enum State { RowStart, AfterComma, Cell };
    ByteReader in{data, data + size};
    int r = 0;
    int col = 0;
    State state = RowStart;
    int c = 0;
    for (;;)
    {
        if (state == RowStart || state == AfterComma)
        {
            c = in.Next();
            if (c == kEnd)
                return;
            if (c == ' ' || c == '\t')
                continue;
            if (c == '\n')
            {
                // A line feed after a comma ends a row whose last cell is empty; at a row start it
                // is a blank line and must not advance r.
                if (state == AfterComma)
                {
                    ++r;
                    col = 0;
                    state = RowStart;
                }
                continue;
            }
            if (c == ',')
            {
                ++col;
                state = AfterComma;
                continue;
            }
            state = Cell;
        }
        char buffer[kCellBuffer];
        int stored = 0;
        while (c != ',' && c != '\n' && c != kEnd && stored < kCellBuffer)
        {
            buffer[stored++] = static_cast<char>(c);
            // When the buffer fills, c stays on the last stored byte, which is why the skip below
            // reads before it tests.
            if (stored < kCellBuffer)
                c = in.Next();
        }
        if (stored > 0)
        {
            const int keep = stored < kMaxCellChars ? stored : kMaxCellChars;
            if (r < m_iRows && col < m_iColumns && m_ppCells != nullptr)
            {
                RY_MEM_OWNER("BoCsvIn::Load");
                char* text = new char[keep + 1];
                std::memcpy(text, buffer, static_cast<std::size_t>(keep));
                text[keep] = 0;
                m_ppCells[static_cast<std::size_t>(r) * static_cast<std::size_t>(m_iColumns) + col] = text;
            }
            ++col;
        }
        if (stored == kCellBuffer)
        {
            // The rest of an over-long cell is skipped up to its comma or line feed.
            do
                c = in.Next();
            while (c != ',' && c != '\n' && c != kEnd);
        }
        if (c == ',')
            state = AfterComma;
        else if (c == '\n')
        {
            ++r;
            col = 0;
            state = RowStart;
        }
        else
            return;
    }
}

// Only hashes are stored, not names, so callers must hash the wanted name with RyHashString too.
void BoCsvIn::IndexColumns()
{
    for (int col = 0; col < m_iColumns; ++col)
    {
        const char* name = GetCellAt(0, col);
        if (name != nullptr && name[0] != 0)
            m_ColumnIndex.Insert(RyHashString(name), col);
    }
}

// Starts at row 0, so the first cell of the heading row becomes a key as well.
void BoCsvIn::IndexRows()
{
    for (int row = 0; row < m_iRows; ++row)
    {
        const char* key = GetCellAt(row, 0);
        if (key != nullptr && key[0] != 0)
            m_RowIndex.Insert(RyHashString(key), row);
    }
}

const char* BoCsvIn::GetCellAt(int row, int column) const
{
    if (m_ppCells == nullptr || row < 0 || row >= m_iRows || column < 0 || column >= m_iColumns)
        return nullptr;
    // Row-major position: row 2, column 1 of a four-column table is slot 2 * 4 + 1 = 9.
    return m_ppCells[static_cast<std::size_t>(row) * static_cast<std::size_t>(m_iColumns) + column];
}

const char* BoCsvIn::GetCell(int row, std::uint32_t columnHash) const
{
    int column = 0;
    if (!m_ColumnIndex.Lookup(columnHash, &column))
        return nullptr;
    return GetCellAt(row, column);
}

bool BoCsvIn::HasColumn(std::uint32_t columnHash) const
{
    int column = 0;
    return m_ColumnIndex.Lookup(columnHash, &column);
}

// A result of 0 can mean the heading row or an unknown key.
int BoCsvIn::FindRow(std::uint32_t keyHash) const { return m_RowIndex.Find(keyHash); }

const char* BoCsvIn::GetValueByKey(std::uint32_t keyHash) const
{
    int row = 0;
    // Lookup reports a missing key separately; with FindRow's 0 an unknown key would read the
    // heading row.
    if (!m_RowIndex.Lookup(keyHash, &row))
        return nullptr;
    return GetCellAt(row, 1);
}

// The fallback covers a missing key or an empty cell only; text that is no number gives 0.
int BoCsvIn::GetIntByKey(std::uint32_t keyHash, int fallback) const
{
    const char* text = GetValueByKey(keyHash);
    return text ? RyStringToInt(text) : fallback;
}

void BoCsvIn::Reset()
{
    m_RowIndex.Clear();
    m_ColumnIndex.Clear();
    if (m_ppCells != nullptr)
    {
        // Needs the old counts, so they are set to zero only after the cells are freed.
        const std::size_t cells = static_cast<std::size_t>(m_iRows) * static_cast<std::size_t>(m_iColumns);
        RY_MEM_OWNER("BoCsvIn::Reset");
        for (std::size_t i = 0; i < cells; ++i)
            delete[] m_ppCells[i];
        delete[] m_ppCells;
        m_ppCells = nullptr;
    }
    m_iRows = 0;
    m_iColumns = 0;
}
