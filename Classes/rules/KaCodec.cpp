// Encoders and decoders of every message kind.
#include "KaCodec.h"

namespace
{
using Msg = KaGameMessage;

// Clears the ints and stamps the ids and kind; MsgNumber stays.
void Begin(Msg& msg, std::uint32_t serverId, std::uint32_t clientId, std::int32_t msgType)
{
    // Without this, a reused message would keep its earlier ints in front of the new ones, and the
    // decoder would read those.
    msg.ClearDataList();
    msg.ServerId = serverId;
    msg.ClientId = clientId;
    msg.MsgType = msgType;
}

// Player moves carry no ids until the transport stamps them.
void BeginMove(Msg& msg, std::int32_t msgType)
{
    Begin(msg, 0, 0, msgType);
}

// Server commands go to every client. The encoders that use this leave their client id parameter
// unnamed, so whatever a caller passes there has no effect.
void BeginCommand(Msg& msg, std::uint32_t serverId, std::int32_t msgType)
{
    Begin(msg, serverId, Msg::kAllClients, msgType);
}

void AddHash(Msg& msg, std::uint32_t hash)
{
    // The cast keeps all 32 bits, so ReadHash gets the same value back: 0xFFFFFFFF travels as -1
    // and returns as 0xFFFFFFFF.
    msg.AddInt(static_cast<std::int32_t>(hash));
}

void AddFlag(Msg& msg, bool flag)
{
    msg.AddInt(flag ? 1 : 0);
}

std::uint32_t ReadHash(const Msg& msg)
{
    return static_cast<std::uint32_t>(msg.ReadInt());
}

bool ReadFlag(const Msg& msg)
{
    // Encoders write 0 or 1, but any nonzero int is taken as true.
    return msg.ReadInt() != 0;
}

// The shared layouts: one int, two ints, two ints and a flag.
void DecodeOne(const Msg& msg, std::int32_t& a)
{
    // ReadInt takes no position, so the message itself keeps track of it; each decode has to start
    // over here before its first read. The decoders don't check MsgType either: the caller must
    // pick the codec that fits the kind.
    msg.StartRead();
    a = msg.ReadInt();
}

void DecodeTwo(const Msg& msg, std::int32_t& a, std::int32_t& b)
{
    msg.StartRead();
    // A message that is too short gives 0 here, not the field's default: a missing seat reads as
    // seat 0 rather than -1.
    a = msg.ReadInt();
    b = msg.ReadInt();
}

void DecodeTwoAndFlag(const Msg& msg, std::int32_t& a, std::int32_t& b, bool& flag)
{
    DecodeTwo(msg, a, b);
    // DecodeTwo has already started the read, so this takes the third int. Another StartRead here
    // would return the first one again.
    flag = ReadFlag(msg);
}
} // namespace

// --- Lobby ---------------------------------------------------------------------------------------

void KaCodecSvrCommandAddCli::Encode(Msg& msg, std::uint32_t serverId, std::uint32_t clientId) const
{
    Begin(msg, serverId, clientId, Msg::SvrCommandAddCli);
    // The seed is no hash, but it is unsigned too and needs the same bit-preserving cast.
    AddHash(msg, uMasterSeed);
}

void KaCodecSvrCommandAddCli::Decode(const Msg& msg)
{
    std::int32_t seed = 0;
    // DecodeOne fills a signed int, so the seed passes through a local and is cast back.
    DecodeOne(msg, seed);
    uMasterSeed = static_cast<std::uint32_t>(seed);
}

void KaCodecCliRequestsSeat::Encode(Msg& msg, std::uint32_t serverId, std::uint32_t clientId) const
{
    Begin(msg, serverId, clientId, Msg::CliRequestsSeat);
    msg.AddInt(iPlayerKind);
    msg.AddInt(iParam);
}

void KaCodecCliRequestsSeat::Decode(const Msg& msg)
{
    DecodeTwo(msg, iPlayerKind, iParam);
}

