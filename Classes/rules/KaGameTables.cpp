// The game's data tables: each parse kept while its file's bytes stay the same, and their check:
// one rule per column, the rows walked in file order.
#include "KaGameTables.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "BoCsvIn.h"
#include "KaGameBitBoardLocation.h"
#include "KaGameBitCardBomb.h"
#include "KaGameBitCardBuilding.h"
#include "KaGameState.h"
#include "KaUtils.h"
#include "RyString.h"

namespace
{
enum class Rule
{
    Id,       // a whole number in the file's ID range, used once
    Count,    // a whole number from min to max
    Word,     // one of the given words
    Text,     // any text; may be empty
    Flag,     // "true", "false", "1" or "0"; may be empty (false)
};

struct Column
{
    const char* pName;
    Rule rule;
    int min;
    int max;
    const char* const* ppWords; // null-ended, for Rule::Word
};

// Worker slots: a main-board placement takes two workers, a building three, a bomb six.
constexpr int kMainBoardSlots = 2;
constexpr int kBuildingSlots = 3;
constexpr int kBombSlots = 6;
// Money, yellowcake and material amounts on any card or location.
constexpr int kMaxAmount = 99;
constexpr int kMaxPoints = 999;

const char* const kBombTypes[] = {"Uranium", "Plutonium", nullptr};
const char* const kBuildingTypes[] = {"Factory", "Mine", "University", "Plant", "Reactor", nullptr};

const Column kBoardColumns[] = {
    {"ID", Rule::Id, KaGameBitBoardLocation::kMinId, KaGameBitBoardLocation::kMaxId, nullptr},
    {"Type", Rule::Word, 0, 0, nullptr}, // the board's own type words
    {"Name", Rule::Text, 0, 0, nullptr},
    {"InAnyWorker", Rule::Count, 0, kMainBoardSlots, nullptr},
    {"InEngineer", Rule::Count, 0, kMainBoardSlots, nullptr},
    {"InScientist", Rule::Count, 0, kMainBoardSlots, nullptr},
    {"InOptionEngineer", Rule::Count, 0, kMainBoardSlots, nullptr},
    {"InOptionScientist", Rule::Count, 0, kMainBoardSlots, nullptr},
    {"InMoney", Rule::Count, 0, kMaxAmount, nullptr},
    {"InCake", Rule::Count, 0, kMaxAmount, nullptr},
};

const Column kBombColumns[] = {
    {"ID", Rule::Id, KaGameBitCardBomb::kMinId, KaGameBitCardBomb::kMaxId, nullptr},
    {"Type", Rule::Word, 0, 0, kBombTypes},
    {"Name", Rule::Text, 0, 0, nullptr},
    {"InScientist", Rule::Count, 0, kBombSlots, nullptr},
    {"InEngineer", Rule::Count, 0, kBombSlots, nullptr},
    {"InUranium", Rule::Count, 0, kMaxAmount, nullptr},
    {"InPlutonium", Rule::Count, 0, kMaxAmount, nullptr},
    {"LoadCost", Rule::Count, 0, kMaxAmount, nullptr},
    {"OutPointsLow", Rule::Count, 0, kMaxPoints, nullptr},
    {"OutPointsHigh", Rule::Count, 0, kMaxPoints, nullptr},
};

const Column kBuildingColumns[] = {
    {"ID", Rule::Id, KaGameBitCardBuilding::kMinId, KaGameBitCardBuilding::kMaxId, nullptr},
    {"Type", Rule::Word, 0, 0, kBuildingTypes},
    {"IsStartCard", Rule::Flag, 0, 0, nullptr},
    {"InMoney", Rule::Count, 0, kMaxAmount, nullptr},
    {"InCake", Rule::Count, 0, kMaxAmount, nullptr},
    {"InAnyWorker", Rule::Count, 0, kBuildingSlots, nullptr},
    {"InEngineer", Rule::Count, 0, kBuildingSlots, nullptr},
    {"InScientist", Rule::Count, 0, kBuildingSlots, nullptr},
    {"InUranium", Rule::Count, 0, kMaxAmount, nullptr},
    {"InOptionCake", Rule::Count, 0, kMaxAmount, nullptr},
    {"InOptionUranium", Rule::Count, 0, kMaxAmount, nullptr},
    {"OutPlutonium", Rule::Count, 0, kMaxAmount, nullptr},
    {"OutUranium", Rule::Count, 0, kMaxAmount, nullptr},
    {"OutLaborer", Rule::Count, 0, kMaxAmount, nullptr},
    {"OutEngineer", Rule::Count, 0, kMaxAmount, nullptr},
    {"OutScientist", Rule::Count, 0, kMaxAmount, nullptr},
    {"OutOptionScientist", Rule::Count, 0, kMaxAmount, nullptr},
    {"OutOptionEngineer", Rule::Count, 0, kMaxAmount, nullptr},
    {"OutMoney", Rule::Count, 0, kMaxAmount, nullptr},
    {"OutCake", Rule::Count, 0, kMaxAmount, nullptr},
    {"OutFighter", Rule::Count, 0, kMaxAmount, nullptr},
    {"OutBomber", Rule::Count, 0, kMaxAmount, nullptr},
    {"OutOptionMoney", Rule::Count, 0, kMaxAmount, nullptr},
    {"OutOptionFighters", Rule::Count, 0, kMaxAmount, nullptr},
    {"OutOptionBombers", Rule::Count, 0, kMaxAmount, nullptr},
};

// Sums of worker columns a placement must be able to hold: at least one worker, no more than
// the slots.
struct SlotSum
{
    const char* apColumns[5];
    int slots;
};

struct TableRules
{
    const char* pFile;
    const Column* pColumns;
    int columnCount;
    SlotSum slots;
    // Rows a game needs at the least.
    int minRows;
};

// A whole number in decimal, trailing blanks allowed; false for anything else.
bool ParseWhole(const char* pText, long long& out)
{
    if (pText == nullptr || pText[0] == 0)
        return false;
    char* pEnd = nullptr;
    errno = 0;
    out = std::strtoll(pText, &pEnd, 10);
    // A run of digits too long for any integer is no number, not a huge one.
    if (pEnd == pText || errno == ERANGE)
        return false;
    while (*pEnd == ' ' || *pEnd == '\t')
        ++pEnd;
    return *pEnd == 0;
}

bool IsBoardTypeWord(const char* pText)
{
    return KaGameBitBoardLocation::LocationTypeFromName(pText) != KaGameBitBoardLocation::LocationTypeNone;
}

bool IsListedWord(const char* pText, const char* const* ppWords)
{
    for (; *ppWords; ++ppWords)
        if (RyHashString(pText) == RyHashString(*ppWords))
            return true;
    return false;
}

class Checker
{
public:
    Checker(const TableRules& rules, std::string* pReason) : m_Rules(rules), m_pReason(pReason) {}

