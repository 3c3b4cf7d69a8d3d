// Registers the computer players as the makers the game state uses for seat requests.
#pragma once

#include "KaGameState.h"

namespace KaAiPlayers
{
// Binds the "AiMedium"/"AiMediumLevel2" and "AiEasy" makers with the given human maker.
void Register(KaGameState::PlayerMaker makeHuman = nullptr);
} // namespace KaAiPlayers
