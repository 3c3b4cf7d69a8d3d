// The in-game core state: starts and runs one game.
#pragma once

#include "KaFsmState.h"

class KaFsmStateMainCore : public KaFsmState
{
};