void KaCodecSvrCommandSeatAssignment::Encode(Msg& msg, std::uint32_t serverId, std::uint32_t clientId) const
{
    Begin(msg, serverId, clientId, Msg::SvrCommandSeatAssignment);
    // This client id is part of the payload and separate from the clientId stamped on the message;
    // the two may differ.
    AddHash(msg, uClientId);
    msg.AddInt(iPlayerKind);
    msg.AddInt(iSeat);
    msg.AddInt(iParam);
}

void KaCodecSvrCommandSeatAssignment::Decode(const Msg& msg)
{
    // Read field by field because the first int is unsigned and the shared layouts take signed
    // ones.
    msg.StartRead();
    uClientId = ReadHash(msg);
    iPlayerKind = msg.ReadInt();
    iSeat = msg.ReadInt();
    iParam = msg.ReadInt();
}

// --- Server commands -----------------------------------------------------------------------------

void KaCodecSvrCommandGiveMoneyBonus::Encode(Msg& msg, std::uint32_t serverId, std::uint32_t) const
{
    BeginCommand(msg, serverId, Msg::SvrCommandGiveMoneyBonus);
    msg.AddInt(iSeat);
    msg.AddInt(iAmount);
}

void KaCodecSvrCommandGiveMoneyBonus::Decode(const Msg& msg)
{
    DecodeTwo(msg, iSeat, iAmount);
}

void KaCodecSvrCommandDealBombCards::Encode(Msg& msg, std::uint32_t serverId, std::uint32_t) const
{
    // The kind alone is the whole message.
    BeginCommand(msg, serverId, Msg::SvrCommandDealBombCards);
}

void KaCodecSvrCommandDealBombCards::Decode(const Msg& msg)
{
    msg.StartRead();
}

void KaCodecSvrCommandGameOver::Encode(Msg& msg, std::uint32_t serverId, std::uint32_t) const
{
    BeginCommand(msg, serverId, Msg::SvrCommandGameOver);
    msg.AddInt(iWinnerSeat);
}

void KaCodecSvrCommandGameOver::Decode(const Msg& msg)
{
    DecodeOne(msg, iWinnerSeat);
}

template <std::int32_t Kind>
void KaCodecSvrCommandSeat<Kind>::Encode(Msg& msg, std::uint32_t serverId, std::uint32_t) const
{
    // The kind comes from the template argument, so codecs with this layout differ only in the
    // number stamped here.
    BeginCommand(msg, serverId, Kind);
    msg.AddInt(iSeat);
}

template <std::int32_t Kind> void KaCodecSvrCommandSeat<Kind>::Decode(const Msg& msg)
{
    DecodeOne(msg, iSeat);
}

// The template bodies live in this source file, so other source files can link only against the
// kinds instantiated here. A new one-seat command needs its own line as well as its class in the
// header.
template class KaCodecSvrCommandSeat<Msg::SvrCommandPlyrTakeTurn>;
template class KaCodecSvrCommandSeat<Msg::SvrCommandPlyrPickNextAirstrike>;
template class KaCodecSvrCommandSeat<Msg::SvrCommandPlyrPickRepairs>;
template class KaCodecSvrCommandSeat<Msg::SvrCommandPlyrPickNextRepair>;
template class KaCodecSvrCommandSeat<Msg::SvrCommandPlyrPickBonusWorker>;
template class KaCodecSvrCommandSeat<Msg::SvrCommandPlyrPickBombDesign>;

// --- Player moves --------------------------------------------------------------------------------

void KaCodecPlyrMoveBonusWorkerPick::Encode(Msg& msg, std::uint32_t, std::uint32_t) const
{
    BeginMove(msg, Msg::PlyrMoveBonusWorkerPick);
    msg.AddInt(iSeat);
    msg.AddInt(iWorkerKind);
}

void KaCodecPlyrMoveBonusWorkerPick::Decode(const Msg& msg)
{
    DecodeTwo(msg, iSeat, iWorkerKind);
}

