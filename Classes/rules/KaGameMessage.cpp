// The game message: its ints, copies, comparison and its saved-game CSV row.
#include "KaGameMessage.h"

#include "BoCsvIn.h"
#include "BoCsvOut.h"
#include "RyString.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace
{
// Column positions of a saved-game row; the ints continue after MsgLength.
enum CsvColumn
{
    // These positions must follow the order in which WriteCsv appends its cells and the order of
    // kCsvHeader, because rows are read back by position and not by column name.
    ColServerId = 0,
    ColClientId,
    ColMsgType,
    ColMsgNumber,
    ColMsgLength,
    ColFirstInt,
};

// Only the fixed columns have a name; the ints that follow them stand under no header cell.
const char* const kCsvHeader[] = {"ServerId", "ClientId", "MsgType", "MsgNumber", "MsgLength"};

// A null cell gives emptyValue, so each caller chooses what a missing cell means: 0 for ids, kind,
// length and ints, -1 for the message number.
int ParseCell(const char* pText, int emptyValue)
{
    return pText ? RyStringToInt(pText) : emptyValue;
}
} // namespace

KaGameMessage::KaGameMessage() = default;

KaGameMessage::KaGameMessage(std::uint32_t serverId, std::uint32_t clientId, std::int32_t msgType)
    : MsgType(msgType), ServerId(serverId), ClientId(clientId)
{
}

// The members not listed keep their in-class defaults, so CopyDataFrom starts from an empty inline
// buffer and allocates only when the source holds more than kInlineInts ints.
KaGameMessage::KaGameMessage(const KaGameMessage& other)
    : MsgType(other.MsgType), ServerId(other.ServerId), ClientId(other.ClientId), MsgNumber(other.MsgNumber)
{
    CopyDataFrom(other);
}

KaGameMessage& KaGameMessage::operator=(const KaGameMessage& other)
{
    // Assigning a message to itself must be skipped: CopyDataFrom clears the count first, which
    // would empty the source as well.
    if (this != &other)
    {
        MsgType = other.MsgType;
        ServerId = other.ServerId;
        ClientId = other.ClientId;
        MsgNumber = other.MsgNumber;
        CopyDataFrom(other);
    }
    return *this;
}

KaGameMessage::~KaGameMessage()
{
    std::free(m_piHeap);
}

void KaGameMessage::CopyDataFrom(const KaGameMessage& other)
{
    // Clearing first also means that a failed allocation below leaves an empty message and not a
    // count without ints behind it.
    ClearDataList();
    // The old ints are not needed, so the block is replaced and not grown. A block that is already
    // large enough is kept, even when the source would fit inline.
    if (other.m_iLength > m_iCapacity)
    {
        std::free(m_piHeap);
        m_piHeap = static_cast<std::int32_t*>(std::malloc(sizeof(std::int32_t) * static_cast<std::size_t>(other.m_iLength)));
        if (m_piHeap == nullptr)
        {
            // With the heap pointer null, Ints() falls back to the inline array, so the capacity
            // must go back to that array's size before the throw.
            m_iCapacity = kInlineInts;
            throw std::bad_alloc();
        }
        m_iCapacity = other.m_iLength;
    }
    std::memcpy(Ints(), other.Ints(), sizeof(std::int32_t) * static_cast<std::size_t>(other.m_iLength));
    m_iLength = other.m_iLength;
}

void KaGameMessage::Reset()
{
    ServerId = 0;
    ClientId = 0;
    MsgType = MsgTypeNone;
    ClearDataList();
}

