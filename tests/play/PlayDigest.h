// The digest that played games compare their states by.
#pragma once

#include <string>

#include "KaGameState.h"
#include "KaGameStateDigest.h"

namespace play
{
// The rules fields without the generator words (a computer seat's own draws step its replica's
// generator, which no rule reads).
inline std::string RulesDigest(const KaGameState& state)
{
    KaGameStateDigest::Options options;
    options.bIncludeGenerator = false;
    return KaGameStateDigest::Describe(state, options);
}
} // namespace play
