// A comma-separated table built row by row in memory and written to a file.
#pragma once

#include "RyList.h"

#include <cstdint>
#include <string>

class BoCsvOut
{
public:
    // Cell types that are written.
    enum CellType
    {
        kCellInt = 2,      // "%i"
        kCellString = 4,   // the text unchanged
        kCellUnsigned = 5, // "%u"
    };

    struct Cell
    {
        int iType;
        union
        {
            std::int32_t iValue;
            std::uint32_t uValue;
            char* pText; // owned copy
        };
    };

    BoCsvOut() = default;
    BoCsvOut(const BoCsvOut&) = delete;
    BoCsvOut& operator=(const BoCsvOut&) = delete;
    virtual ~BoCsvOut();

    void AddNewRow();
    // Append a cell to the last row; without a row one is added first.
    void AppendIntToLastRow(int value);
    void AppendUnsignedIntToLastRow(std::uint32_t value);
    void AppendStringToLastRow(const char* text); // copied; null is written as an empty cell

    // Writes cells joined by "," and rows by "\n" (none after the last row). The text goes to a
    // temporary file that replaces the old one only when complete. False when the file (or its
    // folder) cannot be written; nothing is reported.
    bool Write(const char* path) const;
    // The bytes that Write puts in the file.
    std::string ToText() const;
    void Clear();

    int GetRowCount() const { return m_Rows.GetCount(); }
    const RyList& GetRows() const { return m_Rows; } // items: RyList* of Cell*

private:
    void AppendCell(Cell* cell);

    RyList m_Rows;
};
