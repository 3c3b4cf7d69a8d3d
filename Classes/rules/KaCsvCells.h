// Cell readers shared by the pieces' table rows: cells found by the hash of the column name.
#pragma once

#include <cstdio>

#include "BoCsvIn.h"
#include "KaGameBit.h"
#include "RyString.h"

namespace KaCsvCells
{
// The text of a cell, or null when the cell is empty or the column is missing.
inline const char* Text(BoCsvIn& table, int row, const char* pColumn)
{
    return table.GetCell(row, RyHashString(pColumn));
}

// "%i" of the cell; an empty cell gives the default.
inline int Int(BoCsvIn& table, int row, const char* pColumn, int emptyValue = 0)
{
    const char* pText = Text(table, row, pColumn);
    return pText ? RyStringToInt(pText) : emptyValue;
}

// True when the ID lies in min..max; otherwise the reason goes to pReason (when given).
inline bool CheckId(int id, int minId, int maxId, RyString* pReason)
{
    if (id >= minId && id <= maxId)
        return true;
    if (pReason)
    {
        char line[96];
        if (id == -1)
            std::snprintf(line, sizeof line, "no ID (IDs run %d..%d)", minId, maxId);
        else
            std::snprintf(line, sizeof line, "ID %d is outside %d..%d", id, minId, maxId);
        pReason->ClearString();
        pReason->SetCString(line);
    }
    return false;
}

// One line to the report for a refused row: "<file>, row <n>: refused, <reason>."
inline void ReportRefusal(const KaLoadReport& report, const char* pFileName, int row, const char* pReason)
{
    if (!report)
        return;
    char line[256];
    std::snprintf(line, sizeof line, "%s, row %d: refused, %s.", pFileName ? pFileName : "?", row, pReason);
    report(line);
}

// The reason for an ID that an earlier row already took.
inline void DuplicateIdReason(int id, RyString& reason)
{
    char line[96];
    std::snprintf(line, sizeof line, "ID %d is used by an earlier row", id);
    reason.ClearString();
    reason.SetCString(line);
}
} // namespace KaCsvCells