    // pTable: the parsed file, or null when it could not be read.
    bool Run(const BoCsvIn* pTable)
    {
        if (pTable == nullptr)
            return Fail(0, "-", "the file cannot be read (missing, unreadable or too large)");
        m_Table = pTable;
        for (int c = 0; c < m_Rules.columnCount; ++c)
            if (!HasColumn(m_Rules.pColumns[c].pName))
                return Fail(0, m_Rules.pColumns[c].pName, "the column is missing");
        const int rows = m_Table->GetRowCount() - 1;
        if (rows < m_Rules.minRows)
        {
            char what[96];
            std::snprintf(what, sizeof what, "%d rows below the column names; a game needs at least %d",
                          rows < 0 ? 0 : rows, m_Rules.minRows);
            return Fail(0, "-", what);
        }
        for (int row = 1; row < m_Table->GetRowCount(); ++row)
        {
            for (int c = 0; c < m_Rules.columnCount; ++c)
                if (!CheckCell(row, m_Rules.pColumns[c]))
                    return false;
            if (!CheckSlots(row))
                return false;
        }
        return true;
    }

    const BoCsvIn& Table() const { return *m_Table; }

    bool Fail(int row, const char* pColumn, const char* pWhat)
    {
        if (m_pReason)
        {
            char line[320];
            std::snprintf(line, sizeof line, "%s, row %d, column %s: %s", m_Rules.pFile, row, pColumn, pWhat);
            *m_pReason = line;
        }
        return false;
    }

private:
    bool HasColumn(const char* pName)
    {
        for (int c = 0; c < m_Table->GetColumnCount(); ++c)
        {
            const char* pText = m_Table->GetCellAt(0, c);
            if (pText && RyHashString(pText) == RyHashString(pName))
                return true;
        }
        return false;
    }

