// The table of texture drawers: each texture name (or card-face family) maps to the code that draws it.
#pragma once

#include "ArtCanvas.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

// Draws one texture into a cleared w x h surface; row holds the data-table row of a card face.
using ArtDrawer = std::function<void(cairo_t* cr, int w, int h, const ArtRow& row)>;

std::map<std::string, ArtDrawer>& ArtDrawers();
inline void RegisterDrawer(const std::string& name, ArtDrawer d) { ArtDrawers()[name] = std::move(d); }

// Rows of a shipped data table ("BoardLocations.csv") from the generator's table folder;
// empty when the table is missing.
const std::vector<ArtRow>& ArtTable(const std::string& file);

// Each drawing file registers its textures.
void RegisterPieces();
void RegisterBoards();
void RegisterCards();
void RegisterGui();
void RegisterHud();
void RegisterScreens();
void RegisterRules();
