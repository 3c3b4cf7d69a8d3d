// The setup screen of an online game.
#pragma once

#include "KaFsmState.h"

class KaFsmStateSetupOnlineGame : public KaFsmState
{
};