void KaGameMessage::AddInt(std::int32_t value)
{
    // The capacity doubles when full: the 17th int moves the 16 inline ones to a heap block of 32,
    // the 33rd moves them to one of 64.
    if (m_iLength == m_iCapacity)
    {
        const int capacity = m_iCapacity * 2;
        std::int32_t* grown = static_cast<std::int32_t*>(std::malloc(sizeof(std::int32_t) * static_cast<std::size_t>(capacity)));
        if (grown == nullptr)
            throw std::bad_alloc();
        // Ints() must still give the old storage here, so the copy comes before the free and the
        // pointer swap. If the allocation failed, the message is unchanged.
        std::memcpy(grown, Ints(), sizeof(std::int32_t) * static_cast<std::size_t>(m_iLength));
        std::free(m_piHeap);
        m_piHeap = grown;
        m_iCapacity = capacity;
    }
    Ints()[m_iLength++] = value;
}

void KaGameMessage::ClearDataList()
{
    // The block stays for the next ints; only the count and the read position start over.
    m_iLength = 0;
    m_iReadAt = -1;
    m_bReadPastEnd = false;
}

bool KaGameMessage::HasSameContent(const KaGameMessage& other) const
{
    // The lengths are compared before the memory, so memcmp never reads past the ints of the
    // shorter message.
    return MsgType == other.MsgType && m_iLength == other.m_iLength &&
           std::memcmp(Ints(), other.Ints(), sizeof(std::int32_t) * static_cast<std::size_t>(m_iLength)) == 0;
}

bool KaGameMessage::operator==(const KaGameMessage& other) const
{
    return ServerId == other.ServerId && ClientId == other.ClientId && MsgNumber == other.MsgNumber &&
           HasSameContent(other);
}

void KaGameMessage::WriteCsv(BoCsvOut& writer) const
{
    // The row count decides about the header, so several messages written to one writer share a
    // single header row.
    if (writer.GetRowCount() == 0)
    {
        writer.AddNewRow();
        for (const char* pName : kCsvHeader)
            writer.AppendStringToLastRow(pName);
    }
    writer.AddNewRow();
    // Ids are written signed, so 0xFFFFFFFF becomes -1.
    writer.AppendIntToLastRow(static_cast<int>(ServerId));
    writer.AppendIntToLastRow(static_cast<int>(ClientId));
    writer.AppendIntToLastRow(MsgType);
    writer.AppendIntToLastRow(MsgNumber);
    writer.AppendIntToLastRow(GetMsgLength());
    for (int i = 0; i < m_iLength; ++i)
        writer.AppendIntToLastRow(Ints()[i]);
}

bool KaGameMessage::ReadCsv(BoCsvIn& table, int row)
{
    ClearDataList();
    if (row < 0 || row >= table.GetRowCount())
    {
        ServerId = 0;
        ClientId = 0;
        MsgType = MsgTypeNone;
        MsgNumber = -1;
        return false;
    }
    ServerId = static_cast<std::uint32_t>(ParseCell(table.GetCellAt(row, ColServerId), 0));
    ClientId = static_cast<std::uint32_t>(ParseCell(table.GetCellAt(row, ColClientId), 0));
    MsgType = ParseCell(table.GetCellAt(row, ColMsgType), 0);
    MsgNumber = ParseCell(table.GetCellAt(row, ColMsgNumber), -1);
    const int claimed = ParseCell(table.GetCellAt(row, ColMsgLength), 0);
    // A length of zero, a negative one or a missing cell is a complete message without ints, and
    // further cells in the row are ignored.
    if (claimed < 1)
        return true;
    // A damaged row may claim any length: read no further than the row's own last cell.
    int rowCells = table.GetColumnCount();
    // The column count belongs to the table, so a short row ends in null cells; these are trimmed
    // from the right. A null cell between filled ones stays and reads as 0.
    while (rowCells > 0 && table.GetCellAt(row, rowCells - 1) == nullptr)
        --rowCells;
    const int available = rowCells > ColFirstInt ? rowCells - ColFirstInt : 0;
    // A row that claims 5 ints but has 8 cells holds 8 - 5 = 3 of them: three are added and the
    // result is false.
    const int count = claimed < available ? claimed : available;
    for (int i = 0; i < count; ++i)
        AddInt(ParseCell(table.GetCellAt(row, ColFirstInt + i), 0));
    return count == claimed;
}
