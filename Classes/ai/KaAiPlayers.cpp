// The computer players' makers.
#include "KaAiPlayers.h"

#include "KaGameBitPlayerAi.h"
#include "KaGameBitPlayerMctsRandom.h"
#include "KaGameState.h"

namespace
{
KaGameBitPlayer* MakeAi() { return new KaGameBitPlayerAi(); }
KaGameBitPlayer* MakeMctsRandom() { return new KaGameBitPlayerMctsRandom(); }
} // namespace

namespace KaAiPlayers
{
// Argument order decides which maker serves which role: the search player goes first, the random
// one second, and makeHuman passes through as given, null included.
void Register(KaGameState::PlayerMaker makeHuman)
{
    KaGameState::SetPlayerMakers(&MakeAi, &MakeMctsRandom, makeHuman);
}
} // namespace KaAiPlayers