    bool CheckCell(int row, const Column& col)
    {
        const char* pText = m_Table->GetCell(row, RyHashString(col.pName));
        char what[200];
        long long v = 0;
        switch (col.rule)
        {
        case Rule::Text:
            return true;
        case Rule::Flag:
            if (pText == nullptr || IsListedWord(pText, kFlagWords))
                return true;
            std::snprintf(what, sizeof what, "\"%.40s\" is not true or false", pText);
            return Fail(row, col.pName, what);
        case Rule::Word:
            if (pText && (col.ppWords ? IsListedWord(pText, col.ppWords) : IsBoardTypeWord(pText)))
                return true;
            std::snprintf(what, sizeof what, "\"%.40s\" is not a known Type word", pText ? pText : "");
            return Fail(row, col.pName, what);
        case Rule::Id:
        case Rule::Count:
            if (!ParseWhole(pText, v))
            {
                std::snprintf(what, sizeof what, "\"%.40s\" is not a whole number", pText ? pText : "");
                return Fail(row, col.pName, what);
            }
            if (v < col.min || v > col.max)
            {
                std::snprintf(what, sizeof what, "%lld is outside %d..%d", v, col.min, col.max);
                return Fail(row, col.pName, what);
            }
            if (col.rule == Rule::Id && !m_Ids.insert(static_cast<int>(v)).second)
            {
                std::snprintf(what, sizeof what, "ID %lld is used by an earlier row", v);
                return Fail(row, col.pName, what);
            }
            return true;
        }
        return true;
    }

    bool CheckSlots(int row)
    {
        const SlotSum& s = m_Rules.slots;
        int sum = 0;
        for (const char* pName : s.apColumns)
            if (pName)
                sum += RyStringToInt(m_Table->GetCell(row, RyHashString(pName)));
        if (sum >= 1 && sum <= s.slots)
            return true;
        char what[160];
        std::snprintf(what, sizeof what, "the row asks for %d workers; a placement holds 1..%d", sum, s.slots);
        return Fail(row, s.apColumns[0], what);
    }

    static constexpr const char* kFlagWords[] = {"true", "false", "1", "0", nullptr};

    const TableRules& m_Rules;
    std::string* m_pReason;
    const BoCsvIn* m_Table = nullptr;
    std::set<int> m_Ids;
};

constexpr const char* Checker::kFlagWords[];

// Every board location type appears, so every action of the rules has its place.
bool CheckBoardTypes(Checker& checker)
{
    bool seen[KaGameBitBoardLocation::kLocationTypeCount] = {};
    const BoCsvIn& t = checker.Table();
    for (int row = 1; row < t.GetRowCount(); ++row)
    {
        const int type = KaGameBitBoardLocation::LocationTypeFromName(t.GetCell(row, RyHashString("Type")));
        if (type >= 0 && type < KaGameBitBoardLocation::kLocationTypeCount)
            seen[type] = true;
    }
    for (int type = 0; type < KaGameBitBoardLocation::kLocationTypeCount; ++type)
        if (!seen[type])
        {
            char what[160];
            std::snprintf(what, sizeof what, "no row has a Type word of location type %d", type);
            return checker.Fail(0, "Type", what);
        }
    return true;
}

// A bomb's low points never pass its high points.
bool CheckBombPoints(Checker& checker)
{
    const BoCsvIn& t = checker.Table();
    for (int row = 1; row < t.GetRowCount(); ++row)
        if (RyStringToInt(t.GetCell(row, RyHashString("OutPointsLow"))) >
            RyStringToInt(t.GetCell(row, RyHashString("OutPointsHigh"))))
            return checker.Fail(row, "OutPointsLow", "the low points pass the high points");
    return true;
}

// The option amounts a building's choice window can offer. A Factory's window opens for any
// output option and a Reactor's for any input option; an amount it has no toggle for would open a
// window that can never be answered.
struct OptionRule
{
    const char* pType;
    const char* pColumn;
    int allowed[6]; // ends at -1
};

const OptionRule kOptionRules[] = {
    {"Factory", "OutOptionMoney", {0, 2, -1}},
    {"Factory", "OutOptionFighters", {0, 1, 2, -1}},
    {"Factory", "OutOptionBombers", {0, 1, 2, -1}},
    {"Factory", "OutOptionScientist", {0, -1}},
    {"Factory", "OutOptionEngineer", {0, -1}},
    {"Reactor", "InOptionUranium", {0, 1, -1}},
    {"Reactor", "InOptionCake", {0, 2, 3, 4, 7, -1}},
};

bool CheckBuildingOptions(Checker& checker)
{
    const BoCsvIn& t = checker.Table();
    for (int row = 1; row < t.GetRowCount(); ++row)
    {
        const u32 type = RyHashString(t.GetCell(row, RyHashString("Type")));
        for (const OptionRule& rule : kOptionRules)
        {
            if (type != RyHashString(rule.pType))
                continue;
            const int v = RyStringToInt(t.GetCell(row, RyHashString(rule.pColumn)));
            std::string list;
            bool ok = false;
            for (const int* a = rule.allowed; *a >= 0; ++a)
            {
                ok = ok || v == *a;
                list += (list.empty() ? "" : ", ") + std::to_string(*a);
            }
            if (ok)
                continue;
            char what[200];
            std::snprintf(what, sizeof what, "%d is no option a %s's window offers (%s)", v, rule.pType, list.c_str());
            return checker.Fail(row, rule.pColumn, what);
        }
    }
    return true;
}

// One table's last bytes and their parse. Each check and each state's game start reads the
// tables, nearly always unchanged: the same bytes are not parsed again.
struct CachedTable
{
    CachedTable(const char* pName) : pFile(pName) {}
    const char* pFile;
    bool bKnown = false; // read at least once
    bool bRead = false;
    std::vector<unsigned char> bytes;
    BoCsvIn table;
    bool bParsed = false;
    std::uint32_t uVersion = 0;
};

constexpr int kTableCount = 3;

// The answer of the last check, and the versions of the tables it read.
struct LastCheck
{
    bool bDone = false;
    bool bOk = false;
    std::string sReason;
    std::uint32_t auVersions[kTableCount] = {};
};

CachedTable* FindCache(const char* pFileName)
{
    // Made at the first use, so they are freed before the memory tracker's exit report.
    static CachedTable s_Tables[] = {"BoardLocations.csv", "BombCards.csv", "BuildingCards.csv"};
    for (CachedTable& t : s_Tables)
        if (std::strcmp(t.pFile, pFileName) == 0)
            return &t;
    return nullptr;
}
} // namespace

