// The game message: its int list, copies, comparison and its saved-game CSV row.
#include "KaGameMessage.h"

#include "BoCsvIn.h"
#include "BoCsvOut.h"
#include "RyFreeList.h"
#include "RyMemoryTracker.h"
#include "RyString.h"

namespace
{
// Column positions of a saved-game row; the ints continue after MsgLength.
enum CsvColumn
{
    ColServerId = 0,
    ColClientId,
    ColMsgType,
    ColMsgNumber,
    ColMsgLength,
    ColFirstInt,
};

const char* const kCsvHeader[] = {"ServerId", "ClientId", "MsgType", "MsgNumber", "MsgLength"};

int ParseCell(const char* pText, int emptyValue)
{
    return pText ? RyStringToInt(pText) : emptyValue;
}
} // namespace

void* KaGameMessage::Data::operator new(std::size_t size)
{
    (void)size;
    return RyFreeList<sizeof(Data)>::Take();
}

void KaGameMessage::Data::operator delete(void* p) { RyFreeList<sizeof(Data)>::Give(p); }

KaGameMessage::KaGameMessage() = default;

KaGameMessage::KaGameMessage(std::uint32_t serverId, std::uint32_t clientId, std::int32_t msgType)
    : MsgType(msgType), ServerId(serverId), ClientId(clientId)
{
}

KaGameMessage::KaGameMessage(const KaGameMessage& other)
    : MsgType(other.MsgType), ServerId(other.ServerId), ClientId(other.ClientId), MsgNumber(other.MsgNumber)
{
    CopyDataFrom(other);
}

KaGameMessage& KaGameMessage::operator=(const KaGameMessage& other)
{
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
    ClearDataList();
}

void KaGameMessage::CopyDataFrom(const KaGameMessage& other)
{
    ClearDataList();
    for (RyList::Node* n = other.m_DataList.First(); n != other.m_DataList.End(); n = n->pNext)
        AddInt(static_cast<Data*>(n->pItem)->iValue);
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
    Data* pData = new Data(value);
    m_DataList.PushBack(pData);
}

void KaGameMessage::ClearDataList()
{
    for (RyList::Node* n = m_DataList.First(); n != m_DataList.End(); n = n->pNext)
        delete static_cast<Data*>(n->pItem);
    m_DataList.Clear();
    // The old cursor pointed into the deleted nodes.
    m_pCursor = nullptr;
    m_bReadPastEnd = false;
}

std::int32_t KaGameMessage::GetInt(int index) const
{
    if (index < 0)
        return 0;
    for (RyList::Node* n = m_DataList.First(); n != m_DataList.End(); n = n->pNext)
    {
        if (index-- == 0)
            return static_cast<Data*>(n->pItem)->iValue;
    }
    return 0;
}

void KaGameMessage::StartRead() const
{
    m_pCursor = m_DataList.End();
    m_bReadPastEnd = false;
}

std::int32_t KaGameMessage::ReadInt() const
{
    if (m_pCursor == nullptr)
        StartRead();
    if (m_bReadPastEnd)
        return 0;
    RyList::Node* pNext = m_pCursor->pNext;
    if (pNext == m_DataList.End())
    {
        // The list is circular: stepping on would start over at the first int.
        m_bReadPastEnd = true;
        return 0;
    }
    m_pCursor = pNext;
    return static_cast<Data*>(pNext->pItem)->iValue;
}

bool KaGameMessage::HasSameContent(const KaGameMessage& other) const
{
    if (MsgType != other.MsgType || GetMsgLength() != other.GetMsgLength())
        return false;
    RyList::Node* b = other.m_DataList.First();
    for (RyList::Node* a = m_DataList.First(); a != m_DataList.End(); a = a->pNext, b = b->pNext)
    {
        if (static_cast<Data*>(a->pItem)->iValue != static_cast<Data*>(b->pItem)->iValue)
            return false;
    }
    return true;
}

bool KaGameMessage::operator==(const KaGameMessage& other) const
{
    return ServerId == other.ServerId && ClientId == other.ClientId && MsgNumber == other.MsgNumber &&
           HasSameContent(other);
}

void KaGameMessage::WriteCsv(BoCsvOut& writer) const
{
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
    for (RyList::Node* n = m_DataList.First(); n != m_DataList.End(); n = n->pNext)
        writer.AppendIntToLastRow(static_cast<Data*>(n->pItem)->iValue);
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
    if (claimed < 1)
        return true;
    // A damaged row may claim any length: read no further than the row's own last cell.
    int rowCells = table.GetColumnCount();
    while (rowCells > 0 && table.GetCellAt(row, rowCells - 1) == nullptr)
        --rowCells;
    const int available = rowCells > ColFirstInt ? rowCells - ColFirstInt : 0;
    const int count = claimed < available ? claimed : available;
    for (int i = 0; i < count; ++i)
        AddInt(ParseCell(table.GetCellAt(row, ColFirstInt + i), 0));
    return count == claimed;
}