void KaCodecPlyrMovePlaceOnMainBoard::Reset()
{
    // Set one by one because assigning a fresh object, as the other Reset methods do, would also
    // put iLocationType back to 20.
    iSeat = -1;
    hWorker1 = 0;
    hWorker2 = 0;
    hHiredWorker = 0;
    iChoice = -1;
}

void KaCodecPlyrMovePlaceOnMainBoard::Encode(Msg& msg, std::uint32_t, std::uint32_t) const
{
    BeginMove(msg, Msg::PlyrMovePlaceOnMainBoard);
    msg.AddInt(iSeat);
    msg.AddInt(iLocationType);
    AddHash(msg, hWorker1);
    AddHash(msg, hWorker2);
    AddHash(msg, hHiredWorker);
    msg.AddInt(iChoice);
}

void KaCodecPlyrMovePlaceOnMainBoard::Decode(const Msg& msg)
{
    // The reads must follow the order of Encode exactly. The fields are all 32 bits wide, so a
    // swapped pair would still compile and merely fill the wrong fields.
    msg.StartRead();
    iSeat = msg.ReadInt();
    iLocationType = msg.ReadInt();
    hWorker1 = ReadHash(msg);
    hWorker2 = ReadHash(msg);
    hHiredWorker = ReadHash(msg);
    iChoice = msg.ReadInt();
}

void KaCodecPlyrMovePlaceOnBuilding::Reset()
{
    *this = KaCodecPlyrMovePlaceOnBuilding();
}

void KaCodecPlyrMovePlaceOnBuilding::Encode(Msg& msg, std::uint32_t, std::uint32_t) const
{
    BeginMove(msg, Msg::PlyrMovePlaceOnBuilding);
    msg.AddInt(iSeat);
    msg.AddInt(iBuildingId);
    // All three workers and all three hires are written, zeros included, which keeps later fields
    // at fixed places: ints 1-2 are seat and building, 3-5 workers, 6-8 hires, 9 the output option
    // and 10 the input option.
    for (std::uint32_t h : hWorkers)
        AddHash(msg, h);
    for (std::uint32_t h : hHires)
        AddHash(msg, h);
    AddHash(msg, hOutputOption);
    AddHash(msg, hInputOption);
}

void KaCodecPlyrMovePlaceOnBuilding::Decode(const Msg& msg)
{
    DecodeTwo(msg, iSeat, iBuildingId);
    // DecodeTwo leaves the read at the third int, where the workers begin. The array sizes set how
    // many ints are taken, so changing one changes the message layout for every peer.
    for (std::uint32_t& h : hWorkers)
        h = ReadHash(msg);
    for (std::uint32_t& h : hHires)
        h = ReadHash(msg);
    hOutputOption = ReadHash(msg);
    hInputOption = ReadHash(msg);
}

void KaCodecPlyrMovePlaceOnBomb::Reset()
{
    *this = KaCodecPlyrMovePlaceOnBomb();
}

void KaCodecPlyrMovePlaceOnBomb::Encode(Msg& msg, std::uint32_t, std::uint32_t) const
{
    BeginMove(msg, Msg::PlyrMovePlaceOnBomb);
    msg.AddInt(iSeat);
    msg.AddInt(iBombId);
    // Unused worker places are sent as 0, so the message has eight ints however many workers are
    // placed.
    for (std::uint32_t h : hWorkers)
        AddHash(msg, h);
}

void KaCodecPlyrMovePlaceOnBomb::Decode(const Msg& msg)
{
    DecodeTwo(msg, iSeat, iBombId);
    for (std::uint32_t& h : hWorkers)
        h = ReadHash(msg);
}

void KaCodecPlyrMoveAirstrike::Reset()
{
    *this = KaCodecPlyrMoveAirstrike();
}

void KaCodecPlyrMoveAirstrike::Encode(Msg& msg, std::uint32_t, std::uint32_t) const
{
    BeginMove(msg, Msg::PlyrMoveAirstrike);
    msg.AddInt(iAttackerSeat);
    msg.AddInt(iTargetSeat);
    msg.AddInt(iBuildingId);
    // Each flag takes an int of its own rather than a bit, so the message holds six ints.
    AddFlag(msg, bStrikeFighters);
    AddFlag(msg, bStrikeBombers);
    AddFlag(msg, bDone);
}

