// Lookups in the shipped data tables that several textures draw from.
#pragma once

#include "ArtManifest.h"

#include <cstdint>
#include <string>

// The game's name hash (FNV-1a over the bytes folded to lower case); 0 for an empty text.
uint32_t ArtNameHash(const std::string& s);
// The board-table row of a location type 0..19, or null when the table has none.
const ArtRow* LocationRow(int type);
// The location's display name from the board table, or the fallback.
std::string LocationName(int type, const char* fallback);
