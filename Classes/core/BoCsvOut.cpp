// A comma-separated table built row by row in memory and written to a file.
#include "BoCsvOut.h"

#include "BoFile.h"
#include "RyMemoryTracker.h"

#include <cstdio>
#include <cstring>
#include <string>

// Keeps numbers and text as heap cells in a list of row lists, then renders the whole table into
// one string for a single write. Each append method builds a cell and hands it to AppendCell,
// which gives it to the last row, so cells must arrive in the order they are to appear. Rendering
// changes nothing, so more cells can follow a Write; the table owns its rows and cells until
// Clear.
BoCsvOut::~BoCsvOut() { Clear(); }

void BoCsvOut::AddNewRow()
{
    RY_MEM_OWNER("BoCsvOut::AddNewRow");
    m_Rows.PushBack(new RyList);
}

void BoCsvOut::AppendCell(Cell* cell)
{
    // Appending before any row would lose the cell; start the first row instead.
    if (m_Rows.IsEmpty())
        AddNewRow();
    static_cast<RyList*>(m_Rows.BackItem())->PushBack(cell);
}

void BoCsvOut::AppendIntToLastRow(int value)
{
    RY_MEM_OWNER("BoCsvOut::AppendIntToLastRow");
    Cell* cell = new Cell;
    cell->iType = kCellInt;
    cell->iValue = value;
    AppendCell(cell);
}

void BoCsvOut::AppendUnsignedIntToLastRow(std::uint32_t value)
{
    RY_MEM_OWNER("BoCsvOut::AppendUnsignedIntToLastRow");
    Cell* cell = new Cell;
    cell->iType = kCellUnsigned;
    cell->uValue = value;
    AppendCell(cell);
}

void BoCsvOut::AppendStringToLastRow(const char* text)
{
    const char* safe = text ? text : "";
    const std::size_t len = std::strlen(safe);
    RY_MEM_OWNER("BoCsvOut::AppendStringToLastRow");
    Cell* cell = new Cell;
    cell->iType = kCellString;
    RY_MEM_OWNER("BoCsvOut::AppendStringToLastRow");
    // The extra byte holds the terminator, which ToText needs when it appends the cell as a C
    // string: "ab" takes 3 bytes.
    cell->pText = new char[len + 1];
    std::memcpy(cell->pText, safe, len + 1);
    AppendCell(cell);
}

std::string BoCsvOut::ToText() const
{
    std::string text;
    // Fits the longest 32-bit value: "-2147483648" is 11 characters plus the terminator.
    char number[16];
    for (RyList::Node* r = m_Rows.First(); r != m_Rows.End(); r = r->pNext)
    {
        // The separator goes before every row but the first: rows (1, "a") and (-5) give
        // "1,a\n-5".
        if (r != m_Rows.First())
            text += '\n';
        const RyList* row = static_cast<const RyList*>(r->pItem);
        for (RyList::Node* n = row->First(); n != row->End(); n = n->pNext)
        {
            if (n != row->First())
                text += ',';
            const Cell* cell = static_cast<const Cell*>(n->pItem);
            switch (cell->iType)
            {
            case kCellInt:
                std::snprintf(number, sizeof number, "%i", cell->iValue);
                text += number;
                break;
            case kCellUnsigned:
                std::snprintf(number, sizeof number, "%u", cell->uValue);
                text += number;
                break;
            case kCellString: text += cell->pText; break;
            default: break;
            }
        }
    }
    return text;
}

bool BoCsvOut::Write(const char* path) const
{
    BoFile file;
    if (!file.OpenForReplace(path))
        return false;
    const std::string text = ToText();
    const bool ok = std::fwrite(text.data(), 1, text.size(), file.Get()) == text.size();
    // After a short write CommitReplace is skipped and the destructor of file removes the
    // temporary file. An empty table passes as 0 == 0 and leaves an empty file.
    return ok && file.CommitReplace();
}

void BoCsvOut::Clear()
{
    for (RyList::Node* r = m_Rows.First(); r != m_Rows.End(); r = r->pNext)
    {
        RyList* row = static_cast<RyList*>(r->pItem);
        for (RyList::Node* n = row->First(); n != row->End(); n = n->pNext)
        {
            Cell* cell = static_cast<Cell*>(n->pItem);
            RY_MEM_OWNER("BoCsvOut::Clear");
            // Only a text cell owns memory; in the others the same union bytes hold a number that
            // must not be freed.
            if (cell->iType == kCellString)
                delete[] cell->pText;
            RY_MEM_OWNER("BoCsvOut::Clear");
            delete cell;
        }
        RY_MEM_OWNER("BoCsvOut::Clear");
        delete row;
    }
    m_Rows.Clear();
}
