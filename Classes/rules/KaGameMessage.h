// The one unit of the game protocol and of the saved game: a kind, two ids, a number and ints.
#pragma once

#include <cstdint>

#include "RyFreeList.h"
#include "RyList.h"

class BoCsvIn;
class BoCsvOut;

class KaGameMessage
{
public:
    // Message kinds; what their ints mean is fixed by the codecs (KaCodec.h).
    enum MsgTypes : std::int32_t
    {
        CliConnect = 0,
        SvrCommandAddCli = 1,
        CliRequestsSeat = 2,
        SvrCommandSeatAssignment = 3,
        CliStartGame = 4,
        SvrCommandNewGame = 5,
        SvrCommandGiveMoneyBonus = 6,
        SvrCommandDealBombCards = 7,
        SvrCommandGameOver = 8,
        SvrCommandPlyrTakeTurn = 9,
        SvrCommandPlyrPickNextAirstrike = 10,
        SvrCommandPlyrPickRepairs = 11,
        SvrCommandPlyrPickNextRepair = 12,
        SvrCommandPlyrPickBonusWorker = 13,
        SvrCommandPlyrPickBombDesign = 14,
        PlyrMoveBonusWorkerPick = 15,
        PlyrMovePlaceOnMainBoard = 16,
        PlyrMovePlaceOnBuilding = 17,
        PlyrMovePlaceOnBomb = 18,
        PlyrMoveAirstrike = 19,
        PlyrMoveRepairPick = 20,
        PlyrMoveBombDesignPick = 21,
        PlyrMoveBombTestPick = 22,
        PlyrMoveBombLoadPick = 23,
        PlyrMoveRetrieveWorkers = 24,
        PlyrMoveUndo = 25,
        PlyrMoveRestartTurn = 26,
        PlyrMoveEndTurn = 27,
        DebugCommand = 28,
        MsgTypeNone = 29,
    };

    // ClientId of a server command addressed to every client.
    static constexpr std::uint32_t kAllClients = 0xFFFFFFFFu;

    // From the free list of its size: the transport and the search copy queue a copy of every
    // message they pass on.
    static void* operator new(std::size_t size) { return RyFreeListOf<KaGameMessage>::New(size); }
    static void operator delete(void* p, std::size_t size) { RyFreeListOf<KaGameMessage>::Delete(p, size); }

    KaGameMessage();
    KaGameMessage(std::uint32_t serverId, std::uint32_t clientId, std::int32_t msgType);
    // Deep copies (the transport queues copies); the copy's read cursor starts unset.
    KaGameMessage(const KaGameMessage& other);
    KaGameMessage& operator=(const KaGameMessage& other);
    virtual ~KaGameMessage();

    // Ids 0, kind none, no ints; MsgNumber keeps its value.
    void Reset();
    void AddInt(std::int32_t value);
    void ClearDataList();
    int GetMsgLength() const { return m_iLength; }
    // The int at a position (0 first), or 0 past the end.
    std::int32_t GetInt(int index) const { return (index >= 0 && index < m_iLength) ? Ints()[index] : 0; }

    // Decoder cursor: StartRead goes before the first int; ReadInt gives the next one, and 0 for
    // every read past the end (it never wraps round to the first int).
    void StartRead() const
    {
        m_iReadAt = 0;
        m_bReadPastEnd = false;
    }
    std::int32_t ReadInt() const
    {
        if (m_iReadAt < 0)
            StartRead();
        if (m_bReadPastEnd)
            return 0;
        if (m_iReadAt >= m_iLength)
        {
            // Once past the end every read gives 0, even after more ints are added.
            m_bReadPastEnd = true;
            return 0;
        }
        return Ints()[m_iReadAt++];
    }

    // Same kind and same ints (ids and number ignored): how moves are compared.
    bool HasSameContent(const KaGameMessage& other) const;
    // Same kind, ids, number and ints.
    bool operator==(const KaGameMessage& other) const;
    bool operator!=(const KaGameMessage& other) const { return !(*this == other); }

    // One CSV row: ServerId, ClientId, MsgType, MsgNumber, MsgLength, then the ints. The header row
    // is written first into an empty writer.
    void WriteCsv(BoCsvOut& writer) const;
    // Fills the message from one row read back, cells by position. Ints are taken only from the
    // cells the row holds; returns false when the row claims more ints than it holds (the ints
    // that are there are kept) or lies outside the table.
    bool ReadCsv(BoCsvIn& table, int row);

    std::int32_t MsgType = MsgTypeNone;
    std::uint32_t ServerId = 0;
    std::uint32_t ClientId = 0;
    std::int32_t MsgNumber = 0;

private:
    // The ints live in the message itself up to this many (every move and command of the game
    // fits); longer rows read from a file spill to a heap block. Copying a message is then one
    // block copy: the rules and the search copy messages for every move.
    static constexpr int kInlineInts = 16;

    void CopyDataFrom(const KaGameMessage& other);
    std::int32_t* Ints() { return m_piHeap ? m_piHeap : m_aiInline; }
    const std::int32_t* Ints() const { return m_piHeap ? m_piHeap : m_aiInline; }

    std::int32_t m_aiInline[kInlineInts];
    // Null while the ints fit inline.
    std::int32_t* m_piHeap = nullptr;
    int m_iCapacity = kInlineInts;
    int m_iLength = 0;
    // The position of the next int to read; -1 until a decoder runs.
    mutable int m_iReadAt = -1;
    mutable bool m_bReadPastEnd = false;
};
