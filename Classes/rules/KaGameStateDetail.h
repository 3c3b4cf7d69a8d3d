// Constants and small helpers shared by the game state's files: prices, stock, sound cues,
// option words, line formatting and worker kinds.
#pragma once

#include <cstdarg>
#include <cstdint>
#include <cstdio>

#include "KaGameBitCardBuilding.h"
#include "KaGameBitPlayer.h"
#include "KaGameBitWorker.h"
#include "KaGameState.h"
#include "RyString.h"

namespace KaGameStateDetail
{
// Formatted lines: a format of this many characters or more prints nothing; text is cut to one less.
inline constexpr int kLogBufferSize = 2048;

// Construction price by market slot 0..6.
inline constexpr int kConstructionPrice[KaGameBitCardBuilding::kMarketSlots] = {2, 3, 5, 7, 10, 14, 20};
// Price of another seat's 1st, 2nd and 3rd repair (later ones are free).
inline constexpr int kRepairPrice[3] = {2, 3, 5};
// Money bonus of seats 2..5 at the start (index = seat).
inline constexpr int kStartMoneyBonus[KaGameState::kMaxPlayers + 1] = {0, 0, 2, 4, 2, 4};
inline constexpr int kRepairLocationCost = 5;
inline constexpr int kEspionageCost = 3;
inline constexpr int kLoadPoints = 5;
inline constexpr int kLaborersPerUniversityClaim = 3;
inline constexpr int kBuildingLaborerHire = 4;
inline constexpr int kRandomBombCards = 3;
inline constexpr int kRandomBuildingCards = 10;

// Opening stock of every seat.
inline constexpr int kStartMoney = 10;
inline constexpr int kStartFighters = 1;
inline constexpr int kStartBombers = 1;
inline constexpr int kStartLaborers = 4;
inline constexpr int kWorkersPerKind = 4;

// Sound cues by effect-name hash.
namespace Sound
{
inline constexpr std::uint32_t Construction = 0x9C09C02D;
inline constexpr std::uint32_t Airstrike = 0x9FED4E6E;
inline constexpr std::uint32_t Repair = 0xA337CB45;
inline constexpr std::uint32_t FactoryAircraft = 0x305C9A1A;
inline constexpr std::uint32_t FactoryMoney = 0xFABEDC52;
inline constexpr std::uint32_t Mine = 0x3F5D4AEB;
inline constexpr std::uint32_t University = 0xDBAE1010;
inline constexpr std::uint32_t DesignBomb = 0xB610855A;
inline constexpr std::uint32_t Plant = 0xA5B119C2;
inline constexpr std::uint32_t Reactor = 0xF4B76686;
inline constexpr std::uint32_t Espionage = 0xC36F8DD5;
inline constexpr std::uint32_t GainPlutonium = 0x1E1EA218;
inline constexpr std::uint32_t GainUranium = 0x799FFC38;
inline constexpr std::uint32_t GainMoney = 0x280DBD29;
inline constexpr std::uint32_t GainCake = 0xA34BFF8B;
inline constexpr std::uint32_t GainFighter = 0x5D943368;
inline constexpr std::uint32_t GainBomber = 0x55226440;
inline constexpr std::uint32_t HireEngineers = 0x1CDFDD06;
inline constexpr std::uint32_t HireScientists = 0x6CC05D14;
inline constexpr std::uint32_t HireLaborers = 0xC454BD4C;
inline constexpr std::uint32_t BombTest = 0xA2788422;
inline constexpr std::uint32_t AirstrikeAircraft = 0x881192C3;
inline constexpr std::uint32_t AirstrikeBuilding = 0x9C879EE9;
inline constexpr std::uint32_t Retrieve = 0x6CE0AED5;
inline constexpr std::uint32_t Undo = 0x5534DED4;
inline constexpr std::uint32_t RestartTurn = 0x85EAF3E6;
} // namespace Sound

// Option words of a building placement, sent as their name hashes.
inline constexpr std::uint32_t kOptionUranium = RyHashString("PlayerSelectedOptionUranium");
inline constexpr std::uint32_t kOptionMoney2 = RyHashString("PlayerSelectedOptionMoney2");
inline constexpr std::uint32_t kOptionFighters1 = RyHashString("PlayerSelectedOptionFighters1");
inline constexpr std::uint32_t kOptionFighters2 = RyHashString("PlayerSelectedOptionFighters2");
inline constexpr std::uint32_t kOptionBombers1 = RyHashString("PlayerSelectedOptionBombers1");
inline constexpr std::uint32_t kOptionBombers2 = RyHashString("PlayerSelectedOptionBombers2");

// Seeds of the debug card draws, by seat 1..5.
inline const char* const kDebugSeatWords[KaGameState::kMaxPlayers + 1] = {nullptr, "alabama", "alaska", "arizona",
                                                                  "arkansas", "california"};


inline const char* MsgTypeName(int msgType)
{
    static const char* const kNames[] = {
        "CliConnect", "SvrCommandAddCli", "CliRequestsSeat", "SvrCommandSeatAssignment", "CliStartGame",
        "SvrCommandNewGame", "SvrCommandGiveMoneyBonus", "SvrCommandDealBombCards", "SvrCommandGameOver",
        "SvrCommandPlyrTakeTurn", "SvrCommandPlyrPickNextAirstrike", "SvrCommandPlyrPickRepairs",
        "SvrCommandPlyrPickNextRepair", "SvrCommandPlyrPickBonusWorker", "SvrCommandPlyrPickBombDesign",
        "PlyrMoveBonusWorkerPick", "PlyrMovePlaceOnMainBoard", "PlyrMovePlaceOnBuilding", "PlyrMovePlaceOnBomb",
        "PlyrMoveAirstrike", "PlyrMoveRepairPick", "PlyrMoveBombDesignPick", "PlyrMoveBombTestPick",
        "PlyrMoveBombLoadPick", "PlyrMoveRetrieveWorkers", "PlyrMoveUndo", "PlyrMoveRestartTurn",
        "PlyrMoveEndTurn", "DebugCommand", "MsgTypeNone"};
    if (msgType < 0 || msgType >= static_cast<int>(sizeof kNames / sizeof kNames[0]))
        return "unknown kind";
    return kNames[msgType];
}

inline const char* SeatLabel(int seat)
{
    static const char* const kLabels[] = {"P1", "P2", "P3", "P4", "P5"};
    return (seat >= 1 && seat <= KaGameState::kMaxPlayers) ? kLabels[seat - 1] : "ERROR";
}

// Formats into buf unless the format itself is too long; false when nothing is to be printed.
inline bool FormatLine(char (&buf)[kLogBufferSize], const char* pFormat, va_list args)
{
    return RyFormatLine(buf, sizeof buf, pFormat, args);
}

inline int ClampAtZero(int value) { return value < 0 ? 0 : value; }

inline bool IsEngineer(const KaGameBitWorker* w) { return w && w->iKind == KaGameBitWorker::KindEngineer; }
inline bool IsScientist(const KaGameBitWorker* w) { return w && w->iKind == KaGameBitWorker::KindScientist; }
inline bool IsLaborer(const KaGameBitWorker* w) { return w && w->iKind == KaGameBitWorker::KindLaborer; }

// The one laborer, engineer and scientist among a main-board placement's two workers (the second
// worker wins when both have the same kind).
struct WorkerKinds
{
    KaGameBitWorker* pLaborer = nullptr;
    KaGameBitWorker* pEngineer = nullptr;
    KaGameBitWorker* pScientist = nullptr;

