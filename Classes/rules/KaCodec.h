// The codecs: for each message kind, which ints follow and in which order.
#pragma once

#include <cstdint>

#include "KaGameMessage.h"

// Senders fill a codec and encode it; receivers decode into a codec on the stack. Encoding clears
// the message's ints and stamps its ids and kind; MsgNumber is never touched. Player moves store
// ServerId and ClientId 0 (the transport stamps the real ids), server commands the given server id
// and ClientId -1; lobby messages and the debug command store the ids given. Decoding reads one
// int per field in order; a missing int reads 0.
class KaCodec
{
public:
    virtual ~KaCodec() = default;
};

// --- Lobby ---------------------------------------------------------------------------------------

class KaCodecSvrCommandAddCli : public KaCodec
{
public:
    void Encode(KaGameMessage& msg, std::uint32_t serverId, std::uint32_t clientId) const;
    void Decode(const KaGameMessage& msg);
    std::uint32_t uMasterSeed = 0;
};

class KaCodecCliRequestsSeat : public KaCodec
{
public:
    void Encode(KaGameMessage& msg, std::uint32_t serverId, std::uint32_t clientId) const;
    void Decode(const KaGameMessage& msg);
    // The KaGameBit type of the requested player (7 computer, 9 human, 11 random playout).
    std::int32_t iPlayerKind = 0;
    // The computer player's playout mode (0 random, 1 heuristic); 2 for every other kind.
    std::int32_t iParam = 2;
};

// Stores both given ids.
class KaCodecSvrCommandSeatAssignment : public KaCodec
{
public:
    void Encode(KaGameMessage& msg, std::uint32_t serverId, std::uint32_t clientId) const;
    void Decode(const KaGameMessage& msg);
    std::uint32_t uClientId = 0;
    std::int32_t iPlayerKind = 14;
    std::int32_t iSeat = -1;
    std::int32_t iParam = 2;
};

// --- Server commands -----------------------------------------------------------------------------

class KaCodecSvrCommandGiveMoneyBonus : public KaCodec
{
public:
    void Encode(KaGameMessage& msg, std::uint32_t serverId, std::uint32_t clientId = 0) const;
    void Decode(const KaGameMessage& msg);
    std::int32_t iSeat = -1;
    std::int32_t iAmount = 0;
};

// Carries no ints.
class KaCodecSvrCommandDealBombCards : public KaCodec
{
public:
    void Encode(KaGameMessage& msg, std::uint32_t serverId, std::uint32_t clientId = 0) const;
    void Decode(const KaGameMessage& msg);
};

class KaCodecSvrCommandGameOver : public KaCodec
{
public:
    void Encode(KaGameMessage& msg, std::uint32_t serverId, std::uint32_t clientId = 0) const;
    void Decode(const KaGameMessage& msg);
    std::int32_t iWinnerSeat = -1;
};

// The one-seat server commands share this layout; each class stamps its own kind.
template <std::int32_t Kind> class KaCodecSvrCommandSeat : public KaCodec
{
public:
    static constexpr std::int32_t kMsgType = Kind;
    void Encode(KaGameMessage& msg, std::uint32_t serverId, std::uint32_t clientId = 0) const;
    void Decode(const KaGameMessage& msg);
    std::int32_t iSeat = -1;
};

class KaCodecSvrCommandPlyrTakeTurn : public KaCodecSvrCommandSeat<KaGameMessage::SvrCommandPlyrTakeTurn> {};
class KaCodecSvrCommandPlyrPickNextAirstrike : public KaCodecSvrCommandSeat<KaGameMessage::SvrCommandPlyrPickNextAirstrike> {};
class KaCodecSvrCommandPlyrPickRepairs : public KaCodecSvrCommandSeat<KaGameMessage::SvrCommandPlyrPickRepairs> {};
class KaCodecSvrCommandPlyrPickNextRepair : public KaCodecSvrCommandSeat<KaGameMessage::SvrCommandPlyrPickNextRepair> {};
class KaCodecSvrCommandPlyrPickBonusWorker : public KaCodecSvrCommandSeat<KaGameMessage::SvrCommandPlyrPickBonusWorker> {};
class KaCodecSvrCommandPlyrPickBombDesign : public KaCodecSvrCommandSeat<KaGameMessage::SvrCommandPlyrPickBombDesign> {};

// --- Player moves --------------------------------------------------------------------------------
// Worker fields are the RyHashString of the worker's name; 0 means no worker.

class KaCodecPlyrMoveBonusWorkerPick : public KaCodec
{
public:
    enum { KindEngineer = 0, KindScientist = 2 };
    void Encode(KaGameMessage& msg, std::uint32_t serverId = 0, std::uint32_t clientId = 0) const;
    void Decode(const KaGameMessage& msg);
    std::int32_t iSeat = -1;
    std::int32_t iWorkerKind = 3;
};

