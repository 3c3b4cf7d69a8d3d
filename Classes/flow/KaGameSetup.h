// What the setup screens decided, kept for the game start: game kind, load flag, seats, game name.
#pragma once

#include <cstdint>
#include <string>

struct KaGameSetup
{
    enum GameKind : std::int32_t
    {
        GAME_KIND_OFFLINE = 0,
        GAME_KIND_ONLINE_HOST = 1,
        GAME_KIND_ONLINE_JOIN = 2,
        // No setup screen has run yet.
        GAME_KIND_NONE = 3,
    };
    static constexpr int kSeatCount = 5;

    // Back to the values before any setup.
    void Reset() { *this = KaGameSetup(); }
    // Seat choice of seat 1..5; 0 outside that range.
    std::uint32_t GetSeatChoice(int iSeat) const;

    std::int32_t iGameKind = GAME_KIND_NONE;
    // The player chose to continue the saved game.
    bool bLoadGame = false;
    // Name hashes of the player types of seats 1..5 ("Human", "AiMedium", "AiMediumLevel2",
    // "None"); 0 where the setup had no value.
    std::uint32_t aSeatChoices[kSeatCount] = {};
    std::string sOnlineGameName;
};

// The process-wide setup; only the setup screens write it.
extern KaGameSetup g_KaGameSetup;
