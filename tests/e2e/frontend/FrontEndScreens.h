// What the front-end screen tests share: the start at the title menu.
#pragma once

#include "VorstalE2e.h"

#include <string>

namespace frontend
{
// Waits for the title menu after a start at the title screen.
bool StartAtTitle(e2e::Game& game, const std::string& settings = "");
} // namespace frontend
