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
    std::string text = KaGameStateDigest::Describe(state);
    const std::size_t at = text.find(" rng=");
    if (at != std::string::npos)
        text.erase(at, text.find(' ', at + 1) - at);
    return text;
}
} // namespace play