bool KaGameTables::Check(std::string* pReason)
{
    // A deal offers one more design than there are seats; the market shows seven buildings.
    const TableRules board = {"BoardLocations.csv", kBoardColumns, sizeof kBoardColumns / sizeof kBoardColumns[0],
                              {{"InAnyWorker", "InEngineer", "InScientist", "InOptionEngineer", "InOptionScientist"}, kMainBoardSlots},
                              KaGameBitBoardLocation::kLocationTypeCount};
    const TableRules bombs = {"BombCards.csv", kBombColumns, sizeof kBombColumns / sizeof kBombColumns[0],
                              {{"InScientist", "InEngineer", nullptr}, kBombSlots}, KaGameState::kMaxPlayers + 1};
    const TableRules buildings = {"BuildingCards.csv", kBuildingColumns,
                                  sizeof kBuildingColumns / sizeof kBuildingColumns[0],
                                  {{"InAnyWorker", "InEngineer", "InScientist"}, kBuildingSlots},
                                  KaGameBitCardBuilding::kMarketSlots};
    const TableRules* const rules[kTableCount] = {&board, &bombs, &buildings};
    const BoCsvIn* tables[kTableCount] = {};
    std::uint32_t versions[kTableCount] = {};
    for (int i = 0; i < kTableCount; ++i)
        tables[i] = Table(rules[i]->pFile, &versions[i]);

    // A game start checks the tables more than once (the setup screen, the load, the server):
    // the same tables give the same answer.
    static LastCheck s_Last;
    if (!s_Last.bDone || !std::equal(versions, versions + kTableCount, s_Last.auVersions))
    {
        s_Last.sReason.clear();
        Checker b(board, &s_Last.sReason);
        Checker m(bombs, &s_Last.sReason);
        Checker u(buildings, &s_Last.sReason);
        s_Last.bOk = b.Run(tables[0]) && CheckBoardTypes(b) && m.Run(tables[1]) && CheckBombPoints(m) &&
                     u.Run(tables[2]) && CheckBuildingOptions(u);
        std::copy(versions, versions + kTableCount, s_Last.auVersions);
        s_Last.bDone = true;
    }
    if (!s_Last.bOk && pReason)
        *pReason = s_Last.sReason;
    return s_Last.bOk;
}

BoCsvIn* KaGameTables::Table(const char* pFileName, std::uint32_t* pVersion)
{
    static std::uint32_t s_uVersions = 0;
    CachedTable* pCache = FindCache(pFileName);
    if (pCache == nullptr)
        return nullptr;
    char path[KaUtils::kPathBufferSize];
    std::snprintf(path, sizeof path, "%s", KaUtils::MakeCsvPath(pFileName));
    std::vector<unsigned char> bytes;
    const bool read = BoCsvIn::ReadFile(path, &bytes);
    if (!pCache->bKnown || read != pCache->bRead || bytes != pCache->bytes)
    {
        pCache->bKnown = true;
        pCache->bRead = read;
        pCache->bytes = std::move(bytes);
        pCache->bParsed = read && pCache->table.LoadFromMemory(pCache->bytes.data(), pCache->bytes.size(), path);
        if (pCache->bParsed)
            pCache->table.IndexColumns();
        else
            pCache->table.Reset();
        pCache->uVersion = ++s_uVersions;
    }
    if (pVersion)
        *pVersion = pCache->uVersion;
    return pCache->bParsed ? &pCache->table : nullptr;
}
