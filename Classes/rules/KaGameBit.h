// Base of every game-model object: a type tag, a life cycle and the cast queries.
#pragma once

#include <functional>

class KaGameBitCard;
class KaGameBitCardBomb;
class KaGameBitCardBuilding;
class KaGameBitImplosionToken;
class KaGameBitPlayer;
class KaGameBitPlayerHuman;
class KaGameBitPlayerMcts;
class KaGameBitPlayerMctsRandom;
class KaGameBitWorker;

// Receives one line for each table row refused while loading (file, row and reason).
using KaLoadReport = std::function<void(const char* pLine)>;

// Plain records with a type tag; all rules live in the game state. Type tests use the cast
// queries, which answer null unless the class is the one asked for.
class KaGameBit
{
public:
    enum Type
    {
        TYPE_GAMEBIT = 0,
        TYPE_BOARD_LOCATION = 1,
        TYPE_CARD_BOMB = 3,
        TYPE_CARD_BUILDING = 4,
        TYPE_IMPLOSION_TOKEN = 5,
        TYPE_PLAYER = 6,
        TYPE_PLAYER_AI = 7,
        TYPE_PLAYER_DUMB = 8,
        TYPE_PLAYER_HUMAN = 9,
        TYPE_PLAYER_MCTS = 10,
        TYPE_PLAYER_MCTS_RANDOM = 11,
        TYPE_PLAYER_MCTS_HEURISTIC = 12,
        TYPE_WORKER = 13,
    };

    virtual ~KaGameBit() = default;
    // The parent is the board's game layer (an engine node), opaque to the rules; may be null.
    virtual void Init(void* pParent) { (void)pParent; }
    virtual void Deinit() {}
    virtual void Update(float dt) { (void)dt; }
    virtual int GetType() const { return TYPE_GAMEBIT; }
    virtual KaGameBitCard* AsCard() { return nullptr; }
    virtual KaGameBitCardBomb* AsCardBomb() { return nullptr; }
    virtual KaGameBitCardBuilding* AsCardBuilding() { return nullptr; }
    virtual KaGameBitImplosionToken* AsImplosionToken() { return nullptr; }
    virtual KaGameBitPlayer* AsPlayer() { return nullptr; }
    virtual KaGameBitPlayerHuman* AsPlayerHuman() { return nullptr; }
    virtual KaGameBitPlayerMcts* AsPlayerMcts() { return nullptr; }
    // Kept so the slot order of the queries stays fixed; no class answers it.
    virtual KaGameBit* AsUnusedQuery() { return nullptr; }
    virtual KaGameBitPlayerMctsRandom* AsPlayerMctsRandom() { return nullptr; }
    virtual KaGameBitWorker* AsWorker() { return nullptr; }
};
