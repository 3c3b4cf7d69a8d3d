// A stable text and hash of every rules field of a game state, to prove that two states agree.
#pragma once

#include <cstdint>
#include <string>

class KaGameState;

// What a comparison includes beyond the fields every state shares.
struct KaGameStateDigestOptions
{
    // The sequencer phase: only the server's state (and a search copy) runs it.
    bool bIncludePhase = false;
    // The players' own state numbers and pending requests, which differ by player class.
    bool bIncludePlayerStates = false;
    // The generator words: a computer seat's search steps its own replica's generator, which no
    // rule reads, so replicas with computer seats compare without them.
    bool bIncludeGenerator = true;
};

// Lockstep checks, replay tests and desync reports compare states by value: the same pieces in
// the same order with the same fields. Presentation links (actor ids, board pieces), owner links,
// ids and the computer players' reserved marks are not rules fields and are left out.
class KaGameStateDigest
{
public:
    using Options = KaGameStateDigestOptions;

    // One line per scalar group, player, card, worker, location and token, in container order.
    static std::string Describe(const KaGameState& state, const Options& options = Options());
    // 64-bit FNV-1a of Describe.
    static std::uint64_t Hash(const KaGameState& state, const Options& options = Options());
    // The first line that differs, as "line N: <a> | <b>", or "" when the states agree.
    static std::string FirstDifference(const KaGameState& a, const KaGameState& b,
                                       const Options& options = Options());
};