class KaCodecPlyrMovePlaceOnMainBoard : public KaCodec
{
public:
    void Encode(KaGameMessage& msg, std::uint32_t serverId = 0, std::uint32_t clientId = 0) const;
    void Decode(const KaGameMessage& msg);
    // The defaults again; the location type is kept.
    void Reset();
    std::int32_t iSeat = -1;
    // Board location type 0..19, not its ID (20: none).
    std::int32_t iLocationType = 20;
    std::uint32_t hWorker1 = 0;
    std::uint32_t hWorker2 = 0;
    // The worker a University location hires.
    std::uint32_t hHiredWorker = 0;
    // Construction: the building card ID to construct (-1 none).
    std::int32_t iChoice = -1;
};

class KaCodecPlyrMovePlaceOnBuilding : public KaCodec
{
public:
    void Encode(KaGameMessage& msg, std::uint32_t serverId = 0, std::uint32_t clientId = 0) const;
    void Decode(const KaGameMessage& msg);
    void Reset();
    std::int32_t iSeat = -1;
    std::int32_t iBuildingId = -1;
    std::uint32_t hWorkers[3] = {0, 0, 0};
    std::uint32_t hHires[3] = {0, 0, 0};
    // RyHashString of an option word such as "PlayerSelectedOptionFighters1"; 0 none.
    std::uint32_t hOutputOption = 0;
    std::uint32_t hInputOption = 0;
};

class KaCodecPlyrMovePlaceOnBomb : public KaCodec
{
public:
    void Encode(KaGameMessage& msg, std::uint32_t serverId = 0, std::uint32_t clientId = 0) const;
    void Decode(const KaGameMessage& msg);
    void Reset();
    std::int32_t iSeat = -1;
    std::int32_t iBombId = -1;
    std::uint32_t hWorkers[6] = {0, 0, 0, 0, 0, 0};
};

class KaCodecPlyrMoveAirstrike : public KaCodec
{
public:
    void Encode(KaGameMessage& msg, std::uint32_t serverId = 0, std::uint32_t clientId = 0) const;
    void Decode(const KaGameMessage& msg);
    void Reset();
    std::int32_t iAttackerSeat = -1;
    std::int32_t iTargetSeat = -1;
    std::int32_t iBuildingId = -1;
    bool bStrikeFighters = false;
    bool bStrikeBombers = false;
    bool bDone = false;
};

class KaCodecPlyrMoveRepairPick : public KaCodec
{
public:
    void Encode(KaGameMessage& msg, std::uint32_t serverId = 0, std::uint32_t clientId = 0) const;
    void Decode(const KaGameMessage& msg);
    std::int32_t iSeat = -1;
    std::int32_t iBuildingId = -1;
    bool bDone = false;
};

// The one move codec that stores the ids it is given: the server builds the last pick itself.
class KaCodecPlyrMoveBombDesignPick : public KaCodec
{
public:
    void Encode(KaGameMessage& msg, std::uint32_t serverId = 0, std::uint32_t clientId = 0) const;
    void Decode(const KaGameMessage& msg);
    std::int32_t iSeat = -1;
    std::int32_t iBombId = -1;
    bool bIsLast = false;
};

// Seat and bomb card ID: the test pick, and the load pick decoded with the same layout.
template <std::int32_t Kind> class KaCodecPlyrMoveSeatBomb : public KaCodec
{
public:
    static constexpr std::int32_t kMsgType = Kind;
    void Encode(KaGameMessage& msg, std::uint32_t serverId = 0, std::uint32_t clientId = 0) const;
    void Decode(const KaGameMessage& msg);
    std::int32_t iSeat = -1;
    std::int32_t iBombId = -1;
};

class KaCodecPlyrMoveBombTestPick : public KaCodecPlyrMoveSeatBomb<KaGameMessage::PlyrMoveBombTestPick> {};
class KaCodecPlyrMoveBombLoadPick : public KaCodecPlyrMoveSeatBomb<KaGameMessage::PlyrMoveBombLoadPick> {};

// The one-seat moves share this layout; each class stamps its own kind.
template <std::int32_t Kind> class KaCodecPlyrMoveSeat : public KaCodec
{
public:
    static constexpr std::int32_t kMsgType = Kind;
    void Encode(KaGameMessage& msg, std::uint32_t serverId = 0, std::uint32_t clientId = 0) const;
    void Decode(const KaGameMessage& msg);
    std::int32_t iSeat = -1;
};

class KaCodecPlyrMoveRetrieveWorkers : public KaCodecPlyrMoveSeat<KaGameMessage::PlyrMoveRetrieveWorkers> {};
class KaCodecPlyrMoveUndo : public KaCodecPlyrMoveSeat<KaGameMessage::PlyrMoveUndo> {};
class KaCodecPlyrMoveRestartTurn : public KaCodecPlyrMoveSeat<KaGameMessage::PlyrMoveRestartTurn> {};
class KaCodecPlyrMoveEndTurn : public KaCodecPlyrMoveSeat<KaGameMessage::PlyrMoveEndTurn> {};

// --- Debug ---------------------------------------------------------------------------------------

// Stores the ids it is given (the sender's transport path stamps them again).
class KaCodecDebugCommand : public KaCodec
{
public:
    void Encode(KaGameMessage& msg, std::uint32_t serverId = 0, std::uint32_t clientId = 0) const;
    void Decode(const KaGameMessage& msg);
    std::int32_t iCommand = 0;
    std::int32_t iSeat = -1;
};
