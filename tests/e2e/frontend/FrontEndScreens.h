// What the front-end screen tests share: a texture's own colour at a point of a button, read from
// the game's data, to compare with the window where the layout puts that button.
#pragma once

#include "VorstalE2e.h"

#include <string>

namespace frontend
{
// The colour of the texture at (dx, dy) texture pixels from its centre (y up), as drawn at full
// alpha; black when the texture cannot be read.
e2e::Rgb TextureColour(const e2e::Game& game, const std::string& texture, int dx, int dy);

// Waits until the window shows the texture's colour at the design point (the texture's point
// (dx, dy) drawn there); keeps the screenshot under the name either way.
bool WaitForTexture(e2e::Game& game, const std::string& shot, const std::string& texture, double x, double y,
                    int dx = 0, int dy = 0);

// Waits for the title menu after a start at the title screen.
bool StartAtTitle(e2e::Game& game, const std::string& settings = "");
} // namespace frontend