void KaCodecPlyrMoveAirstrike::Decode(const Msg& msg)
{
    msg.StartRead();
    iAttackerSeat = msg.ReadInt();
    iTargetSeat = msg.ReadInt();
    iBuildingId = msg.ReadInt();
    bStrikeFighters = ReadFlag(msg);
    bStrikeBombers = ReadFlag(msg);
    bDone = ReadFlag(msg);
}

void KaCodecPlyrMoveRepairPick::Encode(Msg& msg, std::uint32_t, std::uint32_t) const
{
    BeginMove(msg, Msg::PlyrMoveRepairPick);
    msg.AddInt(iSeat);
    msg.AddInt(iBuildingId);
    // Third int, where DecodeTwoAndFlag expects the flag.
    AddFlag(msg, bDone);
}

void KaCodecPlyrMoveRepairPick::Decode(const Msg& msg)
{
    DecodeTwoAndFlag(msg, iSeat, iBuildingId, bDone);
}

void KaCodecPlyrMoveBombDesignPick::Encode(Msg& msg, std::uint32_t serverId, std::uint32_t clientId) const
{
    // Begin instead of BeginMove keeps the ids passed in. A caller that passes none gets the
    // defaults of 0, the same as the other moves.
    Begin(msg, serverId, clientId, Msg::PlyrMoveBombDesignPick);
    msg.AddInt(iSeat);
    msg.AddInt(iBombId);
    AddFlag(msg, bIsLast);
}

void KaCodecPlyrMoveBombDesignPick::Decode(const Msg& msg)
{
    DecodeTwoAndFlag(msg, iSeat, iBombId, bIsLast);
}

template <std::int32_t Kind> void KaCodecPlyrMoveSeatBomb<Kind>::Encode(Msg& msg, std::uint32_t, std::uint32_t) const
{
    BeginMove(msg, Kind);
    msg.AddInt(iSeat);
    msg.AddInt(iBombId);
}

template <std::int32_t Kind> void KaCodecPlyrMoveSeatBomb<Kind>::Decode(const Msg& msg)
{
    DecodeTwo(msg, iSeat, iBombId);
}

// Instantiated here for the same reason as the one-seat commands above; both kinds share one
// layout, so only MsgType tells a test pick from a load pick.
template class KaCodecPlyrMoveSeatBomb<Msg::PlyrMoveBombTestPick>;
template class KaCodecPlyrMoveSeatBomb<Msg::PlyrMoveBombLoadPick>;

template <std::int32_t Kind> void KaCodecPlyrMoveSeat<Kind>::Encode(Msg& msg, std::uint32_t, std::uint32_t) const
{
    BeginMove(msg, Kind);
    msg.AddInt(iSeat);
}

template <std::int32_t Kind> void KaCodecPlyrMoveSeat<Kind>::Decode(const Msg& msg)
{
    DecodeOne(msg, iSeat);
}

// Each one-seat move class in the header derives from one of these instantiations and wouldn't
// link without it.
template class KaCodecPlyrMoveSeat<Msg::PlyrMoveRetrieveWorkers>;
template class KaCodecPlyrMoveSeat<Msg::PlyrMoveUndo>;
template class KaCodecPlyrMoveSeat<Msg::PlyrMoveRestartTurn>;
template class KaCodecPlyrMoveSeat<Msg::PlyrMoveEndTurn>;

// --- Debug ---------------------------------------------------------------------------------------

void KaCodecDebugCommand::Encode(Msg& msg, std::uint32_t serverId, std::uint32_t clientId) const
{
    Begin(msg, serverId, clientId, Msg::DebugCommand);
    // The command comes first and the seat second, the reverse of moves that open with the seat.
    // Decode passes its fields in this same order.
    msg.AddInt(iCommand);
    msg.AddInt(iSeat);
}

void KaCodecDebugCommand::Decode(const Msg& msg)
{
    DecodeTwo(msg, iCommand, iSeat);
}