    void Classify(KaGameBitWorker* w)
    {
        if (IsLaborer(w))
            pLaborer = w;
        else if (IsEngineer(w))
            pEngineer = w;
        else if (IsScientist(w))
            pScientist = w;
    }
};

// Player-line text built piece by piece, bounded like every formatted line. A builder for a
// state whose player lines go nowhere (a search copy, a headless state) formats nothing.
class LineBuilder
{
public:
    LineBuilder(bool bWanted, const char* pStart) : m_bWanted(bWanted)
    {
        m_acText[0] = '\0';
        Append("%s", pStart);
    }
    void Append(const char* pFormat, ...) __attribute__((format(printf, 2, 3)))
    {
        if (!m_bWanted || m_iLength >= kLogBufferSize - 1)
            return;
        va_list args;
        va_start(args, pFormat);
        const int n = std::vsnprintf(m_acText + m_iLength, sizeof m_acText - m_iLength, pFormat, args);
        va_end(args);
        if (n > 0)
            m_iLength = (m_iLength + n < kLogBufferSize - 1) ? m_iLength + n : kLogBufferSize - 1;
    }
    const char* Text() const { return m_acText; }

private:
    bool m_bWanted;
    // Only the written part is ever read: no need to clear the rest.
    char m_acText[kLogBufferSize];
    int m_iLength = 0;
};

// Yellowcake changes with their log lines (never below zero).
inline void SpendCake(KaGameState& s, KaGameBitPlayer& p, int amount)
{
    const int had = p.iYellowcake;
    p.iYellowcake = ClampAtZero(p.iYellowcake - amount);
    s.Log("Spent %i yellowcake, Had %i, now has %i yellowcake total.", amount, had, p.iYellowcake);
}

inline void GainCake(KaGameState& s, KaGameBitPlayer& p, int amount)
{
    const int had = p.iYellowcake;
    p.iYellowcake = ClampAtZero(p.iYellowcake + amount);
    s.Log("Gains %i yellowcake, Had %i, now has %i yellowcake total.", amount, had, p.iYellowcake);
}
} // namespace KaGameStateDetail
